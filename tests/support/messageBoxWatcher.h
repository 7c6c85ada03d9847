#pragma once
// Message boxes, which would otherwise wait for a click for ever on the virtual
// display: a watcher that closes this process's boxes and remembers their
// captions and texts, and the step it takes for one box, for a program that
// reads another process's boxes (Windows only).
#include <windows.h>

#include <string>
#include <vector>

struct ClosedMessageBox {
    std::string caption;
    std::string text;
};

// Starts the watcher on its first call; later calls do nothing.
void watchForMessageBoxes();

// Message boxes of this process closed by the watcher since the last call, with
// their texts joined by "|".
std::string takeClosedMessageBoxes();

// The same boxes, each with its caption, in the order they were closed.
std::vector<ClosedMessageBox> takeClosedMessageBoxList();

// When `window` is a message box of process `process` that is shown and set up,
// reads its caption and text into `closed`, presses its OK and returns true.
bool closeMessageBoxOf(HWND window, DWORD process, ClosedMessageBox* closed);
