#pragma once
// The initialisation log (initLog.cpp).
#include <stdio.h>
#include <windows.h>

// "log.txt" in the current directory; a log that cannot be created stays
// closed and every write to it is skipped.
struct InitLog {
    FILE* file;
};
void openInitLog(InitLog& log);
// "T..." and a line feed before a step.
void logStep(InitLog& log, const char* step);
// "initRenderer" + T + " Failed" without a line feed, then the log is closed;
// false, for the failed start to return. The same line goes to the debugger
// output and stderr, where a player's report can take it from.
bool logStepFailed(InitLog& log, const char* step);
// Logs the step, makes the call and, when it fails, writes the failure line as
// logStepFailed does; true when the call succeeded.
template <typename Call>
bool runLoggedStep(InitLog& log, const char* step, Call call) {
    logStep(log, step);
    return SUCCEEDED(call()) || logStepFailed(log, step);
}
// How that report names this backend.
static const char BACKEND_NAME[] = "Direct3D 12";
// A line of its own, then the log is closed.
void logLastLine(InitLog& log, const char* line);
