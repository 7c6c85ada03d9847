// cleanupRenderer: a full-screen display gets its mode back and the OpenGL context goes.
#include "backends/opengl3/backendState.h"
#include "backends/win32/displayModes.h"

extern "C" void cleanupRenderer(Renderer* r) {
#if !TOVRIC_RENDERER_EMBEDS_INTERNAL
    // Safe on a Renderer whose initRenderer failed or never ran.
    if (!r->internal) return;
#endif
    leaveFullScreenAtCleanup(r);
    RendererWindow& window = backendState(r).window;
    wglMakeCurrent(window.deviceContext, nullptr);
    if (window.glContext) wglDeleteContext(window.glContext);
    window.glContext = nullptr;
}
