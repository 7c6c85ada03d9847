#pragma once
// Why start-up failed, for a player's report: the game notes each data file it
// cannot do without and cannot use, the loader each backend library it could not
// take; when the start fails, program entry writes the notes once to the debugger
// output and to stderr, beside the message box.
#include "engine/core/types.h"

enum FileFault : u32 {
    FILE_MISSING = 0,    // cannot be opened
    FILE_TOO_SHORT = 1,  // ends before its data does (an empty file among them)
    FILE_NOT_VALID = 2,  // read whole, but its contents cannot be used
};

// Adds the line "<path>: <fault>" to the report. Lines beyond the report's room
// are dropped whole.
void noteUnusableFile(const char* path, FileFault fault);

// Adds a line of its own, for a failure that no file explains.
void noteStartupProblem(const char* line);

// The notes so far, one line each, or an empty text.
const char* startupReportText();

// Forgets every note.
void clearStartupReport();
