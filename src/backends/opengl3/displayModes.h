#pragma once
// Display devices and their modes. A null device means display device 0, the
// first that EnumDisplayDevicesW reports; the resolution and frequency lists
// always describe it.
#include "backends/opengl3/backendState.h"

// A zeroed DEVMODEW of the size this backend was built with.
void emptyDisplayMode(DEVMODEW* mode);

// Mode `index` (0, 1, ...) of the device, or its current mode for
// ENUM_CURRENT_SETTINGS; false when the device has no such mode.
bool readDisplayMode(const wchar_t* device, DWORD index, DEVMODEW* mode);
bool readCurrentDisplayMode(const wchar_t* device, DEVMODEW* mode);

// Same width, height, bits per pixel and frequency.
bool sameDisplayMode(const DEVMODEW& a, const DEVMODEW& b);

// Switches the whole display (CDS_FULLSCREEN) to the mode's four fields.
bool switchDisplayMode(DEVMODEW* mode);

// The display device behind the selected monitor, or the last device
// enumerated when none matches.
void findMonitorDisplayDevice(Renderer* r, DISPLAY_DEVICEW* device);

// The last index of `resolutions` equal to the size, or `fallback`.
u32 lastResolutionIndexOf(Renderer* r, u32 width, u32 height, u32 fallback);
// The last (or first) index of `frequencies` equal to the frequency, or `fallback`.
u32 lastFrequencyIndexOf(Renderer* r, u32 frequency, u32 fallback);
u32 firstFrequencyIndexOf(Renderer* r, u32 frequency, u32 fallback);

// EnumDisplayMonitors callbacks with the Renderer as user value: the first counts
// the monitors, the second stores their descriptions at `monitorIndex`.
BOOL CALLBACK countMonitorsProc(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM user);
BOOL CALLBACK enumMonitorInfoProc(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM user);
