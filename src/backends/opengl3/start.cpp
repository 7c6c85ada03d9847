// initRenderer: the window and its OpenGL 3.0 context, every entry point, the
// default GL state and, for a full-screen start, the display lists.

#include <stdio.h>

#include <new>

#include "backends/win32/displayModes.h"
#include "backends/opengl3/window.h"
#include "engine/core/startFailure.h"

TOVRIC_RENDERER_FORM_DEFINITION;

static void setDefaultGLState(RendererInternal& state) {
    glEnable(GL_DEPTH_TEST);
    state.depthTestEnabled = 1;
    state.depthMaskEnabled = 1;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // Pixel rows are tightly packed across the engine (fonts, images).
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

// Why the start failed goes where a player's report can take it from.
static bool startFailed(const char* reason, const char* detail = "") {
    char text[256];
    snprintf(text, sizeof(text), "%s%s", reason, detail);
    reportStartFailure("OpenGL 3.0", text);
    return false;
}

static void resetStartState(Renderer* r) {
    r->boundVertexBuffer = RENDERER_NO_HANDLE;
    r->boundIndexBuffer = RENDERER_NO_HANDLE;
    r->monitorIndex = 0;
    r->resolutions = nullptr;
    r->resolutionNames = nullptr;
    r->frequencies = nullptr;
    r->frequencyNames = nullptr;
}

// The monitors and, for a full-screen start, the lists of display device 0 with
// the start's resolution and frequency chosen in them.
static void listStartDisplayModes(Renderer* r, RendererInternal& state) {
    state.monitors = listMonitors(r, state.monitors);
    if (r->screenMode != FULLSCREEN_BORDERLESS && r->screenMode != FULLSCREEN) return;
    getAvailableRendererResolutions(r);
    // A borderless window has no display mode of its own (bits per pixel and
    // frequency 0), so a borderless start keeps the first resolution selected.
    selectStartResolution(r, state.monitors, state.window, MATCH_SIZE_DEPTH_AND_FREQUENCY);
    getAvailableRendererFrequenciesForResolution(r);
}

extern "C" bool initRenderer(Renderer* r, RendererSettings settings, const char* title) {
#if !TOVRIC_RENDERER_EMBEDS_INTERNAL
    r->internal = new (std::nothrow) RendererInternal();
    if (!r->internal) return startFailed("no memory for its state");
#endif
    RendererInternal& state = backendState(r);
    state.window.instance = GetModuleHandleW(nullptr);

    resetStartState(r);
    if (!createRendererWindow(&state.window, &settings, title)) return startFailed("its window could not be made");
    // The context is made on WM_CREATE; a window without one cannot draw, and
    // one without every entry point must not try.
    if (!state.window.glContext || wglGetCurrentContext() != state.window.glContext) {
        return startFailed("no OpenGL 3.0 context could be made for its window");
    }
    const char* missingFunction = nullptr;
    if (!loadGLFunctions(&missingFunction)) return startFailed("the driver lacks ", missingFunction);
    r->screenMode = settings.screenMode;

    const i32 width = state.window.windowRect.right - state.window.windowRect.left;
    const i32 height = state.window.windowRect.bottom - state.window.windowRect.top;
    glViewport(0, 0, width, height);
    r->scissor[0] = 0;
    r->scissor[1] = height;
    r->scissor[2] = width;
    r->scissor[3] = 0;
    glScissor(0, 0, width, height);
    r->width = u32(width);
    r->height = u32(height);

    setDefaultGLState(state);

    r->currentShader = nullptr;
    wglSwapIntervalEXT(1);
    r->freeVertexInputBufferCount = 0;
    r->freeIndexBufferCount = 0;
    r->backBuffersResized = false;

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &state.maxTextureSize);
    listStartDisplayModes(r, state);
    return true;
}
