// cleanupRenderer and the release of the state.
#include <stdlib.h>

#include "backends/d3d12/backendState.h"
#include "backends/d3d12/displayLists.h"
#include "backends/d3d12/shaders.h"
#include "backends/d3d12/submissions.h"
#include "backends/win32/displayModes.h"
#include "engine/render/windowTexts.h"

D3D12RendererState::~D3D12RendererState() {
    if (blitShader) {
        freeShaderInputs(blitShader);
        delete blitShader;
    }
    free(monitorInfos);
    if (fenceEvent) CloseHandle(fenceEvent);
}

#if !TOVRIC_RENDERER_EMBEDS_INTERNAL
// The library leaves nothing of itself alive once it is freed.
static void releaseBackendState(Renderer* r) {
    D3D12RendererState& state = backendState(r);
    // Nothing the GPU may still read is released under it.
    waitForGpu(state);
    freeDisplayLists(r);
    delete r->internal;
    r->internal = nullptr;
}
#endif

extern "C" void cleanupRenderer(Renderer* r) {
#if !TOVRIC_RENDERER_EMBEDS_INTERNAL
    // Safe on a Renderer whose initRenderer never ran.
    if (!r->internal) return;
#endif
    D3D12RendererState& state = backendState(r);
    leaveFullScreenAtCleanup(r);
    // A start that failed before the swap chain has no full-screen state to leave.
    if (r->screenMode == FULLSCREEN_BORDERLESS && state.swapChain) rendererToWindowed(r);
    if (state.constantBufferMapped) {
        const D3D12_RANGE nothingWritten = {0, 0};
        state.constantBuffer->Unmap(0, &nothingWritten);
        state.constantBufferMapped = nullptr;
    }
    // The swap chain presents to the window, and Wine's does so from a thread of
    // its own after Present has returned: once the GPU is done, it goes before
    // the window, so that no present finds the window gone.
    waitForGpu(state);
    for (ComRef<ID3D12Resource>& backBuffer : state.renderTargets) backBuffer.Reset();
    state.swapChain.Reset();
    if (state.window.m_hwnd) DestroyWindow(state.window.m_hwnd);
    state.window.m_hwnd = nullptr;
    UnregisterClassW(WINDOW_CLASS_NAME, state.window.instance);
#if !TOVRIC_RENDERER_EMBEDS_INTERNAL
    releaseBackendState(r);
#endif
}

