#include "testDisplayModes.h"

DEVMODEW currentDisplayMode() {
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return mode;
}

bool anotherDisplayMode(DEVMODEW* out) {
    const DEVMODEW desktop = currentDisplayMode();
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    bool found = false;
    for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode); ++i) {
        if (mode.dmBitsPerPel == desktop.dmBitsPerPel && mode.dmPelsWidth < desktop.dmPelsWidth &&
            mode.dmPelsHeight < desktop.dmPelsHeight &&
            (!found || mode.dmPelsWidth * mode.dmPelsHeight > out->dmPelsWidth * out->dmPelsHeight)) {
            *out = mode;
            found = true;
        }
    }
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
