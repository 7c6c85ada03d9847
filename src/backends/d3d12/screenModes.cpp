// The screen-mode switch this backend provides: rendererToWindowed, by which
// cleanupRenderer leaves a full-screen mode.
#include <utility>

#include "backends/d3d12/backendState.h"
#include "backends/d3d12/descriptorHeaps.h"
#include "backends/d3d12/displayLists.h"
#include "backends/d3d12/frame.h"
#include "backends/d3d12/start.h"
#include "backends/d3d12/submissions.h"
#include "backends/d3d12/window.h"
#include "backends/win32/rendererWindows.h"
#include "backends/win32/systemMessages.h"
#include "engine/render/windowTexts.h"

// What a switch records of the back buffers' size besides the window and swap
// chain, put back when the switch fails.
struct BackBufferSizeRecord {
    u32 width;
    u32 height;
    i32 scissor[4];
    D3D12_VIEWPORT viewport;
    RECT windowRect;
};

static BackBufferSizeRecord backBufferSizeRecordOf(const Renderer* r, const D3D12RendererState& state) {
    BackBufferSizeRecord record = {r->width, r->height, {}, state.viewport, state.window.windowRect};
    for (u32 i = 0; i < 4; ++i) record.scissor[i] = r->scissor[i];
    return record;
}

static void restoreBackBufferSizeRecord(Renderer* r, D3D12RendererState& state, const BackBufferSizeRecord& record) {
    r->width = record.width;
    r->height = record.height;
    for (u32 i = 0; i < 4; ++i) r->scissor[i] = record.scissor[i];
    state.viewport = record.viewport;
    state.window.windowRect = record.windowRect;
}

// How long a swap chain is asked for again while DXGI finds no output for the
// window: Wine's display cache can lag a moment behind the mode change just
// made, and until it catches up DXGI finds no output under the window. Each
// attempt asks a new factory, which takes its outputs from the display anew.
static const u32 OUTPUT_SETTLE_ATTEMPTS = 10;
static const DWORD OUTPUT_SETTLE_PAUSE_MS = 100;

// A swap chain for the window at the viewport's size; false when DXGI refuses it.
static bool createWindowSwapChain(D3D12RendererState& state, HWND hwnd, ComRef<IDXGISwapChain3>& swapChain) {
    const DXGI_SWAP_CHAIN_DESC1 desc = swapChainDescOf(state);
    ComRef<IDXGISwapChain1> created;
    HRESULT result = DXGI_ERROR_NOT_FOUND;
    for (u32 attempt = 0; attempt < OUTPUT_SETTLE_ATTEMPTS && result == DXGI_ERROR_NOT_FOUND; ++attempt) {
        if (attempt > 0) Sleep(OUTPUT_SETTLE_PAUSE_MS);
        ComRef<IDXGIFactory4> factory;
        if (FAILED(CreateDXGIFactory1(IID_PPV_ARGS(&factory)))) return false;
        result = factory->CreateSwapChainForHwnd(state.commandQueue.Get(), hwnd, &desc, nullptr, nullptr, &created);
    }
    return SUCCEEDED(result) && SUCCEEDED(created.As(&swapChain));
}

