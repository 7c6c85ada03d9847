/*
 * Hands one text to the debugger, then to stderr, flushed so that nothing waits in a buffer.
 */
#include "engine/core/reportText.h"

#include <stdio.h>

#include <windows.h>

void writeReportText(const char* text) {
    OutputDebugStringA(text);
    fputs(text, stderr);
    fflush(stderr);
}
