#pragma once
// The message boxes a backend shows, with no owner window.

// A start-up failure: the text under the caption "An error occurred" with the error icon.
void showWindowError(const char* text);

// "Display mode failed" with the system's default caption.
void showDisplayModeFailed();
