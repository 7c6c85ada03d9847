// Shaders: one GLSL text compiled as a vertex and a fragment stage, linked into a
// program whose attributes follow the shader's VertexFormat. Binding applies the
// shader's cull and blend modes and switches the attribute arrays over. A slot
// owns its program and stages: compiling again replaces the program, loading
// again the stages, and cleanup deletes both.
#include <stdlib.h>
#include <string.h>

#include "backends/opengl3/shaderSlots.h"
#include "backends/opengl3/shaderSource.h"
#include "backends/opengl3/vertexLayouts.h"
#include "backends/win32/shaderMessages.h"
#include "engine/render/shaderRecords.h"

static const GLsizei PROGRAM_LOG_CAPACITY = 16384;

extern "C" const char* getShaderSourceFileExtensionInRenderer(Renderer*) { return ".glsl"; }

static ShaderSlot* assignSlot(Renderer* r, Shader* shader) {
    if (shader->slot == RENDERER_NO_HANDLE) {
        DynamicArray<ShaderSlot>& slots = backendState(r).shaderSlots;
        ShaderSlot slot = {};
        slot.lastIndexBuffer = RENDERER_NO_HANDLE;
        for (u32& texture : slot.boundTextures) texture = RENDERER_NO_HANDLE;
        slots.push(slot);
        shader->slot = slots.count - 1;
    }
    return shaderSlotOf(r, shader);
}

static void setStageSource(GLuint stage, const char* source, size_t point, const char* defineLine) {
    char* text = spliceStageDefine(source, point, defineLine);
    if (!text) return;
    const GLchar* texts[] = {text};
    glShaderSource(stage, 1, texts, nullptr);
    free(text);
}

static void deleteStages(ShaderSlot& slot) {
    if (slot.vertexShader) glDeleteShader(slot.vertexShader);
    if (slot.fragmentShader) glDeleteShader(slot.fragmentShader);
    slot.vertexShader = 0;
    slot.fragmentShader = 0;
}

extern "C" bool loadShaderFromSourceInRenderer(Renderer* r, Shader* shader, const char* source) {
    size_t point = 0;
    if (!shader || !findStageDefinePoint(source, &point)) return false;
    ShaderSlot* slot = assignSlot(r, shader);
    if (!slot) return false;
    // Stages still attached to the slot's program go with it when it is deleted.
    deleteStages(*slot);
    slot->vertexShader = glCreateShader(GL_VERTEX_SHADER);
    slot->fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
    setStageSource(slot->vertexShader, source, point, "#define VERTEX_SHADER_SOURCE\n");
    setStageSource(slot->fragmentShader, source, point, "#define FRAGMENT_SHADER_SOURCE\n");
    return true;
}

static void freeAttributes(Shader* shader) {
    free(shader->attributes);
    shader->attributes = nullptr;
    shader->attributeCount = 0;
}

extern "C" void setShaderInputInRenderer(Renderer* r, Shader* shader, VertexFormat format, const UniformDesc* uniforms,
                                         u32 count) {
    if (!shader) return;
    ShaderSlot* slot = assignSlot(r, shader);
    if (!slot) return;
    slot->format = format;
    freeShaderUniforms(shader);
    if (count == 0 || !uniforms) return;
    shader->uniforms = static_cast<ShaderUniform*>(calloc(count, sizeof(ShaderUniform)));
    if (!shader->uniforms) return;
    shader->uniformCount = count;
    for (u32 i = 0; i < count; ++i) {
        shader->uniforms[i].name = copyShaderName(uniforms[i].name);
        shader->uniforms[i].location = i32(uniforms[i].offset);
        shader->uniforms[i].floatCount = uniforms[i].floatCount;
    }
}

// A failed compile or link always says why, even where the driver's log is
// empty or cannot be read. A stage with no source (none was loaded, or it
// failed and was deleted since) says so rather than compile nothing.
static const char* const NO_DRIVER_LOG_TEXT = "the driver gave no log";
static const char* const DRIVER_LOG_UNREAD_TEXT = "no memory to read the driver's log";
static const char* const NO_SOURCE_TEXT = "no source is loaded for this stage";

static void reportShaderText(const char* heading, const char* text) {
    reportShaderMessage(heading, text, strlen(text));
}

// `log` is null when there was no memory to read the driver's log into.
static void reportDriverLog(const char* heading, const char* log, GLsizei written) {
    if (!log) reportShaderText(heading, DRIVER_LOG_UNREAD_TEXT);
    else if (written <= 0 || log[0] == '\0') reportShaderText(heading, NO_DRIVER_LOG_TEXT);
    else reportShaderMessage(heading, log, size_t(written));
}

// Compiles one stage. A failed stage's log goes to the debugger output and
// stderr, and the stage is deleted (its object becomes 0) until the next load.
static bool compileStage(GLuint* stage, const char* heading) {
    if (*stage == 0) {
        reportShaderText(heading, NO_SOURCE_TEXT);
        return false;
    }
    glCompileShader(*stage);
    GLint status = GL_FALSE;
    glGetShaderiv(*stage, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE) return true;
    GLint logLength = 0;
    glGetShaderiv(*stage, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength <= 0) {
        reportShaderText(heading, NO_DRIVER_LOG_TEXT);
    } else {
        char* log = static_cast<char*>(malloc(size_t(logLength)));
        GLsizei written = 0;
        if (log) glGetShaderInfoLog(*stage, logLength, &written, log);
        reportDriverLog(heading, log, written);
        free(log);
    }
    glDeleteShader(*stage);
    *stage = 0;
    return false;
}

