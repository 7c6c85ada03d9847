#pragma once
// The names and texts of the program's window that the engine and the backends
// show or look for, each in one place. The caption of the start-up error boxes
// and the text of a failed start are the start failure's.
#include "engine/core/startFailure.h"

// The class every backend registers its window under.
static const wchar_t* const WINDOW_CLASS_NAME = L"TovricWindowClass";
// The title of a window made again after a screen-mode change.
static const wchar_t* const RECREATED_WINDOW_TITLE = L"Corvath Tovric & Yarlen";

static const char* const CLASS_REGISTRATION_FAILED_TEXT =
    "Unable to create the Window: Could not register the window class";
static const char* const WINDOW_CREATION_FAILED_TEXT = "Unable to create the Window";
// Shown with the system's default caption.
static const char* const DISPLAY_MODE_FAILED_TEXT = "Display mode failed";
