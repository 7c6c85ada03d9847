// The resolution and frequency lists of display device 0, and the functions that
// switch the display to one of their entries or move the window to a monitor.
#include "backends/win32/displayModes.h"
#include "backends/opengl3/window.h"

extern "C" void getAvailableRendererResolutions(Renderer* r) {
    listResolutions(r, nullptr, &backendState(r).frequencyCapacity);
}

extern "C" void getAvailableRendererFrequenciesForResolution(Renderer* r) {
    listFrequencies(r, nullptr, backendState(r).frequencyCapacity);
}

// The size of the resolution selected by `index`; false when the list has no such entry.
static bool resolutionAt(Renderer* r, u32 index, RendererResolution* size) {
    if (!r->resolutions || index >= r->resolutionCount) return false;
    *size = r->resolutions[index];
    return true;
}

static bool hasSizeAndDepth(const DEVMODEW& mode, RendererResolution size, u32 bitsPerPixel) {
    return mode.dmPelsWidth == size.width && mode.dmPelsHeight == size.height && mode.dmBitsPerPel == bitsPerPixel;
}

// The window becomes a popup of the mode's size on the switched display.
static bool recreateForDisplayMode(Renderer* r, const DEVMODEW& mode) {
    RendererWindow& window = backendState(r).window;
    window.windowRect = {0, 0, LONG(mode.dmPelsWidth), LONG(mode.dmPelsHeight)};
    AdjustWindowRectEx(&window.windowRect, WS_POPUP, FALSE, WS_EX_APPWINDOW);
    window.bitsPerPixel = mode.dmBitsPerPel;
    window.frequency = mode.dmDisplayFrequency;
    return recreateRendererWindow(&window, windowStyleOf(FULLSCREEN).style, CW_USEDEFAULT, CW_USEDEFAULT);
}

extern "C" bool setDisplayResolutionInRenderer(Renderer* r, i32 resolutionIndex) {
    RendererResolution size;
    if (resolutionIndex < 0 || !resolutionAt(r, u32(resolutionIndex), &size)) return false;
    const RendererWindow& window = backendState(r).window;

    DEVMODEW mode;
    bool found = false;
    u32 first = 0;
    for (u32 i = 0; readDisplayMode(nullptr, i, &mode); ++i) {
        if (hasSizeAndDepth(mode, size, window.bitsPerPixel)) {
            found = true;
            first = i;
            break;
        }
    }
    if (!found) return false;

    // The frequency in use when that size has it, else the nearest one (the
    // first of equally near ones), then the first mode with it.
    if (mode.dmDisplayFrequency != window.frequency) {
        u32 nearest = mode.dmDisplayFrequency;
        i64 bestDistance = 1000000;
        DEVMODEW candidate;
        for (u32 i = first; readDisplayMode(nullptr, i, &candidate); ++i) {
            if (!hasSizeAndDepth(candidate, size, window.bitsPerPixel)) continue;
            i64 distance = i64(candidate.dmDisplayFrequency) - i64(window.frequency);
            if (distance < 0) distance = -distance;
            if (distance < bestDistance) {
                bestDistance = distance;
                nearest = candidate.dmDisplayFrequency;
            }
        }
        for (u32 i = first; readDisplayMode(nullptr, i, &candidate); ++i) {
            if (hasSizeAndDepth(candidate, size, window.bitsPerPixel) && candidate.dmDisplayFrequency == nearest) {
                mode = candidate;
                break;
            }
        }
    }

    if (!switchDisplayMode(&mode)) {
        bool switched = false;
        for (u32 i = first; !switched && readDisplayMode(nullptr, i, &mode); ++i) {
            if (hasSizeAndDepth(mode, size, window.bitsPerPixel)) switched = switchDisplayMode(&mode);
        }
        if (!switched) return false;
    }

    r->resolutionIndex = u32(resolutionIndex);
    getAvailableRendererFrequenciesForResolution(r);
    r->frequencyIndex = lastFrequencyIndexOf(r, mode.dmDisplayFrequency, r->frequencyIndex);
    return recreateForDisplayMode(r, mode);
}

extern "C" bool setDisplayFrequencyInRenderer(Renderer* r, i32 frequencyIndex) {
    RendererResolution size;
    if (frequencyIndex < 0 || u32(frequencyIndex) >= r->frequencyCount || !r->frequencies ||
        !resolutionAt(r, r->resolutionIndex, &size)) {
        return false;
    }
    const u32 frequency = r->frequencies[frequencyIndex];
    const RendererWindow& window = backendState(r).window;

    DEVMODEW mode;
    bool found = false;
    for (u32 i = 0; !found && readDisplayMode(nullptr, i, &mode); ++i) {
        found = hasSizeAndDepth(mode, size, window.bitsPerPixel) && mode.dmDisplayFrequency == frequency;
    }
    if (!found || !switchDisplayMode(&mode)) return false;

    r->frequencyIndex = u32(frequencyIndex);
    getAvailableRendererFrequenciesForResolution(r);
    r->frequencyIndex = lastFrequencyIndexOf(r, mode.dmDisplayFrequency, r->frequencyIndex);
    return recreateForDisplayMode(r, mode);
}

extern "C" bool setMonitorInRenderer(Renderer* r, u32 monitorIndex) {
    RendererInternal& state = backendState(r);
    if (monitorIndex >= r->monitorCount || !state.monitors) return false;
    r->monitorIndex = monitorIndex;

    getAvailableRendererResolutions(r);
    r->resolutionIndex = 0;

    DISPLAY_DEVICEW device;
    findMonitorDisplayDevice(r, state.monitors, &device);
    DEVMODEW mode;
    readCurrentDisplayMode(displayDeviceName(device), &mode);
    for (u32 i = 0; i < r->resolutionCount; ++i) {
        if (r->resolutions[i].width == mode.dmPelsWidth && r->resolutions[i].height == mode.dmPelsHeight) {
            r->resolutionIndex = i;
            break;
        }
    }

    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    if (ChangeDisplaySettingsExW(device.DeviceName, &mode, nullptr, 0, nullptr) != DISP_CHANGE_SUCCESSFUL) {
        showDisplayModeFailed();
    }

    const RECT& monitor = state.monitors[monitorIndex].rcMonitor;
    SetWindowPos(state.window.m_hwnd, HWND_TOP, monitor.left, monitor.top, monitor.right - monitor.left,
                 monitor.bottom - monitor.top, SWP_FRAMECHANGED);

    getAvailableRendererFrequenciesForResolution(r);
    r->frequencyIndex = firstFrequencyIndexOf(r, mode.dmDisplayFrequency, r->frequencyIndex);

    RECT client;
    GetClientRect(state.window.m_hwnd, &client);
    OffsetRect(&client, monitor.left, monitor.top);
    ClipCursor(&client);
    return true;
}