static void setAttributes(Shader* shader, GLuint program, const VertexFormatLayout& layout) {
    freeAttributes(shader);
    shader->attributes = static_cast<VertexAttribute*>(calloc(layout.elementCount, sizeof(VertexAttribute)));
    if (!shader->attributes) return;
    shader->attributeCount = layout.elementCount;
    for (u32 i = 0; i < layout.elementCount; ++i) {
        const VertexElement& element = layout.elements[i];
        VertexAttribute& attribute = shader->attributes[i];
        attribute.location = glGetAttribLocation(program, GLSL_ATTRIBUTE_NAMES[element.semantic]);
        attribute.components = element.components;
        attribute.kind = element.kind;
        attribute.offset = u64(element.slot) * 4;
    }
}

static void disableAttributes(const Shader* shader) {
    for (u32 i = 0; i < shader->attributeCount; ++i) {
        if (shader->attributes[i].location != -1) glDisableVertexAttribArray(GLuint(shader->attributes[i].location));
    }
}

// Disables the shader's attribute arrays when it is current and leaves no
// shader current, so that the next bind is not skipped.
static void forgetIfCurrent(Renderer* r, Shader* shader) {
    if (r->currentShader != shader) return;
    disableAttributes(shader);
    r->currentShader = nullptr;
}

// False when a stage does not compile or the program does not link; the
// shader's attributes and uniform locations then stay as they were.
extern "C" bool compileShaderInRenderer(Renderer* r, Shader* shader) {
    ShaderSlot* slot = shaderSlotOf(r, shader);
    if (!slot) return false;
    forgetIfCurrent(r, shader);
    // Made before the old one goes, so that the new program cannot take its name.
    const GLuint program = glCreateProgram();
    if (slot->program) glDeleteProgram(slot->program);
    slot->program = program;
    slot->linked = false;

    const bool vertexCompiled = compileStage(&slot->vertexShader, "vertex shader failed to compile");
    const bool fragmentCompiled = compileStage(&slot->fragmentShader, "fragment shader failed to compile");
    if (!vertexCompiled || !fragmentCompiled) return false;

    glAttachShader(program, slot->vertexShader);
    glAttachShader(program, slot->fragmentShader);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char* log = static_cast<char*>(malloc(PROGRAM_LOG_CAPACITY));
        GLsizei written = 0;
        if (log) glGetProgramInfoLog(program, PROGRAM_LOG_CAPACITY, &written, log);
        reportDriverLog("program failed to link", log, written);
        free(log);
        return false;
    }

    slot->linked = true;
    const VertexFormatLayout* layout = vertexLayoutOf(slot->format);
    if (layout) setAttributes(shader, program, *layout);
    for (u32 i = 0; i < shader->uniformCount; ++i) {
        const char* name = shader->uniforms[i].name;
        shader->uniforms[i].location = name ? glGetUniformLocation(program, name) : -1;
    }
    return true;
}

static void applyCullMode(u32 cullMode) {
    if (cullMode == CULL_BACK_FACES_CCW_FRONT || cullMode == CULL_BACK_FACES_CW_FRONT) {
        glEnable(GL_CULL_FACE);
        glFrontFace(cullMode == CULL_BACK_FACES_CCW_FRONT ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

static void applyBlendMode(u32 blendMode) {
    switch (blendMode) {
    case BLEND_ALPHA: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
    case BLEND_PREMULTIPLIED_ALPHA: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case BLEND_ADDITIVE: glBlendFunc(GL_ONE, GL_ONE); break;
    default: break;
    }
}

extern "C" void bindShaderInRenderer(Renderer* r, Shader* shader) {
    if (shader == r->currentShader) return;
    ShaderSlot* slot = shaderSlotOf(r, shader);
    if (!slot) return;
    slot->lastIndexBuffer = RENDERER_NO_HANDLE;
    for (u32& texture : slot->boundTextures) texture = RENDERER_NO_HANDLE;

    u32 previousCullMode = RENDERER_NO_HANDLE;
    u32 previousBlendMode = RENDERER_NO_HANDLE;
    if (const Shader* previous = r->currentShader) {
        previousCullMode = previous->cullMode;
        previousBlendMode = previous->blendMode;
        disableAttributes(previous);
    }
    // A program that did not link cannot be used: GL would keep the one before
    // it. No program is in use instead, and the draws are left out.
    glUseProgram(slot->linked ? slot->program : 0);
    if (shader->cullMode != previousCullMode) applyCullMode(shader->cullMode);
    if (shader->blendMode != previousBlendMode) applyBlendMode(shader->blendMode);
    r->currentShader = shader;
    for (u32 i = 0; i < shader->attributeCount; ++i) {
        if (shader->attributes[i].location >= 0) glEnableVertexAttribArray(GLuint(shader->attributes[i].location));
    }
}

extern "C" void unbindShaderInRenderer(Renderer*, Shader* shader) {
    if (shader) disableAttributes(shader);
}

extern "C" void cleanupShaderInRenderer(Renderer* r, Shader* shader) {
    glUseProgram(0);
    if (!shader) return;
    forgetIfCurrent(r, shader);
    // No longer in use, the program goes at once and takes its stages with it.
    if (ShaderSlot* slot = shaderSlotOf(r, shader)) {
        if (slot->program) glDeleteProgram(slot->program);
        slot->program = 0;
        slot->linked = false;
        deleteStages(*slot);
    }
    shader->slot = RENDERER_NO_HANDLE;
    freeAttributes(shader);
    freeShaderUniforms(shader);
}
