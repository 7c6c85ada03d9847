#pragma once
// Display device 0's modes as the window system reports them: the sizes and
// frequencies the display lists are compared with, and the modes full-screen
// tests switch between (Windows only).
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

DEVMODEW currentDisplayMode();

// Each size of device 0's modes once, in the order the window system lists them.
std::vector<std::pair<DWORD, DWORD>> deviceZeroSizes();

// Each frequency of device 0's modes of that size once, in list order.
std::vector<DWORD> deviceZeroFrequencies(DWORD width, DWORD height);

// Another mode the display lists and takes: in the desktop's depth, the largest
// size below the desktop's (a Wine virtual desktop has them); else the desktop's
// size in another depth (the X display changes depths only). False when the
// display lists neither.
bool anotherDisplayMode(DEVMODEW* out);

bool sameSizeAndDepth(const DEVMODEW& a, const DEVMODEW& b);

// "width x height x bits per pixel".
std::string displayModeText(const DEVMODEW& mode);
