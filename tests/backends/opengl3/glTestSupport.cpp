/*
 * Starts the OpenGL backend once per test process and reads results back from GL for the tests.
 * The first call of startTestRenderer creates the window and its context, then fills testGL with
 * entry points that can be fetched only while a context is current, so testGL must not be used
 * before that. The pixel and state readers act on whatever context and framebuffer are current
 * when they are called.
 */
#include "glTestSupport.h"

#include "engine/program/programState.h"
#include "engine/program/windowProcedure.h"
#include "engine/render/programRenderer.h"

#include <gtest/gtest.h>

#include <string.h>

TOVRIC_PROGRAM_RENDERER(testRenderer);
TestGL testGL;

RendererSettings defaultTestSettings() { return {1280, 720, 32, 60, WINDOWED}; }

namespace {

template <typename Function>
void fetch(Function& function, const char* name) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(wglGetProcAddress(name)));
    // ASSERT_NE returns from fetch alone, so loadTestGL goes on and every missing name gets its
    // own failure.
    ASSERT_NE(function, nullptr) << name;
}

void loadTestGL() {
    fetch(testGL.getUniformfv, "glGetUniformfv");
    fetch(testGL.getUniformiv, "glGetUniformiv");
    fetch(testGL.getUniformuiv, "glGetUniformuiv");
    fetch(testGL.getBufferSubData, "glGetBufferSubData");
    fetch(testGL.getBufferParameteriv, "glGetBufferParameteriv");
    fetch(testGL.isBuffer, "glIsBuffer");
    fetch(testGL.isProgram, "glIsProgram");
    fetch(testGL.isShader, "glIsShader");
    fetch(testGL.getCompressedTexImage, "glGetCompressedTexImage");
    fetch(testGL.getVertexAttribiv, "glGetVertexAttribiv");
    fetch(testGL.getAttachedShaders, "glGetAttachedShaders");
    fetch(testGL.isFramebuffer, "glIsFramebuffer");
    fetch(testGL.getShaderSource, "glGetShaderSource");
    fetch(testGL.getSwapInterval, "wglGetSwapIntervalEXT");
}

}  // namespace

Renderer* startTestRenderer(const RendererSettings& settings) {
    // started and ready are separate so that a failed start is not tried again: later calls fail
    // their test too and return null.
    static bool started = false;
    static bool ready = false;
    static RendererSettings startedWith;
    // The first caller fixes the settings. Asking for 640 x 360 after a start at 1280 x 720 ends
    // here.
    if (started && memcmp(&startedWith, &settings, sizeof(settings)) != 0) {
        ADD_FAILURE() << "the backend started with other settings in this process; run this test on its own";
        return nullptr;
    }
    if (!started) {
        // Kept apart from rendererSettings, which follows the window; comparing with that would
        // refuse the same request after a resize.
        startedWith = settings;
        started = true;
        watchForMessageBoxes();
        // The engine's window procedure keeps the window record's rectangle and the
        // program's settings up to date and passes size changes on.
        programRenderer = &testRenderer;
        rendererSettings = settings;
        registerWndProc(wndProc);
        ready = initRenderer(&testRenderer, rendererSettings, "Game");
        if (ready) {
            loadTestGL();
            pumpMessages();
        }
    }
    EXPECT_TRUE(ready) << "initRenderer failed";
    return ready ? &testRenderer : nullptr;
}

bool makeTestShader(Renderer* r, Shader* shader, const char* source, VertexFormat format,
                    const UniformDesc* uniforms, u32 uniformCount) {
    *shader = Shader{};
    if (!loadShaderFromSourceInRenderer(r, shader, source)) return false;
    setShaderInputInRenderer(r, shader, format, uniforms, uniformCount);
    return compileShaderInRenderer(r, shader);
}

Rgba readPixel(i32 x, i32 y) {
    Rgba pixel = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

GLint glInteger(GLenum name) {
    // GL writes nothing for a name it rejects, so the result is then 0.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GLBox glBox(GLenum name) {
    // The name must stand for at most four values, since GL writes as many as the name has.
    GLBox box = {};
    glGetIntegerv(name, box.data());
    return box;
}

