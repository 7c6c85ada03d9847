// The resolution and frequency lists of display device 0, and the functions that
// switch the display to one of their entries or move the window to a monitor.
#include <stdio.h>
#include <stdlib.h>

#include "backends/opengl3/displayModes.h"
#include "backends/opengl3/window.h"

static char* formatName(const char* format, u32 a, u32 b) {
    const int length = snprintf(nullptr, 0, format, int(a), int(b));
    char* name = static_cast<char*>(malloc(size_t(length) + 1));
    if (name) snprintf(name, size_t(length) + 1, format, int(a), int(b));
    return name;
}

static void freeNames(char** names, u32 count) {
    if (!names) return;
    for (u32 i = 0; i < count; ++i) free(names[i]);
}

static void releaseFrequencyNames(Renderer* r) {
    freeNames(r->frequencyNames, r->frequencyCount);
    r->frequencyCount = 0;
}

static u32 countDeviceZeroModes() {
    DEVMODEW mode;
    u32 count = 0;
    while (readDisplayMode(nullptr, count, &mode)) ++count;
    return count;
}

extern "C" void getAvailableRendererResolutions(Renderer* r) {
    freeNames(r->resolutionNames, r->resolutionCount);
    releaseFrequencyNames(r);
    free(r->resolutionNames);
    free(r->frequencyNames);
    free(r->resolutions);
    free(r->frequencies);
    r->resolutionNames = nullptr;
    r->frequencyNames = nullptr;
    r->resolutions = nullptr;
    r->frequencies = nullptr;
    r->resolutionCount = 0;
    backendState(r).frequencyCapacity = 0;

    // The list has room for every mode; the frequency arrays are filled later.
    const u32 modeCount = countDeviceZeroModes();
    if (modeCount == 0) return;
    r->resolutionNames = static_cast<char**>(calloc(modeCount, sizeof(char*)));
    r->frequencyNames = static_cast<char**>(calloc(modeCount, sizeof(char*)));
    r->resolutions = static_cast<RendererResolution*>(calloc(modeCount, sizeof(RendererResolution)));
    r->frequencies = static_cast<u32*>(calloc(modeCount, sizeof(u32)));
    if (!r->resolutionNames || !r->frequencyNames || !r->resolutions || !r->frequencies) return;
    backendState(r).frequencyCapacity = modeCount;

    DEVMODEW mode;
    for (u32 i = 0; i < modeCount && readDisplayMode(nullptr, i, &mode); ++i) {
        bool listed = false;
        for (u32 j = 0; j < r->resolutionCount && !listed; ++j) {
            listed = r->resolutions[j].width == mode.dmPelsWidth && r->resolutions[j].height == mode.dmPelsHeight;
        }
        if (!listed) r->resolutions[r->resolutionCount++] = {mode.dmPelsWidth, mode.dmPelsHeight};
    }
    for (u32 i = 0; i < r->resolutionCount; ++i) {
        r->resolutionNames[i] = formatName("%d x %d", r->resolutions[i].width, r->resolutions[i].height);
    }
}

// The size of the resolution selected by `index`; false when the list has no such entry.
static bool resolutionAt(Renderer* r, u32 index, RendererResolution* size) {
    if (!r->resolutions || index >= r->resolutionCount) return false;
    *size = r->resolutions[index];
    return true;
}

extern "C" void getAvailableRendererFrequenciesForResolution(Renderer* r) {
    releaseFrequencyNames(r);
    RendererResolution size;
    if (!r->frequencies || !r->frequencyNames || !resolutionAt(r, r->resolutionIndex, &size)) return;
    const u32 room = backendState(r).frequencyCapacity;
    DEVMODEW mode;
    for (u32 i = 0; readDisplayMode(nullptr, i, &mode); ++i) {
        if (mode.dmPelsWidth != size.width || mode.dmPelsHeight != size.height) continue;
        bool listed = false;
        for (u32 j = 0; j < r->frequencyCount && !listed; ++j) listed = r->frequencies[j] == mode.dmDisplayFrequency;
        if (!listed && r->frequencyCount < room) r->frequencies[r->frequencyCount++] = mode.dmDisplayFrequency;
    }
    for (u32 i = 0; i < r->frequencyCount; ++i) r->frequencyNames[i] = formatName("%d", r->frequencies[i], 0);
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
    findMonitorDisplayDevice(r, &device);
    DEVMODEW mode;
    readCurrentDisplayMode(device.DeviceName[0] ? device.DeviceName : nullptr, &mode);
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
