#pragma once
// A watcher that closes this process's message boxes, which would otherwise wait
// for a click for ever on the virtual display, and remembers their texts
// (Windows only).
#include <string>

// Starts the watcher on its first call; later calls do nothing.
void watchForMessageBoxes();

// Message boxes of this process closed by the watcher since the last call, with
// their texts joined by "|".
std::string takeClosedMessageBoxes();
