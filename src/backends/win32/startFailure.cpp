#include "backends/win32/startFailure.h"

#include <windows.h>
#include <stdio.h>

void reportStartFailure(const char* backend, const char* reason) {
    char line[1024];
    snprintf(line, sizeof(line), "%s could not start: %s\n", backend, reason);
    OutputDebugStringA(line);
    fputs(line, stderr);
    fflush(stderr);
}
