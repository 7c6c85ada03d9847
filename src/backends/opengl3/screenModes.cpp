// Moves between the three screen modes (windowed, borderless over a monitor, and
// full screen with a display-mode change), and switches the display to another
// resolution or frequency of the lists, or the window to another monitor.
#include "backends/win32/displayModes.h"
#include "backends/opengl3/window.h"

// Null while there is no monitor list or the selected index lies outside it. Callers then place
// the window at 0,0 or leave out the placement.
static const RECT* selectedMonitorRect(Renderer* r) {
    RendererInternal& state = backendState(r);
    if (!state.monitors || r->monitorIndex >= r->monitorCount) return nullptr;
    return &state.monitors[r->monitorIndex].rcMonitor;
}

extern "C" void rendererToWindowed(Renderer* r) {
    if (r->screenMode == WINDOWED) return;
    RendererWindow& window = backendState(r).window;
    // Only full screen changed the display mode, so only then is it reset; a null mode with no
    // flags restores the settings stored in the registry. A failure is reported and the window is
    // still rebuilt.
    if (r->screenMode == FULLSCREEN && ChangeDisplaySettingsW(nullptr, 0) != DISP_CHANGE_SUCCESSFUL) {
        showDisplayModeFailed();
    }
    const WindowStyle style = windowStyleOf(WINDOWED);
    AdjustWindowRectEx(&window.windowRect, style.style, FALSE, style.extendedStyle);
    const RECT* monitor = selectedMonitorRect(r);
    const int x = monitor ? monitor->left : 0;
    const int y = monitor ? monitor->top : 0;
    // The mode is recorded only once the new window exists. After a failure the early return at
    // the top does not block another try.
    if (recreateRendererWindow(&window, style.style, x, y)) r->screenMode = WINDOWED;
}

// The window becomes a popup of the mode's size on the switched display.
static bool recreateForDisplayMode(Renderer* r, const DEVMODEW& mode) {
    RendererWindow& window = backendState(r).window;
    window.windowRect = {0, 0, LONG(mode.dmPelsWidth), LONG(mode.dmPelsHeight)};
    AdjustWindowRectEx(&window.windowRect, WS_POPUP, FALSE, WS_EX_APPWINDOW);
    // Later mode searches start from these two values: setDisplayResolutionInRenderer accepts only
    // modes of this depth and prefers the frequency closest to this one.
    window.bitsPerPixel = mode.dmBitsPerPel;
    window.frequency = mode.dmDisplayFrequency;
    return recreateRendererWindow(&window, windowStyleOf(FULLSCREEN).style, CW_USEDEFAULT, CW_USEDEFAULT);
}

extern "C" bool rendererToFullscreen(Renderer* r) {
    if (r->screenMode == FULLSCREEN) return true;
    // Kept because screenMode changes before the lists are refreshed, and must be put back if the
    // display refuses the switch.
    const u32 previousMode = r->screenMode;
    r->screenMode = FULLSCREEN;

    DEVMODEW current;
    readCurrentDisplayMode(nullptr, &current);
    getAvailableRendererResolutions(r);
    DEVMODEW mode;
    // Finds the enumerated entry equal to the mode in use and selects its size. This comes before
    // the frequency list is built, because that call is given no size of its own, only the
    // Renderer.
    for (u32 i = 0; readDisplayMode(nullptr, i, &mode); ++i) {
        if (sameDisplayMode(mode, current)) {
            r->resolutionIndex = lastResolutionIndexOf(r, mode.dmPelsWidth, mode.dmPelsHeight, r->resolutionIndex);
            break;
        }
    }
    getAvailableRendererFrequenciesForResolution(r);

    // The mode requested is the one just read from the display, so entering full screen keeps the
    // current resolution and frequency.
    if (!switchDisplayMode(&current)) {
        r->screenMode = previousMode;
        return false;
    }
    r->frequencyIndex = lastFrequencyIndexOf(r, current.dmDisplayFrequency, r->frequencyIndex);

    return recreateForDisplayMode(r, current);
}

