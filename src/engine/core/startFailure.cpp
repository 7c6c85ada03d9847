#include "engine/core/startFailure.h"

#include <windows.h>
#include <stdio.h>

#include "engine/core/reportText.h"
#include "engine/core/startupReport.h"

void reportStartFailure(const char* backend, const char* reason) {
    char line[1024];
    snprintf(line, sizeof(line), "%s could not start: %s\n", backend, reason);
    writeReportText(line);
}

// The message box says only that start-up failed; what failed and why goes to
// the debugger output and stderr, where a player's report can take it from.
void writeStartupReport() {
    char text[2304];
    const char* notes = startupReportText();
    if (notes[0]) {
        snprintf(text, sizeof(text), "%s:\n%s", START_FAILED_TEXT, notes);
    } else {
        snprintf(text, sizeof(text), "%s\n", START_FAILED_TEXT);
    }
    writeReportText(text);
}

void showStartFailedBox() { MessageBoxA(nullptr, START_FAILED_TEXT, ERROR_CAPTION, MB_ICONERROR); }

void showStartFailed() {
    writeStartupReport();
    showStartFailedBox();
}
