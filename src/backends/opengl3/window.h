#pragma once
// The backend's window: class registration, creation for a screen mode, the
// window procedure in front of the program's, and re-creation on a mode change.
#include "backends/opengl3/backendState.h"
#include "backends/win32/rendererWindows.h"
#include "backends/win32/systemMessages.h"

struct WindowStyle {
    DWORD style;
    DWORD extendedStyle;
};

WindowStyle windowStyleOf(u32 screenMode);

// Registers the class and creates the first window for the settings (which may
// change: borderless takes the desktop size, a failed full-screen switch becomes
// windowed). Shows the start-up failure messages; false when no window was made.
bool createRendererWindow(RendererWindow* window, RendererSettings* settings, const char* title);

LRESULT CALLBACK backendWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
