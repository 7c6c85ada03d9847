#pragma once
// The program's window procedure, handed to the backend with registerWndProc.
// It finds the backend's RendererWindow through the window's user data, feeds
// the InputManager, starts and stops the main loop (`running`) and passes size
// changes on to the backend.
#include <windows.h>

// True while the system reports mouse-leave for the window; the wheel counts only then.
extern bool mouseTracked;

LRESULT CALLBACK wndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