// The window of a FULLSCREEN run is made again as an overlapped window over the
// selected monitor, with a swap chain of its own. False leaves the old window,
// swap chain, back buffers and size in place.
static bool recreateWindowed(Renderer* r, D3D12RendererState& state) {
    RendererWindow& window = state.window;
    RECT rect = window.windowRect;
    AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, WINDOWED_EX_STYLE);
    const RECT monitor = state.monitorInfos && r->monitorIndex < r->monitorCount
                             ? state.monitorInfos[r->monitorIndex].rcMonitor
                             : RECT{0, 0, 0, 0};
    const BackBufferSizeRecord before = backBufferSizeRecordOf(r, state);
    // Out of the record until the new window is made and shown: the WM_SIZE
    // messages that both send then record the size alone, and leave the old
    // chain and its back buffers to the GPU, which may still be drawing into them.
    ComRef<IDXGISwapChain3> oldSwapChain = std::move(state.swapChain);
    // The new window is made before the old one goes, so that a failure keeps a window.
    HWND hwnd = CreateWindowExW(0, WINDOW_CLASS_NAME, RECREATED_WINDOW_TITLE, WINDOWED_STYLE, monitor.left,
                                monitor.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                window.instance, &window);
    ComRef<IDXGISwapChain3> swapChain;
    bool made = hwnd != nullptr;
    if (made) {
        RECT client;
        GetClientRect(hwnd, &client);
        window.windowRect = client;
        recordBackBufferSize(r, state, u32(client.right), u32(client.bottom));
        made = createWindowSwapChain(state, hwnd, swapChain);
    }
    if (!made) {
        if (hwnd) DestroyWindow(hwnd);
        restoreBackBufferSizeRecord(r, state, before);
        state.swapChain = std::move(oldSwapChain);
        return false;
    }

    // The new window shows before the old one goes, so that the desktop is never
    // left without one. The old chain presents to the old window, from a thread
    // of its own under Wine: once the GPU is done, its back buffers go, then the
    // chain, then the window (as in cleanupRenderer).
    const HWND old = window.m_hwnd;
    showCreatedWindow(&window, hwnd);
    waitForGpu(state);
    for (ComRef<ID3D12Resource>& backBuffer : state.renderTargets) backBuffer.Reset();
    oldSwapChain.Reset();
    DestroyWindow(old);

    // The new chain's back buffers, of the size the window has once shown.
    state.swapChain = swapChain;
    DXGI_SWAP_CHAIN_DESC1 desc;
    const u32 width = u32(state.viewport.Width);
    const u32 height = u32(state.viewport.Height);
    if (SUCCEEDED(swapChain->GetDesc1(&desc)) && (desc.Width != width || desc.Height != height)) {
        swapChain->ResizeBuffers(BACK_BUFFER_COUNT, width, height, desc.Format, 0);
    }
    createBackBufferViews(state);
    state.frameIndex = state.swapChain->GetCurrentBackBufferIndex();
    // As after a resize: once frames are running, the next one makes its depth
    // buffer of the new size and tells the resize callbacks.
    if (state.frameSubmitted) {
        r->backBuffersResized = true;
    } else {
        targetWindow(r, state, heapStart(state.rtvHeap.Get()));
    }
    return true;
}

extern "C" void rendererToWindowed(Renderer* r) {
    if (r->screenMode == WINDOWED) return;
    D3D12RendererState& state = backendState(r);
    if (r->screenMode == FULLSCREEN) {
        DISPLAY_DEVICEW device;
        getSelectedDisplayDevice(r, &device);
        if (ChangeDisplaySettingsExW(device.DeviceName, nullptr, nullptr, 0, nullptr) != DISP_CHANGE_SUCCESSFUL) {
            showDisplayModeFailed();
        }
        if (!recreateWindowed(r, state)) return;
    }
    ClipCursor(nullptr);
    if (state.swapChain) state.swapChain->SetFullscreenState(FALSE, nullptr);
    if (r->screenMode == FULLSCREEN_BORDERLESS) {
        getAvailableRendererResolutions(r);
        if (state.monitorInfos && r->monitorIndex < r->monitorCount && r->resolutionIndex < r->resolutionCount) {
            const RECT& monitor = state.monitorInfos[r->monitorIndex].rcMonitor;
            const RendererResolution size = r->resolutions[r->resolutionIndex];
            SetWindowPos(state.window.m_hwnd, HWND_TOP, monitor.left, monitor.top, i32(size.width),
                         i32(size.height), SWP_SHOWWINDOW);
        }
    }
    r->screenMode = WINDOWED;
}
