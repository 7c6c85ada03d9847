#pragma once
// The display modes full-screen tests switch between, as the window system
// reports them for display device 0 (Windows only).
#include <windows.h>

#include <string>

DEVMODEW currentDisplayMode();

// Another mode the display lists and takes: in the desktop's depth, the largest
// size below the desktop's (a Wine virtual desktop has them); else the desktop's
// size in another depth (the X display changes depths only). False when the
// display lists neither.
bool anotherDisplayMode(DEVMODEW* out);

bool sameSizeAndDepth(const DEVMODEW& a, const DEVMODEW& b);

// "width x height x bits per pixel".
std::string displayModeText(const DEVMODEW& mode);
