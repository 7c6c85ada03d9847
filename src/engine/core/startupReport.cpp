/*
 * Gathers start-up notes in one fixed static buffer that stays NUL-terminated. Both note functions
 * append through appendLine, and reportLength marks where the next line begins.
 */
#include "engine/core/startupReport.h"

#include <stdio.h>
#include <string.h>

namespace {

char report[2048];
size_t reportLength = 0;

const char* faultText(FileFault fault) {
    switch (fault) {
    case FILE_MISSING: return "missing";
    case FILE_TOO_SHORT: return "too short";
    default: return "not valid";
    }
}

// The parts as one line; lines beyond the report's room are dropped whole.
void appendLine(const char* first, const char* second, const char* third) {
    const size_t room = sizeof(report) - reportLength;
    const int written = snprintf(report + reportLength, room, "%s%s%s\n", first, second, third);
    // snprintf returns the length it wanted, without the NUL: with 10 bytes of room, 9 characters
    // fit and 10 do not.
    if (written > 0 && size_t(written) < room) {
        reportLength += size_t(written);
    } else {
        // A cut line already stands here, so the terminator goes back to the old end.
        report[reportLength] = 0;
    }
}

} // namespace

void noteUnusableFile(const char* path, FileFault fault) { appendLine(path ? path : "", ": ", faultText(fault)); }

void noteStartupProblem(const char* line) { appendLine(line ? line : "", "", ""); }

const char* startupReportText() { return report; }

void clearStartupReport() {
    reportLength = 0;
    report[0] = 0;
}
