#pragma once
// What the OpenGL backend's tests share: one started backend per test process,
// the fixture that reaches it, the GL queries they read results back with, and
// the message-box watcher.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "backends/opengl3/backendState.h"
#include "messageBoxWatcher.h"
#include "messagePump.h"

extern Renderer testRenderer;

// Windowed, 1280 x 720, 32 bits, 60 Hz.
RendererSettings defaultTestSettings();

// Registers the engine's window procedure and starts the backend with the settings and the
// title "Game" on first use in the process; later calls return the same Renderer.
// Fails the calling test when initRenderer reports false.
Renderer* startTestRenderer(const RendererSettings& settings = defaultTestSettings());

// The fixture of the backend's tests: the started backend in `r`, then what the
// suite prepares on it before each test.
class OpenGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        r = startTestRenderer();
        ASSERT_NE(r, nullptr);
        prepare();
    }
    virtual void prepare() {}
    Renderer* r = nullptr;
};

// GL 1.2+ queries the backend itself does not use.
struct TestGL {
    PFNGLGETUNIFORMFVPROC getUniformfv;
    PFNGLGETUNIFORMIVPROC getUniformiv;
    PFNGLGETUNIFORMUIVPROC getUniformuiv;
    PFNGLGETBUFFERSUBDATAPROC getBufferSubData;
    PFNGLGETBUFFERPARAMETERIVPROC getBufferParameteriv;
    PFNGLISBUFFERPROC isBuffer;
    PFNGLISPROGRAMPROC isProgram;
    PFNGLISSHADERPROC isShader;
    PFNGLGETCOMPRESSEDTEXIMAGEPROC getCompressedTexImage;
    PFNGLGETVERTEXATTRIBIVPROC getVertexAttribiv;
    PFNGLGETATTACHEDSHADERSPROC getAttachedShaders;
    PFNGLISFRAMEBUFFERPROC isFramebuffer;
    PFNGLGETSHADERSOURCEPROC getShaderSource;
    PFNWGLGETSWAPINTERVALEXTPROC getSwapInterval;
};
extern TestGL testGL;

struct Rgba {
    u8 r, g, b, a;
};

// A pixel of the framebuffer bound for drawing (the back buffer by default),
// bottom-left origin.
Rgba readPixel(i32 x, i32 y);

GLint glInteger(GLenum name);

// A box as GL keeps it (GL_VIEWPORT, GL_SCISSOR_BOX): x, y, width, height.
typedef std::array<GLint, 4> GLBox;
GLBox glBox(GLenum name);

// The Renderer's scissor record: left, top, right, bottom, origin bottom-left.
typedef std::array<i32, 4> ScissorRecord;
inline ScissorRecord scissorRecordOf(const Renderer* r) {
    return {r->scissor[0], r->scissor[1], r->scissor[2], r->scissor[3]};
}

// loadShaderFromSourceInRenderer, setShaderInputInRenderer and
// compileShaderInRenderer on a fresh record; true when all succeeded.
bool makeTestShader(Renderer* r, Shader* shader, const char* source, VertexFormat format,
                    const UniformDesc* uniforms = nullptr, u32 uniformCount = 0);
