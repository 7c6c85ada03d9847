#pragma once
// The program's window (window.cpp).
#include "backends/d3d12/backendState.h"

// A windowed window's styles, at the start and when rendererToWindowed
// (screenModes.cpp) makes one again.
static const DWORD WINDOWED_STYLE = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
static const DWORD WINDOWED_EX_STYLE = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
// Registers the class, with the procedure given to registerWndProc, and opens
// the window; may change settings. Shows the message box and returns false when
// either fails.
bool createRendererWindow(RendererWindow* window, RendererSettings* settings, const char* title);
