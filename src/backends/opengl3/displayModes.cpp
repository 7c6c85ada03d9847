/*
 * Reads, compares and switches display modes through the Win32 display functions, and looks up
 * modes and monitors for the renderer. Mode reads go through readDisplayMode, which turns a null
 * device into device 0 and prepares the DEVMODEW before the system fills it. The two monitor
 * callbacks share monitorCount and monitorIndex: the count has to be complete, and the monitors
 * array large enough for it, before the second enumeration stores anything.
 */
#include "backends/opengl3/displayModes.h"

#include <string.h>
#include <wchar.h>

void emptyDisplayMode(DEVMODEW* mode) {
    *mode = {};
    // Windows tells the structure's version by dmSize, so it has to be set before
    // EnumDisplaySettingsW is called.
    mode->dmSize = sizeof(DEVMODEW);
}

static void emptyDisplayDevice(DISPLAY_DEVICEW* device) {
    *device = {};
    device->cb = sizeof(DISPLAY_DEVICEW);
}

// Device 0's name; empty (the system's default device) when there is none.
static void deviceZeroName(wchar_t (&name)[32]) {
    DISPLAY_DEVICEW device;
    emptyDisplayDevice(&device);
    name[0] = 0;
    if (EnumDisplayDevicesW(nullptr, 0, &device, EDD_GET_DEVICE_INTERFACE_NAME)) {
        // The parameter is a reference to an array, so sizeof gives the whole 32 characters and
        // not the size of a pointer.
        memcpy(name, device.DeviceName, sizeof(name));
        name[31] = 0;
    }
}

bool readDisplayMode(const wchar_t* device, DWORD index, DEVMODEW* mode) {
    wchar_t zero[32];
    if (!device) {
        deviceZeroName(zero);
        if (zero[0]) device = zero;
    }
    emptyDisplayMode(mode);
    return EnumDisplaySettingsW(device, index, mode) != 0;
}

bool readCurrentDisplayMode(const wchar_t* device, DEVMODEW* mode) {
    return readDisplayMode(device, ENUM_CURRENT_SETTINGS, mode);
}

bool sameDisplayMode(const DEVMODEW& a, const DEVMODEW& b) {
    return a.dmPelsWidth == b.dmPelsWidth && a.dmPelsHeight == b.dmPelsHeight && a.dmBitsPerPel == b.dmBitsPerPel &&
           a.dmDisplayFrequency == b.dmDisplayFrequency;
}

bool switchDisplayMode(DEVMODEW* mode) {
    // ChangeDisplaySettingsW applies just the members flagged here, so this overwrites whatever
    // flags the caller's mode held.
    mode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    return ChangeDisplaySettingsW(mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

void findMonitorDisplayDevice(Renderer* r, DISPLAY_DEVICEW* device) {
    RendererInternal& state = backendState(r);
    // Without a valid selection the name is empty and matches no device, so the loop below runs on
    // to the last one.
    const wchar_t* monitorDevice =
        state.monitors && r->monitorIndex < r->monitorCount ? state.monitors[r->monitorIndex].szDevice : L"";
    DISPLAY_DEVICEW candidate;
    emptyDisplayDevice(device);
    for (DWORD i = 0;; ++i) {
        emptyDisplayDevice(&candidate);
        // The end of the enumeration leaves the last device copied, or a zeroed one with its size
        // set when there was none.
        if (!EnumDisplayDevicesW(nullptr, i, &candidate, EDD_GET_DEVICE_INTERFACE_NAME)) return;
        *device = candidate;
        if (wcscmp(candidate.DeviceName, monitorDevice) == 0) return;
    }
}

u32 lastResolutionIndexOf(Renderer* r, u32 width, u32 height, u32 fallback) {
    // The scan goes on past a match: with equal entries at 2 and 5 the result is 5.
    u32 found = fallback;
    for (u32 i = 0; i < r->resolutionCount; ++i) {
        if (r->resolutions[i].width == width && r->resolutions[i].height == height) found = i;
    }
    return found;
}

u32 lastFrequencyIndexOf(Renderer* r, u32 frequency, u32 fallback) {
    u32 found = fallback;
    for (u32 i = 0; i < r->frequencyCount; ++i) {
        if (r->frequencies[i] == frequency) found = i;
    }
    return found;
}

u32 firstFrequencyIndexOf(Renderer* r, u32 frequency, u32 fallback) {
    for (u32 i = 0; i < r->frequencyCount; ++i) {
        if (r->frequencies[i] == frequency) return i;
    }
    return fallback;
}

BOOL CALLBACK countMonitorsProc(HMONITOR, HDC, LPRECT, LPARAM user) {
    ++reinterpret_cast<Renderer*>(user)->monitorCount;
    return TRUE;
}

BOOL CALLBACK enumMonitorInfoProc(HMONITOR monitor, HDC, LPRECT, LPARAM user) {
    Renderer* r = reinterpret_cast<Renderer*>(user);
    // A monitor that appeared after the count has no room in the list.
    if (r->monitorIndex >= r->monitorCount) return TRUE;
    MONITORINFOEXW& info = backendState(r).monitors[r->monitorIndex];
    info = {};
    info.cbSize = sizeof(MONITORINFOEXW);
    GetMonitorInfoW(monitor, &info);
    ++r->monitorIndex;
    return TRUE;
}
