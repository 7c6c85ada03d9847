// The screen-mode switch this backend provides: rendererToWindowed, by which
// cleanupRenderer leaves a full-screen mode.
#include "backends/d3d12/backendState.h"
#include "backends/win32/rendererWindows.h"
#include "backends/win32/systemMessages.h"
#include "engine/render/windowTexts.h"

// The window of a FULLSCREEN run is made again as an overlapped window over the
// selected monitor, with a swap chain of its own. False leaves the old window
// and swap chain in place.
static bool recreateWindowed(Renderer* r, D3D12RendererState& state) {
    RendererWindow& window = state.window;
    RECT rect = window.windowRect;
    AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, WINDOWED_EX_STYLE);
    const RECT monitor = state.monitorInfos && r->monitorIndex < r->monitorCount
                             ? state.monitorInfos[r->monitorIndex].rcMonitor
                             : RECT{0, 0, 0, 0};
    // The new window is made before the old one goes, so that a failure keeps a window.
    HWND hwnd = CreateWindowExW(0, WINDOW_CLASS_NAME, RECREATED_WINDOW_TITLE, WINDOWED_STYLE, monitor.left,
                                monitor.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                window.instance, &window);
    if (!hwnd) return false;

    ComRef<IDXGIFactory4> factory;
    ComRef<IDXGISwapChain1> swapChain;
    ComRef<IDXGISwapChain3> swapChain3;
    const DXGI_SWAP_CHAIN_DESC1 desc = swapChainDescOf(state);
    // The old swap chain presents to the old window, from a thread of its own
    // under Wine: it goes before the window does (as in cleanupRenderer).
    ComRef<IDXGISwapChain3> oldSwapChain = state.swapChain;
    if (FAILED(CreateDXGIFactory1(IID_PPV_ARGS(&factory))) ||
        FAILED(factory->CreateSwapChainForHwnd(state.commandQueue.Get(), hwnd, &desc, nullptr, nullptr,
                                               &swapChain)) ||
        FAILED(swapChain.As(&swapChain3))) {
        DestroyWindow(hwnd);
        return false;
    }
    HWND old = window.m_hwnd;
    state.swapChain = swapChain3;
    state.frameIndex = state.swapChain->GetCurrentBackBufferIndex();
    oldSwapChain.Reset();
    DestroyWindow(old);
    showCreatedWindow(&window, hwnd);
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
