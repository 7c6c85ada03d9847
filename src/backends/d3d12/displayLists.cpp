// The monitor list, the display device of the selected monitor, and that
// device's resolution and refresh-rate lists.
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

#include "backends/d3d12/backendState.h"

static const u32 MONITOR_NAME_CAPACITY = 33;

BOOL CALLBACK countMonitorsProc(HMONITOR, HDC, RECT*, LPARAM renderer) {
    ++reinterpret_cast<Renderer*>(renderer)->monitorCount;
    return TRUE;
}

BOOL CALLBACK monitorEnumProc(HMONITOR monitor, HDC, RECT*, LPARAM renderer) {
    Renderer* r = reinterpret_cast<Renderer*>(renderer);
    D3D12RendererState& state = backendState(r);
    // Monitors that appear between the count and this pass find no room.
    if (r->monitorIndex >= r->monitorCount) return TRUE;
    MONITORINFOEXW& info = state.monitorInfos[r->monitorIndex];
    info.cbSize = sizeof(MONITORINFOEXW);
    GetMonitorInfoW(monitor, &info);
    ++r->monitorIndex;
    return TRUE;
}

static void freeNames(char** names, u32 count) {
    if (!names) return;
    for (u32 i = 0; i < count; ++i) free(names[i]);
    free(names);
}

static char* formatName(const char* format, int a, int b) {
    const int length = snprintf(nullptr, 0, format, a, b);
    if (length < 0) return nullptr;
    char* name = static_cast<char*>(malloc(size_t(length) + 1));
    if (name) snprintf(name, size_t(length) + 1, format, a, b);
    return name;
}

void listMonitors(Renderer* r) {
    D3D12RendererState& state = backendState(r);
    freeNames(r->monitorNames, r->monitorCount);
    r->monitorNames = nullptr;
    r->monitorCount = 0;
    EnumDisplayMonitors(nullptr, nullptr, countMonitorsProc, reinterpret_cast<LPARAM>(r));
    free(state.monitorInfos);
    state.monitorInfos = static_cast<MONITORINFOEXW*>(calloc(r->monitorCount ? r->monitorCount : 1,
                                                             sizeof(MONITORINFOEXW)));
    r->monitorIndex = 0;
    if (!state.monitorInfos) {
        r->monitorCount = 0;
        return;
    }
    EnumDisplayMonitors(nullptr, nullptr, monitorEnumProc, reinterpret_cast<LPARAM>(r));
    // Only the monitors that were described keep their place.
    if (r->monitorIndex < r->monitorCount) r->monitorCount = r->monitorIndex;

    r->monitorNames = static_cast<char**>(calloc(r->monitorCount ? r->monitorCount : 1, sizeof(char*)));
    for (u32 i = 0; r->monitorNames && i < r->monitorCount; ++i) {
        r->monitorNames[i] = static_cast<char*>(malloc(MONITOR_NAME_CAPACITY));
        if (r->monitorNames[i]) snprintf(r->monitorNames[i], MONITOR_NAME_CAPACITY, "%u", i + 1);
    }
    if (r->monitorIndex >= r->monitorCount) r->monitorIndex = 0;
}

void getSelectedDisplayDevice(Renderer* r, DISPLAY_DEVICEW* out) {
    const D3D12RendererState& state = backendState(r);
    *out = {};
    out->cb = sizeof(DISPLAY_DEVICEW);
    if (!state.monitorInfos || r->monitorIndex >= r->monitorCount) return;
    const wchar_t* wanted = state.monitorInfos[r->monitorIndex].szDevice;
    for (DWORD i = 0; EnumDisplayDevicesW(nullptr, i, out, EDD_GET_DEVICE_INTERFACE_NAME); ++i) {
        if (wcscmp(out->DeviceName, wanted) == 0) return;
    }
}

// The device's name for the mode queries; null (the primary display) when none was found.
static const wchar_t* modeDeviceName(const DISPLAY_DEVICEW& device) {
    return device.DeviceName[0] ? device.DeviceName : nullptr;
}