// The monitor whose rectangle shares the most area with the window; the first
// of equal shares wins, and monitor 0 when the window touches none.
static u32 monitorMostOverlapping(Renderer* r, const RECT& windowRect) {
    // The caller has checked that the monitor list exists. For two 1920-wide monitors side by side
    // and a window 600 high from x = 1500 to 2300, the shares are 420 * 600 = 252000 and 380 * 600
    // = 228000, so monitor 0 is chosen.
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

    // Coming from full screen, the display mode is reset and the window is made anew. Coming from
    // windowed, the existing window is restyled and moved instead.
    if (r->screenMode == FULLSCREEN) {
        if (ChangeDisplaySettingsW(nullptr, 0) != DISP_CHANGE_SUCCESSFUL) showDisplayModeFailed();
        AdjustWindowRectEx(&window.windowRect, style.style, FALSE, style.extendedStyle);
        if (!recreateRendererWindow(&window, style.style, CW_USEDEFAULT, CW_USEDEFAULT)) return;
    } else {
        RECT outer;
        // Must come before selectedMonitorRect below, which reads this index to decide which
        // monitor the popup covers.
        if (GetWindowRect(window.m_hwnd, &outer) && state.monitors) r->monitorIndex = monitorMostOverlapping(r, outer);
        getAvailableRendererResolutions(r);
        SetWindowLongPtrW(window.m_hwnd, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_SYSMENU);
        const RECT* monitor = selectedMonitorRect(r);
        if (monitor) {
            // Changing the style alone leaves the old frame in place; SWP_FRAMECHANGED makes
            // Windows recalculate it for the new style.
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
    // GetClientRect gives a rectangle starting at 0,0, but ClipCursor expects screen coordinates.
    // On a 1920x1080 monitor whose left edge is at 1920, a client area of 0 to 1920 becomes 1920
    // to 3840.
    if (monitor) OffsetRect(&client, monitor->left, monitor->top);
    ClipCursor(&client);
}

// The size of the resolution selected by `index`; false when the list has no such entry.
static bool resolutionAt(Renderer* r, u32 index, RendererResolution* size) {
    if (!r->resolutions || index >= r->resolutionCount) return false;
    *size = r->resolutions[index];
    return true;
}

// Frequency is not compared, so several modes can match one size; the callers choose among them.
static bool hasSizeAndDepth(const DEVMODEW& mode, RendererResolution size, u32 bitsPerPixel) {
    return mode.dmPelsWidth == size.width && mode.dmPelsHeight == size.height && mode.dmBitsPerPel == bitsPerPixel;
}

extern "C" bool setDisplayResolutionInRenderer(Renderer* r, i32 resolutionIndex) {
    RendererResolution size;
    if (resolutionIndex < 0 || !resolutionAt(r, u32(resolutionIndex), &size)) return false;
    const RendererWindow& window = backendState(r).window;

    DEVMODEW mode;
    bool found = false;
    // No mode before this one matches, so the later searches can start here instead of at 0.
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
        // With the window at 144 Hz and modes of 60, 120 and 165 Hz, the distances are 84, 24 and
        // 21, so 165 is taken. The subtraction is done in signed 64 bits because an unsigned one
        // would wrap for frequencies below the window's.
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
        // The pass above kept only a frequency, so the modes are read again to get the complete
        // record to switch to.
        for (u32 i = first; readDisplayMode(nullptr, i, &candidate); ++i) {
            if (hasSizeAndDepth(candidate, size, window.bitsPerPixel) && candidate.dmDisplayFrequency == nearest) {
                mode = candidate;
                break;
            }
        }
    }

    if (!switchDisplayMode(&mode)) {
        bool switched = false;
        // When the chosen mode is refused, each mode of that size is tried in turn. `switched` is
        // tested before the next read, so `mode` still holds the accepted mode for the frequency
        // index and the window below.
        for (u32 i = first; !switched && readDisplayMode(nullptr, i, &mode); ++i) {
            if (hasSizeAndDepth(mode, size, window.bitsPerPixel)) switched = switchDisplayMode(&mode);
        }
        if (!switched) return false;
    }

    // Stored only after the display has switched, and before the frequency list is rebuilt for the
    // new size.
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
    // `found` is tested before the next read, so the matching mode is not overwritten.
    for (u32 i = 0; !found && readDisplayMode(nullptr, i, &mode); ++i) {
        found = hasSizeAndDepth(mode, size, window.bitsPerPixel) && mode.dmDisplayFrequency == frequency;
    }
    if (!found || !switchDisplayMode(&mode)) return false;

    r->frequencyIndex = u32(frequencyIndex);
    getAvailableRendererFrequenciesForResolution(r);
    // The list has just been rebuilt, so the index is looked up again from the frequency actually
    // set.
    r->frequencyIndex = lastFrequencyIndexOf(r, mode.dmDisplayFrequency, r->frequencyIndex);
    return recreateForDisplayMode(r, mode);
}

// Moves the existing window over the chosen monitor instead of recreating it, and leaves
// screenMode as it is.
extern "C" bool setMonitorInRenderer(Renderer* r, u32 monitorIndex) {
    RendererInternal& state = backendState(r);
    if (monitorIndex >= r->monitorCount || !state.monitors) return false;
    r->monitorIndex = monitorIndex;

    getAvailableRendererResolutions(r);
    // Entry 0 stays selected when no listed size equals the monitor's current one.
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

    // dmFields tells Windows which members of the record to apply: depth, size and frequency.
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
    // Shifted to screen coordinates for ClipCursor, as in rendererToBorderlessWindow.
    OffsetRect(&client, monitor.left, monitor.top);
    ClipCursor(&client);
    return true;
}
