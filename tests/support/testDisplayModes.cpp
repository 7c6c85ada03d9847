/*
 * Queries the Win32 display settings and works on the mode lists it gets back. The size and
 * frequency lists are both filtered from one enumeration of device 0, run afresh on each call, so
 * nothing is cached here. The search for another mode instead passes a null device name, meaning
 * the current display, and measures candidates against the desktop mode read the same way.
 */
#include "testDisplayModes.h"

#include <algorithm>

DEVMODEW currentDisplayMode() {
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return mode;
}

namespace {

// Device 0's modes, named by the device's own name as the window system reports it.
std::vector<DEVMODEW> deviceZeroModes() {
    DISPLAY_DEVICEW device = {};
    device.cb = sizeof(device);
    EnumDisplayDevicesW(nullptr, 0, &device, EDD_GET_DEVICE_INTERFACE_NAME);
    std::vector<DEVMODEW> modes;
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    // Indices count up from 0 until the call returns false past the last mode.
    for (DWORD i = 0; EnumDisplaySettingsW(device.DeviceName, i, &mode); ++i) modes.push_back(mode);
    return modes;
}

} // namespace

std::vector<std::pair<DWORD, DWORD>> deviceZeroSizes() {
    std::vector<std::pair<DWORD, DWORD>> sizes;
    for (const DEVMODEW& mode : deviceZeroModes()) {
        const std::pair<DWORD, DWORD> size(mode.dmPelsWidth, mode.dmPelsHeight);
        // Modes that differ only in depth or frequency repeat a size; the linear search drops
        // repeats and keeps list order.
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    }
    return sizes;
}

std::vector<DWORD> deviceZeroFrequencies(DWORD width, DWORD height) {
    std::vector<DWORD> frequencies;
    for (const DEVMODEW& mode : deviceZeroModes()) {
        if (mode.dmPelsWidth == width && mode.dmPelsHeight == height &&
            std::find(frequencies.begin(), frequencies.end(), mode.dmDisplayFrequency) == frequencies.end()) {
            frequencies.push_back(mode.dmDisplayFrequency);
        }
    }
    return frequencies;
}

bool anotherDisplayMode(DEVMODEW* out) {
    const DEVMODEW desktop = currentDisplayMode();
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    bool found = false;
    // Both sides must be smaller: for a 1920 x 1080 desktop, 1920 x 800 is passed over and 1280 x
    // 1024 replaces 1280 x 720. `found` is tested first, so `*out` is read only once written.
    for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode); ++i) {
        if (mode.dmBitsPerPel == desktop.dmBitsPerPel && mode.dmPelsWidth < desktop.dmPelsWidth &&
            mode.dmPelsHeight < desktop.dmPelsHeight &&
            (!found || mode.dmPelsWidth * mode.dmPelsHeight > out->dmPelsWidth * out->dmPelsHeight)) {
            *out = mode;
            found = true;
        }
    }
    // Runs only when no smaller size was found, and stops at the first match.
    for (DWORD i = 0; !found && EnumDisplaySettingsW(nullptr, i, &mode); ++i) {
        if (mode.dmPelsWidth == desktop.dmPelsWidth && mode.dmPelsHeight == desktop.dmPelsHeight &&
            mode.dmBitsPerPel != desktop.dmBitsPerPel) {
            *out = mode;
            found = true;
        }
    }
    return found;
}

bool sameSizeAndDepth(const DEVMODEW& a, const DEVMODEW& b) {
    return a.dmPelsWidth == b.dmPelsWidth && a.dmPelsHeight == b.dmPelsHeight && a.dmBitsPerPel == b.dmBitsPerPel;
}

std::string displayModeText(const DEVMODEW& mode) {
    return std::to_string(mode.dmPelsWidth) + " x " + std::to_string(mode.dmPelsHeight) + " x " +
           std::to_string(mode.dmBitsPerPel);
}
