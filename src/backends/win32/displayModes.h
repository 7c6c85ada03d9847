#pragma once
// Display devices and their modes. A null device means display device 0, the
// first that EnumDisplayDevicesW reports.
#include <windows.h>

#include "engine/render/renderer.h"
#include "engine/render/rendererWindow.h"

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

// At cleanup, a FULLSCREEN renderer gives the display back its mode from the
// registry and shows the cursor again; other screen modes changed neither.
void leaveFullScreenAtCleanup(const Renderer* r);

// The display device behind the selected monitor of the list, or the last
// device enumerated when none matches.
void findMonitorDisplayDevice(const Renderer* r, const MONITORINFOEXW* monitors, DISPLAY_DEVICEW* device);

// The device's name for readDisplayMode: null (device 0) when it has none.
const wchar_t* displayDeviceName(const DISPLAY_DEVICEW& device);

// The last index of `resolutions` equal to the size, or `fallback`.
u32 lastResolutionIndexOf(Renderer* r, u32 width, u32 height, u32 fallback);
// What a full-screen start compares when it looks for the window's mode among
// the device's: the size alone, or the size, bits per pixel and frequency.
enum StartModeMatch : u32 { MATCH_SIZE, MATCH_SIZE_DEPTH_AND_FREQUENCY };

// In a full-screen start, selects in the resolution list the window's size, when
// the selected monitor's display device has a mode that matches the window;
// otherwise the selection stays. The caller has built the list.
void selectStartResolution(Renderer* r, const MONITORINFOEXW* monitors, const RendererWindow& window,
                           StartModeMatch match);

// The last (or first) index of `frequencies` equal to the frequency, or `fallback`.
u32 lastFrequencyIndexOf(Renderer* r, u32 frequency, u32 fallback);
u32 firstFrequencyIndexOf(Renderer* r, u32 frequency, u32 fallback);

// Fills the Renderer's monitor list (count, names "1", "2", ..., index 0) and
// returns one description per monitor in enumeration order, replacing `previous`
// and the old names (freed). Null, with no monitors, when memory runs out.
MONITORINFOEXW* listMonitors(Renderer* r, MONITORINFOEXW* previous);

// Rebuilds the Renderer's resolution list from the device's modes (each size
// once, in the driver's order) and empties the frequency list, whose arrays get
// room for every mode: `frequencyCapacity` says how much.
void listResolutions(Renderer* r, const wchar_t* device, u32* frequencyCapacity);

// Rebuilds the frequency list for the selected resolution from the device's modes.
void listFrequencies(Renderer* r, const wchar_t* device, u32 frequencyCapacity);

// Frees the Renderer's resolution, frequency and monitor lists with their names.
void releaseDisplayLists(Renderer* r);
