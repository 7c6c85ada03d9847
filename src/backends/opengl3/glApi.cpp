#include "backends/opengl3/glApi.h"

PFNWGLSWAPINTERVALEXTPROC wglSwapIntervalEXT;

PFNGLGENBUFFERSPROC glGenBuffers;
PFNGLDELETEBUFFERSPROC glDeleteBuffers;
PFNGLBINDBUFFERPROC glBindBuffer;
PFNGLBUFFERDATAPROC glBufferData;
PFNGLBUFFERSUBDATAPROC glBufferSubData;

PFNGLCREATESHADERPROC glCreateShader;
PFNGLDELETESHADERPROC glDeleteShader;
PFNGLCREATEPROGRAMPROC glCreateProgram;
PFNGLDELETEPROGRAMPROC glDeleteProgram;
PFNGLSHADERSOURCEPROC glShaderSource;
PFNGLCOMPILESHADERPROC glCompileShader;
PFNGLGETSHADERIVPROC glGetShaderiv;
PFNGLATTACHSHADERPROC glAttachShader;
PFNGLDETACHSHADERPROC glDetachShader;
PFNGLLINKPROGRAMPROC glLinkProgram;
PFNGLGETPROGRAMIVPROC glGetProgramiv;
PFNGLUSEPROGRAMPROC glUseProgram;
PFNGLGETPROGRAMINFOLOGPROC glGetProgramInfoLog;
PFNGLGETSHADERINFOLOGPROC glGetShaderInfoLog;

PFNGLGETUNIFORMLOCATIONPROC glGetUniformLocation;
PFNGLUNIFORM1FPROC glUniform1f;
PFNGLUNIFORM2FPROC glUniform2f;
PFNGLUNIFORM3FPROC glUniform3f;
PFNGLUNIFORM4FPROC glUniform4f;
PFNGLUNIFORM1IPROC glUniform1i;
PFNGLUNIFORM1UIPROC glUniform1ui;
PFNGLUNIFORMMATRIX3FVPROC glUniformMatrix3fv;
PFNGLUNIFORMMATRIX4FVPROC glUniformMatrix4fv;

PFNGLGETATTRIBLOCATIONPROC glGetAttribLocation;
PFNGLVERTEXATTRIBPOINTERPROC glVertexAttribPointer;
PFNGLVERTEXATTRIBIPOINTERPROC glVertexAttribIPointer;
PFNGLENABLEVERTEXATTRIBARRAYPROC glEnableVertexAttribArray;
PFNGLDISABLEVERTEXATTRIBARRAYPROC glDisableVertexAttribArray;

PFNGLACTIVETEXTUREPROC glActiveTexture;
PFNGLGENERATEMIPMAPPROC glGenerateMipmap;
PFNGLCOMPRESSEDTEXIMAGE2DPROC glCompressedTexImage2D;

PFNGLGENFRAMEBUFFERSPROC glGenFramebuffers;
PFNGLBINDFRAMEBUFFERPROC glBindFramebuffer;
PFNGLFRAMEBUFFERTEXTURE2DPROC glFramebufferTexture2D;
PFNGLCHECKFRAMEBUFFERSTATUSPROC glCheckFramebufferStatus;
PFNGLDRAWBUFFERSPROC glDrawBuffers;

GLEntryPointSource glEntryPointSource = wglGetProcAddress;

template <typename Function>
static void fetch(Function& function, const char* name, bool* allFound) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(glEntryPointSource(name)));
    if (!function) *allFound = false;
}

bool loadGLFunctions() {
    bool allFound = true;
    fetch(wglSwapIntervalEXT, "wglSwapIntervalEXT", &allFound);

    fetch(glGenBuffers, "glGenBuffers", &allFound);
    fetch(glDeleteBuffers, "glDeleteBuffers", &allFound);
    fetch(glBindBuffer, "glBindBuffer", &allFound);
    fetch(glBufferData, "glBufferData", &allFound);
    fetch(glBufferSubData, "glBufferSubData", &allFound);

    fetch(glCreateShader, "glCreateShader", &allFound);
    fetch(glDeleteShader, "glDeleteShader", &allFound);
    fetch(glCreateProgram, "glCreateProgram", &allFound);
    fetch(glDeleteProgram, "glDeleteProgram", &allFound);
    fetch(glShaderSource, "glShaderSource", &allFound);
    fetch(glCompileShader, "glCompileShader", &allFound);
    fetch(glGetShaderiv, "glGetShaderiv", &allFound);
    fetch(glAttachShader, "glAttachShader", &allFound);
    fetch(glDetachShader, "glDetachShader", &allFound);
    fetch(glLinkProgram, "glLinkProgram", &allFound);
    fetch(glGetProgramiv, "glGetProgramiv", &allFound);
    fetch(glUseProgram, "glUseProgram", &allFound);
    fetch(glGetProgramInfoLog, "glGetProgramInfoLog", &allFound);
    fetch(glGetShaderInfoLog, "glGetShaderInfoLog", &allFound);

    fetch(glGetUniformLocation, "glGetUniformLocation", &allFound);
    fetch(glUniform1f, "glUniform1f", &allFound);
    fetch(glUniform2f, "glUniform2f", &allFound);
    fetch(glUniform3f, "glUniform3f", &allFound);
    fetch(glUniform4f, "glUniform4f", &allFound);
    fetch(glUniform1i, "glUniform1i", &allFound);
    fetch(glUniform1ui, "glUniform1ui", &allFound);
    fetch(glUniformMatrix3fv, "glUniformMatrix3fv", &allFound);
    fetch(glUniformMatrix4fv, "glUniformMatrix4fv", &allFound);

    fetch(glGetAttribLocation, "glGetAttribLocation", &allFound);
    fetch(glVertexAttribPointer, "glVertexAttribPointer", &allFound);
    fetch(glVertexAttribIPointer, "glVertexAttribIPointer", &allFound);
    fetch(glEnableVertexAttribArray, "glEnableVertexAttribArray", &allFound);
    fetch(glDisableVertexAttribArray, "glDisableVertexAttribArray", &allFound);

    fetch(glActiveTexture, "glActiveTexture", &allFound);
    fetch(glGenerateMipmap, "glGenerateMipmap", &allFound);
    fetch(glCompressedTexImage2D, "glCompressedTexImage2D", &allFound);

    fetch(glGenFramebuffers, "glGenFramebuffers", &allFound);
    fetch(glBindFramebuffer, "glBindFramebuffer", &allFound);
    fetch(glFramebufferTexture2D, "glFramebufferTexture2D", &allFound);
    fetch(glCheckFramebufferStatus, "glCheckFramebufferStatus", &allFound);
    fetch(glDrawBuffers, "glDrawBuffers", &allFound);
    return allFound;
}
