/*
 * Asks Windows for monitors and display modes and turns the answers into the lists the Renderer
 * offers. listMonitors comes first, since its result decides which device findMonitorDisplayDevice
 * picks. listResolutions then collects the sizes and allocates the frequency arrays, which
 * listFrequencies fills for the resolution at resolutionIndex, so that index must be chosen in
 * between. The name, resolution and frequency arrays are heap blocks held by the Renderer, and
 * their counts must match them because freeing relies on the counts.
 */
#include "backends/win32/displayModes.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

// Windows reads dmSize to learn which version of the structure it is given, so it must be set
// before any query.
void emptyDisplayMode(DEVMODEW* mode) {
    *mode = {};
    mode->dmSize = sizeof(DEVMODEW);
}

static void emptyDisplayDevice(DISPLAY_DEVICEW* device) {
    *device = {};
    // EnumDisplayDevicesW fails unless cb holds the structure's size.
    device->cb = sizeof(DISPLAY_DEVICEW);
}

// Device 0's name; empty (the system's default device) when there is none.
static void deviceZeroName(wchar_t (&name)[32]) {
    DISPLAY_DEVICEW device;
    emptyDisplayDevice(&device);
    name[0] = 0;
    if (EnumDisplayDevicesW(nullptr, 0, &device, EDD_GET_DEVICE_INTERFACE_NAME)) {
        // The parameter is a reference to an array, so sizeof gives the full 32 characters and not
        // a pointer's size.
        memcpy(name, device.DeviceName, sizeof(name));
        name[31] = 0;
    }
}

