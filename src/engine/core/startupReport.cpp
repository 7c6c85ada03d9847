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

} // namespace

void noteUnusableFile(const char* path, FileFault fault) {
    const size_t room = sizeof(report) - reportLength;
    const int written = snprintf(report + reportLength, room, "%s: %s\n", path ? path : "", faultText(fault));
    if (written > 0 && size_t(written) < room) {
        reportLength += size_t(written);
    } else {
        report[reportLength] = 0;
    }
}

const char* startupReportText() { return report; }

void clearStartupReport() {
    reportLength = 0;
    report[0] = 0;
}
