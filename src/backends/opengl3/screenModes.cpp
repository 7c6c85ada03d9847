// Moves between the three screen modes: windowed, borderless over a monitor, and
// full screen with a display-mode change.
#include "backends/win32/displayModes.h"
#include "backends/opengl3/window.h"

static const RECT* selectedMonitorRect(Renderer* r) {
    RendererInternal& state = backendState(r);
    if (!state.monitors || r->monitorIndex >= r->monitorCount) return nullptr;
    return &state.monitors[r->monitorIndex].rcMonitor;
}

extern "C" void rendererToWindowed(Renderer* r) {
    if (r->screenMode == WINDOWED) return;
    RendererWindow& window = backendState(r).window;
    if (r->screenMode == FULLSCREEN && ChangeDisplaySettingsW(nullptr, 0) != DISP_CHANGE_SUCCESSFUL) {
        showDisplayModeFailed();
    }
    const WindowStyle style = windowStyleOf(WINDOWED);
    AdjustWindowRectEx(&window.windowRect, style.style, FALSE, style.extendedStyle);
    const RECT* monitor = selectedMonitorRect(r);
    const int x = monitor ? monitor->left : 0;
    const int y = monitor ? monitor->top : 0;
    if (recreateRendererWindow(&window, style.style, x, y)) r->screenMode = WINDOWED;
}

extern "C" bool rendererToFullscreen(Renderer* r) {
    if (r->screenMode == FULLSCREEN) return true;
    const u32 previousMode = r->screenMode;
    r->screenMode = FULLSCREEN;

    DEVMODEW current;
    readCurrentDisplayMode(nullptr, &current);
    getAvailableRendererResolutions(r);
    DEVMODEW mode;
    for (u32 i = 0; readDisplayMode(nullptr, i, &mode); ++i) {
        if (sameDisplayMode(mode, current)) {
            r->resolutionIndex = lastResolutionIndexOf(r, mode.dmPelsWidth, mode.dmPelsHeight, r->resolutionIndex);
            break;
        }
    }
    getAvailableRendererFrequenciesForResolution(r);

    if (!switchDisplayMode(&current)) {
        r->screenMode = previousMode;
        return false;
    }
    r->frequencyIndex = lastFrequencyIndexOf(r, current.dmDisplayFrequency, r->frequencyIndex);

    RendererWindow& window = backendState(r).window;
    window.windowRect = {0, 0, LONG(current.dmPelsWidth), LONG(current.dmPelsHeight)};
    AdjustWindowRectEx(&window.windowRect, WS_POPUP, FALSE, WS_EX_APPWINDOW);
    window.bitsPerPixel = current.dmBitsPerPel;
    window.frequency = current.dmDisplayFrequency;
    return recreateRendererWindow(&window, windowStyleOf(FULLSCREEN).style, CW_USEDEFAULT, CW_USEDEFAULT);
}

// The monitor whose rectangle shares the most area with the window; the first
// of equal shares wins, and monitor 0 when the window touches none.
static u32 monitorMostOverlapping(Renderer* r, const RECT& windowRect) {
    const RendererInternal& state = backendState(r);
    u32 best = 0;
    i64 bestArea = 0;
    for (u32 i = 0; i < r->monitorCount; ++i) {
        RECT overlap;
        if (!IntersectRect(&overlap, &windowRect, &state.monitors[i].rcMonitor)) continue;
        const i64 area = i64(overlap.right - overlap.left) * i64(overlap.bottom - overlap.top);
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    return best;
}

extern "C" void rendererToBorderlessWindow(Renderer* r) {
    if (r->screenMode == FULLSCREEN_BORDERLESS) return;
    RendererInternal& state = backendState(r);
    RendererWindow& window = state.window;
    const WindowStyle style = windowStyleOf(FULLSCREEN_BORDERLESS);

    if (r->screenMode == FULLSCREEN) {
        if (ChangeDisplaySettingsW(nullptr, 0) != DISP_CHANGE_SUCCESSFUL) showDisplayModeFailed();
        AdjustWindowRectEx(&window.windowRect, style.style, FALSE, style.extendedStyle);
        if (!recreateRendererWindow(&window, style.style, CW_USEDEFAULT, CW_USEDEFAULT)) return;
    } else {
        RECT outer;
        if (GetWindowRect(window.m_hwnd, &outer) && state.monitors) r->monitorIndex = monitorMostOverlapping(r, outer);
        getAvailableRendererResolutions(r);
        SetWindowLongPtrW(window.m_hwnd, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_SYSMENU);
        const RECT* monitor = selectedMonitorRect(r);
        if (monitor) {
            SetWindowPos(window.m_hwnd, HWND_TOP, monitor->left, monitor->top, monitor->right - monitor->left,
                         monitor->bottom - monitor->top, SWP_FRAMECHANGED);
        }
    }

    DISPLAY_DEVICEW device;
    findMonitorDisplayDevice(r, state.monitors, &device);
    const wchar_t* deviceName = displayDeviceName(device);
    DEVMODEW current;
    readCurrentDisplayMode(deviceName, &current);
    DEVMODEW mode;
    for (u32 i = 0; readDisplayMode(deviceName, i, &mode); ++i) {
        if (sameDisplayMode(mode, current)) {
            r->resolutionIndex = lastResolutionIndexOf(r, mode.dmPelsWidth, mode.dmPelsHeight, r->resolutionIndex);
            break;
        }
    }

    r->screenMode = FULLSCREEN_BORDERLESS;
    const RECT* monitor = selectedMonitorRect(r);
    RECT client;
    GetClientRect(window.m_hwnd, &client);
    if (monitor) OffsetRect(&client, monitor->left, monitor->top);
    ClipCursor(&client);
}
