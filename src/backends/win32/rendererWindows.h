#pragma once
// Registering the window class, creating the first window and re-creating it
// after a screen-mode change. Which procedure, styles and position a window gets
// is the backend's choice.
#include "engine/render/rendererWindow.h"
#include "engine/render/windowCaption.h"

// Fills the record's class "TovricWindowClass" with the procedure and registers
// it; shows the registration failure and returns false when that fails.
bool registerRendererWindowClass(RendererWindow* window, WNDPROC procedure);

// The caption: the title, two blanks and the backend's suffix, as UTF-16. A
// title too long for the caption's 128 bytes is cut at a whole character.
void formatWideWindowCaption(wchar_t (&out)[WINDOW_CAPTION_CAPACITY], const char* title, const char* suffix);

// Creates the window with the record as creation parameter, then keeps its
// handle and device context and shows it. Shows the creation failure and returns
// false when no window was made.
bool openRendererWindow(RendererWindow* window, DWORD extendedStyle, DWORD style, const wchar_t* caption, int x,
                        int y, int width, int height);

// Keeps a new window's handle and device context in the record and shows it.
void showCreatedWindow(RendererWindow* window, HWND hwnd);

// Destroys the window and makes a new one from `windowRect` (the outer size) with
// the fixed title and no extended style; false, with `m_hwnd` null, when the new
// one cannot be made. Shows nothing.
bool recreateRendererWindow(RendererWindow* window, DWORD style, int x, int y);
