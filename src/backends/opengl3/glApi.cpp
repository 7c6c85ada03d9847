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

template <typename Function>
static void fetch(Function& function, const char* name) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(wglGetProcAddress(name)));
}

void loadGLFunctions() {
    fetch(wglSwapIntervalEXT, "wglSwapIntervalEXT");

    fetch(glGenBuffers, "glGenBuffers");
    fetch(glDeleteBuffers, "glDeleteBuffers");
    fetch(glBindBuffer, "glBindBuffer");
    fetch(glBufferData, "glBufferData");
    fetch(glBufferSubData, "glBufferSubData");

    fetch(glCreateShader, "glCreateShader");
    fetch(glDeleteShader, "glDeleteShader");
    fetch(glCreateProgram, "glCreateProgram");
    fetch(glShaderSource, "glShaderSource");
    fetch(glCompileShader, "glCompileShader");
    fetch(glGetShaderiv, "glGetShaderiv");
    fetch(glAttachShader, "glAttachShader");
    fetch(glDetachShader, "glDetachShader");
    fetch(glLinkProgram, "glLinkProgram");
    fetch(glGetProgramiv, "glGetProgramiv");
    fetch(glUseProgram, "glUseProgram");
    fetch(glGetProgramInfoLog, "glGetProgramInfoLog");
    fetch(glGetShaderInfoLog, "glGetShaderInfoLog");

    fetch(glGetUniformLocation, "glGetUniformLocation");
    fetch(glUniform1f, "glUniform1f");
    fetch(glUniform2f, "glUniform2f");
    fetch(glUniform3f, "glUniform3f");
    fetch(glUniform4f, "glUniform4f");
    fetch(glUniform1i, "glUniform1i");
    fetch(glUniform1ui, "glUniform1ui");
    fetch(glUniformMatrix3fv, "glUniformMatrix3fv");
    fetch(glUniformMatrix4fv, "glUniformMatrix4fv");

    fetch(glGetAttribLocation, "glGetAttribLocation");
    fetch(glVertexAttribPointer, "glVertexAttribPointer");
    fetch(glVertexAttribIPointer, "glVertexAttribIPointer");
    fetch(glEnableVertexAttribArray, "glEnableVertexAttribArray");
    fetch(glDisableVertexAttribArray, "glDisableVertexAttribArray");

    fetch(glActiveTexture, "glActiveTexture");
    fetch(glGenerateMipmap, "glGenerateMipmap");
    fetch(glCompressedTexImage2D, "glCompressedTexImage2D");

    fetch(glGenFramebuffers, "glGenFramebuffers");
    fetch(glBindFramebuffer, "glBindFramebuffer");
    fetch(glFramebufferTexture2D, "glFramebufferTexture2D");
    fetch(glCheckFramebufferStatus, "glCheckFramebufferStatus");
    fetch(glDrawBuffers, "glDrawBuffers");
}