// False marks the end of a device's modes: callers count the index up from 0 until they get it. A
// null device means device 0.
bool readDisplayMode(const wchar_t* device, DWORD index, DEVMODEW* mode) {
    // Declared outside the branch because device may point into it until the query below.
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

// Compares the same four members that switchDisplayMode applies; position and orientation do not
// count.
bool sameDisplayMode(const DEVMODEW& a, const DEVMODEW& b) {
    return a.dmPelsWidth == b.dmPelsWidth && a.dmPelsHeight == b.dmPelsHeight && a.dmBitsPerPel == b.dmBitsPerPel &&
           a.dmDisplayFrequency == b.dmDisplayFrequency;
}

// dmFields is overwritten so that Windows takes just these four members from the mode.
// CDS_FULLSCREEN makes the change temporary, leaving the user's stored settings alone. A reply
// that asks for a restart counts as failure.
bool switchDisplayMode(DEVMODEW* mode) {
    mode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    return ChangeDisplaySettingsW(mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

void leaveFullScreenAtCleanup(const Renderer* r) {
    if (r->screenMode != FULLSCREEN) return;
    // A null mode brings back the display settings stored in the registry.
    ChangeDisplaySettingsW(nullptr, 0);
    // ShowCursor moves a counter up by one instead of setting a state, so this belongs once to
    // each full-screen period.
    ShowCursor(TRUE);
}

// Each candidate is copied out before its name is compared. Without a match the result is
// therefore the last device listed, and it stays empty only when Windows lists none.
void findMonitorDisplayDevice(const Renderer* r, const MONITORINFOEXW* monitors, DISPLAY_DEVICEW* device) {
    const wchar_t* monitorDevice = monitors && r->monitorIndex < r->monitorCount ? monitors[r->monitorIndex].szDevice : L"";
    DISPLAY_DEVICEW candidate;
    emptyDisplayDevice(device);
    for (DWORD i = 0;; ++i) {
        emptyDisplayDevice(&candidate);
        if (!EnumDisplayDevicesW(nullptr, i, &candidate, EDD_GET_DEVICE_INTERFACE_NAME)) return;
        *device = candidate;
        if (wcscmp(candidate.DeviceName, monitorDevice) == 0) return;
    }
}

// The pointer leads into the given structure, which must outlive it. Null stands for an empty name
// and makes readDisplayMode use device 0.
const wchar_t* displayDeviceName(const DISPLAY_DEVICEW& device) {
    return device.DeviceName[0] ? device.DeviceName : nullptr;
}

// Runs to the end so that the last match wins; an empty list or an unknown size gives the
// fallback.
u32 lastResolutionIndexOf(Renderer* r, u32 width, u32 height, u32 fallback) {
    u32 found = fallback;
    for (u32 i = 0; i < r->resolutionCount; ++i) {
        if (r->resolutions[i].width == width && r->resolutions[i].height == height) found = i;
    }
    return found;
}

// MATCH_SIZE accepts a mode of any depth and frequency. Otherwise a 1920 x 1080 mode at 144 Hz is
// refused for a window recorded at 60 Hz.
static bool matchesWindow(const DEVMODEW& mode, u32 width, u32 height, const RendererWindow& window,
                          StartModeMatch match) {
    if (mode.dmPelsWidth != width || mode.dmPelsHeight != height) return false;
    return match == MATCH_SIZE ||
           (mode.dmBitsPerPel == window.bitsPerPixel && mode.dmDisplayFrequency == window.frequency);
}

// The modes only decide whether the window's size is acceptable; the index is then looked up by
// size in the resolution list. With no matching mode, resolutionIndex keeps its value.
void selectStartResolution(Renderer* r, const MONITORINFOEXW* monitors, const RendererWindow& window,
                           StartModeMatch match) {
    DISPLAY_DEVICEW device;
    findMonitorDisplayDevice(r, monitors, &device);
    const wchar_t* deviceName = displayDeviceName(device);
    const u32 width = u32(window.windowRect.right - window.windowRect.left);
    const u32 height = u32(window.windowRect.bottom - window.windowRect.top);
    DEVMODEW mode;
    for (u32 i = 0; readDisplayMode(deviceName, i, &mode); ++i) {
        if (matchesWindow(mode, width, height, window, match)) {
            r->resolutionIndex = lastResolutionIndexOf(r, width, height, r->resolutionIndex);
            return;
        }
    }
}

// The last match wins. On the lists listFrequencies builds, which hold no duplicates,
// firstFrequencyIndexOf gives the same answer.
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

// Frees the strings but not the array, and leaves the old pointers in it, so callers must drop the
// array or reset its count. Names whose allocation failed are null, which free accepts.
static void freeNames(char** names, u32 count) {
    if (!names) return;
    for (u32 i = 0; i < count; ++i) free(names[i]);
}

namespace {

// Room for any u32 in decimal, at most ten digits and the terminator.
const u32 MONITOR_NAME_CAPACITY = 33;

// Travels through EnumDisplayMonitors as its user value: the first pass raises capacity, the
// second fills infos up to it.
struct MonitorList {
    MONITORINFOEXW* infos;
    u32 capacity;
    u32 count;
};

BOOL CALLBACK countMonitorsProc(HMONITOR, HDC, LPRECT, LPARAM user) {
    ++reinterpret_cast<MonitorList*>(user)->capacity;
    return TRUE;
}

BOOL CALLBACK describeMonitorProc(HMONITOR monitor, HDC, LPRECT, LPARAM user) {
    MonitorList* list = reinterpret_cast<MonitorList*>(user);
    // A monitor that appeared after the count has no room in the list.
    if (list->count >= list->capacity) return TRUE;
    MONITORINFOEXW& info = list->infos[list->count];
    info = {};
    // The size of the extended structure makes GetMonitorInfoW fill in szDevice too, the name
    // findMonitorDisplayDevice compares.
    info.cbSize = sizeof(MONITORINFOEXW);
    GetMonitorInfoW(monitor, &info);
    ++list->count;
    return TRUE;
}

} // namespace

// Takes over the previous block and frees it; the new block belongs to the caller, who hands it
// back on the next call. The selection returns to monitor 0. Null means the allocation failed, and
// the monitor count is then 0.
MONITORINFOEXW* listMonitors(Renderer* r, MONITORINFOEXW* previous) {
    free(previous);
    // Must run while monitorCount still describes the old names.
    freeNames(r->monitorNames, r->monitorCount);
    free(r->monitorNames);
    r->monitorNames = nullptr;
    MonitorList list = {nullptr, 0, 0};
    EnumDisplayMonitors(nullptr, nullptr, countMonitorsProc, reinterpret_cast<LPARAM>(&list));
    // At least one element is requested, so a null result means failure and not an absence of
    // monitors.
    list.infos = static_cast<MONITORINFOEXW*>(calloc(list.capacity ? list.capacity : 1, sizeof(MONITORINFOEXW)));
    r->monitorCount = 0;
    r->monitorIndex = 0;
    if (!list.infos) return nullptr;
    // Only monitors that were described keep their place in the list.
    EnumDisplayMonitors(nullptr, nullptr, describeMonitorProc, reinterpret_cast<LPARAM>(&list));
    r->monitorCount = list.count;

    r->monitorNames = static_cast<char**>(calloc(r->monitorCount ? r->monitorCount : 1, sizeof(char*)));
    // Names are the numbers from 1 up. The test of the array keeps a failed allocation from being
    // indexed, while the monitors stay listed without names.
    for (u32 i = 0; r->monitorNames && i < r->monitorCount; ++i) {
        r->monitorNames[i] = static_cast<char*>(malloc(MONITOR_NAME_CAPACITY));
        if (r->monitorNames[i]) snprintf(r->monitorNames[i], MONITOR_NAME_CAPACITY, "%u", i + 1);
    }
    return list.infos;
}

// The first snprintf only measures: "1920 x 1080" has 11 characters, so 12 bytes are allocated. A
// format with one %d ignores the second number. The caller owns the result, which is null when
// memory runs out.
static char* formatName(const char* format, u32 a, u32 b) {
    const int length = snprintf(nullptr, 0, format, int(a), int(b));
    char* name = static_cast<char*>(malloc(size_t(length) + 1));
    if (name) snprintf(name, size_t(length) + 1, format, int(a), int(b));
    return name;
}

// The first index that cannot be read equals the number of modes.
static u32 countDisplayModes(const wchar_t* device) {
    DEVMODEW mode;
    u32 count = 0;
    while (readDisplayMode(device, count, &mode)) ++count;
    return count;
}

// Names go first, since their arrays and counts are needed to reach them. Nulls and zero counts
// afterwards let it run again without freeing anything twice.
static void freeModeLists(Renderer* r) {
    freeNames(r->resolutionNames, r->resolutionCount);
    freeNames(r->frequencyNames, r->frequencyCount);
    free(r->resolutionNames);
    free(r->frequencyNames);
    free(r->resolutions);
    free(r->frequencies);
    r->resolutionNames = nullptr;
    r->frequencyNames = nullptr;
    r->resolutions = nullptr;
    r->frequencies = nullptr;
    r->resolutionCount = 0;
    r->frequencyCount = 0;
}

// The capacity reported is the number of modes, an upper bound for the distinct frequencies of any
// one size. It stays 0 when there are no modes or an array could not be allocated.
void listResolutions(Renderer* r, const wchar_t* device, u32* frequencyCapacity) {
    freeModeLists(r);
    *frequencyCapacity = 0;

    // The list has room for every mode; the frequency arrays are filled later.
    const u32 modeCount = countDisplayModes(device);
    if (modeCount == 0) return;
    r->resolutionNames = static_cast<char**>(calloc(modeCount, sizeof(char*)));
    r->frequencyNames = static_cast<char**>(calloc(modeCount, sizeof(char*)));
    r->resolutions = static_cast<RendererResolution*>(calloc(modeCount, sizeof(RendererResolution)));
    r->frequencies = static_cast<u32*>(calloc(modeCount, sizeof(u32)));
    // Arrays that were allocated stay in the Renderer with zero counts, and the next freeModeLists
    // releases them.
    if (!r->resolutionNames || !r->frequencyNames || !r->resolutions || !r->frequencies) return;
    *frequencyCapacity = modeCount;

    DEVMODEW mode;
    // The bound keeps writes inside the arrays if Windows reports more modes now than when they
    // were counted.
    for (u32 i = 0; i < modeCount && readDisplayMode(device, i, &mode); ++i) {
        bool listed = false;
        for (u32 j = 0; j < r->resolutionCount && !listed; ++j) {
            listed = r->resolutions[j].width == mode.dmPelsWidth && r->resolutions[j].height == mode.dmPelsHeight;
        }
        // One entry for each size: 1920 x 1080 at 60 and 144 Hz plus 1280 x 720 at 60 Hz give two
        // entries in arrays with room for three.
        if (!listed) r->resolutions[r->resolutionCount++] = {mode.dmPelsWidth, mode.dmPelsHeight};
    }
    for (u32 i = 0; i < r->resolutionCount; ++i) {
        r->resolutionNames[i] = formatName("%d x %d", r->resolutions[i].width, r->resolutions[i].height);
    }
}

void listFrequencies(Renderer* r, const wchar_t* device, u32 frequencyCapacity) {
    // The old count is needed to free the old names, so it is reset only afterwards. The arrays
    // themselves are kept and refilled.
    freeNames(r->frequencyNames, r->frequencyCount);
    r->frequencyCount = 0;
    // Without arrays or a valid selected resolution the frequency list is left empty.
    if (!r->frequencies || !r->frequencyNames || !r->resolutions || r->resolutionIndex >= r->resolutionCount) return;
    const RendererResolution size = r->resolutions[r->resolutionIndex];
    DEVMODEW mode;
    for (u32 i = 0; readDisplayMode(device, i, &mode); ++i) {
        if (mode.dmPelsWidth != size.width || mode.dmPelsHeight != size.height) continue;
        bool listed = false;
        for (u32 j = 0; j < r->frequencyCount && !listed; ++j) listed = r->frequencies[j] == mode.dmDisplayFrequency;
        // Frequencies beyond the capacity are dropped, as the arrays were sized by an earlier
        // count of the modes.
        if (!listed && r->frequencyCount < frequencyCapacity) {
            r->frequencies[r->frequencyCount++] = mode.dmDisplayFrequency;
        }
    }
    for (u32 i = 0; i < r->frequencyCount; ++i) r->frequencyNames[i] = formatName("%d", r->frequencies[i], 0);
}

// The block returned by listMonitors is not freed here, as it belongs to that function's caller. A
// second call finds nothing left to free.
void releaseDisplayLists(Renderer* r) {
    freeModeLists(r);
    freeNames(r->monitorNames, r->monitorCount);
    free(r->monitorNames);
    r->monitorNames = nullptr;
    r->monitorCount = 0;
}