static u32 countDisplayModes(const wchar_t* device) {
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    u32 count = 0;
    while (EnumDisplaySettingsW(device, count, &mode)) ++count;
    return count;
}

static void freeModeLists(Renderer* r) {
    freeNames(r->resolutionNames, r->resolutionCount);
    freeNames(r->frequencyNames, r->frequencyCount);
    free(r->resolutions);
    free(r->frequencies);
    r->resolutionNames = nullptr;
    r->frequencyNames = nullptr;
    r->resolutions = nullptr;
    r->frequencies = nullptr;
    r->resolutionCount = 0;
    r->frequencyCount = 0;
    backendState(r).frequencyCapacity = 0;
}

void freeDisplayLists(Renderer* r) {
    freeModeLists(r);
    freeNames(r->monitorNames, r->monitorCount);
    r->monitorNames = nullptr;
    r->monitorCount = 0;
    D3D12RendererState& state = backendState(r);
    free(state.monitorInfos);
    state.monitorInfos = nullptr;
}

extern "C" void getAvailableRendererResolutions(Renderer* r) {
    freeModeLists(r);
    DISPLAY_DEVICEW device;
    getSelectedDisplayDevice(r, &device);
    const wchar_t* deviceName = modeDeviceName(device);
    const u32 modeCount = countDisplayModes(deviceName);
    if (modeCount == 0) return;
    // Room for every mode: the frequencies of one size never outnumber them.
    r->resolutionNames = static_cast<char**>(calloc(modeCount, sizeof(char*)));
    r->frequencyNames = static_cast<char**>(calloc(modeCount, sizeof(char*)));
    r->resolutions = static_cast<RendererResolution*>(calloc(modeCount, sizeof(RendererResolution)));
    r->frequencies = static_cast<u32*>(calloc(modeCount, sizeof(u32)));
    if (!r->resolutionNames || !r->frequencyNames || !r->resolutions || !r->frequencies) {
        freeModeLists(r);
        return;
    }
    backendState(r).frequencyCapacity = modeCount;

    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    for (u32 i = 0; i < modeCount && EnumDisplaySettingsW(deviceName, i, &mode); ++i) {
        bool listed = false;
        for (u32 j = 0; j < r->resolutionCount && !listed; ++j) {
            listed = r->resolutions[j].width == mode.dmPelsWidth && r->resolutions[j].height == mode.dmPelsHeight;
        }
        if (!listed) r->resolutions[r->resolutionCount++] = {mode.dmPelsWidth, mode.dmPelsHeight};
    }
    for (u32 i = 0; i < r->resolutionCount; ++i) {
        r->resolutionNames[i] = formatName("%d x %d", int(r->resolutions[i].width), int(r->resolutions[i].height));
    }
}

extern "C" void getAvailableRendererFrequenciesForResolution(Renderer* r) {
    for (u32 i = 0; r->frequencyNames && i < r->frequencyCount; ++i) free(r->frequencyNames[i]);
    r->frequencyCount = 0;
    // With no resolution selected there is nothing to list.
    if (!r->resolutions || !r->frequencies || !r->frequencyNames || r->resolutionIndex >= r->resolutionCount) return;
    const RendererResolution size = r->resolutions[r->resolutionIndex];

    DISPLAY_DEVICEW device;
    getSelectedDisplayDevice(r, &device);
    const wchar_t* deviceName = modeDeviceName(device);
    // The arrays have the room the resolution list made; modes added since find none.
    const u32 room = backendState(r).frequencyCapacity;
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    for (u32 i = 0; EnumDisplaySettingsW(deviceName, i, &mode); ++i) {
        if (mode.dmPelsWidth != size.width || mode.dmPelsHeight != size.height) continue;
        bool listed = false;
        for (u32 j = 0; j < r->frequencyCount && !listed; ++j) listed = r->frequencies[j] == mode.dmDisplayFrequency;
        if (!listed && r->frequencyCount < room) r->frequencies[r->frequencyCount++] = mode.dmDisplayFrequency;
    }
    for (u32 i = 0; i < r->frequencyCount; ++i) r->frequencyNames[i] = formatName("%d", int(r->frequencies[i]), 0);
}
