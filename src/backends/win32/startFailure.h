#pragma once
// Why a backend could not start, for a player's report: one line to the debugger
// output and to stderr, where the program's own start-up report goes. The
// player's message box is the program's (or the backend's own, when its window
// could not be made).

// Writes "<backend> could not start: <reason>" and a line feed.
void reportStartFailure(const char* backend, const char* reason);
