/*
 * Builds the whole line in a fixed buffer, at most 1023 characters, before writing it.
 */
#include "backends/win32/startFailure.h"

#include <stdio.h>

#include "backends/win32/reportText.h"

void reportStartFailure(const char* backend, const char* reason) {
    char line[1024];
    snprintf(line, sizeof(line), "%s could not start: %s\n", backend, reason);
    writeReportText(line);
}
