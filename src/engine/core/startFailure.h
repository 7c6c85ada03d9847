#pragma once
// A start that cannot go on: the player's box "Could not initialize the
// application" and, written before it, why, for a player's report (debugger
// output and stderr). A backend that fails writes its own reason line; program
// entry then writes the start-up report's notes and shows the box, unless the
// backend has shown its own box because its window could not be made: the notes
// go out all the same.

// The caption of every start-up error box.
static const char* const ERROR_CAPTION = "An error occurred";
// No backend could start, or the game's resources failed to load.
static const char* const START_FAILED_TEXT = "Could not initialize the application";

// Writes "<backend> could not start: <reason>" and a line feed.
void reportStartFailure(const char* backend, const char* reason);

// Writes START_FAILED_TEXT, with a colon and the start-up report's notes when
// there are any.
void writeStartupReport();
// Shows START_FAILED_TEXT in a box with the error caption; returns when the
// player has closed it.
void showStartFailedBox();
// The report, then the box.
void showStartFailed();
