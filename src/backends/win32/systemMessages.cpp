/*
 * Wraps MessageBoxA, which holds up the calling thread until the player closes the box.
 */
#include "backends/win32/systemMessages.h"

#include <windows.h>

#include "engine/render/windowTexts.h"

void showWindowError(const char* text) { MessageBoxA(nullptr, text, ERROR_CAPTION, MB_ICONERROR); }

void showDisplayModeFailed() { MessageBoxA(nullptr, DISPLAY_MODE_FAILED_TEXT, nullptr, MB_OK); }
