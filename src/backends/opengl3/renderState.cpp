// Depth and wireframe state, clears, viewport and scissor. The scissor test is
// always on, so every clear and draw stays inside the last scissor rectangle.
#include "backends/opengl3/backendState.h"

extern "C" void enableDepthTestOnRenderer(Renderer* r, bool enable) {
    if (enable) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    backendState(r).depthTestEnabled = enable ? 1 : 0;
}

extern "C" bool isDepthTestEnabledInRenderer(Renderer* r) { return backendState(r).depthTestEnabled != 0; }

extern "C" void enableDepthMaskOnRenderer(Renderer* r, bool enable) {
    backendState(r).depthMaskEnabled = enable ? 1 : 0;
    glDepthMask(enable ? GL_TRUE : GL_FALSE);
}

extern "C" bool isDepthMaskEnabledInRenderer(Renderer* r) { return backendState(r).depthMaskEnabled != 0; }

extern "C" void enableWireframeOnRenderer(Renderer*, bool enable) {
    glLineWidth(3.0f);
    glPolygonMode(GL_FRONT_AND_BACK, enable ? GL_LINE : GL_FILL);
}

// Depth is cleared even while depth writes are off; they are off again afterwards.
extern "C" void clearFrameBuffer(Renderer* r) {
    RendererInternal& state = backendState(r);
    const bool writesWereOff = state.depthMaskEnabled == 0;
    if (writesWereOff) {
        state.depthMaskEnabled = 1;
        glDepthMask(GL_TRUE);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (writesWereOff) {
        state.depthMaskEnabled = 0;
        glDepthMask(GL_FALSE);
    }
}

extern "C" void clearColorBufferOnRenderer(Renderer*, const f32* rgba) {
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
}

extern "C" void clearDepthOnRenderer(Renderer*) { glClear(GL_DEPTH_BUFFER_BIT); }

extern "C" void setViewPortOnRenderer(Renderer*, i32 x, i32 y, i32 width, i32 height) {
    glViewport(x, y, width, height);
}

extern "C" void setScissorOnRenderer(Renderer* r, i32 x0, i32 y0, i32 x1, i32 y1) {
    r->scissor[0] = x0;
    r->scissor[1] = y1;
    r->scissor[2] = x1;
    r->scissor[3] = y0;
    glScissor(x0, y0, x1 - x0, y1 - y0);
}
