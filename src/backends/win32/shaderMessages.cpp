#include "backends/win32/shaderMessages.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "engine/core/reportText.h"

void reportShaderMessage(const char* heading, const char* message, size_t size) {
    if (!message) size = 0;
    // A driver's log may count its terminating NUL.
    while (size > 0 && message[size - 1] == '\0') --size;
    const size_t headingLength = strlen(heading);
    const bool endsItsLine = size == 0 || message[size - 1] == '\n';
    // heading, ":\n", message, a line feed when it lacks one, NUL
    char* text = static_cast<char*>(malloc(headingLength + 2 + size + 2));
    if (!text) {
        fprintf(stderr, "%s:\n", heading);
        fflush(stderr);
        return;
    }
    char* end = text;
    memcpy(end, heading, headingLength);
    end += headingLength;
    *end++ = ':';
    *end++ = '\n';
    if (size > 0) memcpy(end, message, size);
    end += size;
    if (!endsItsLine) *end++ = '\n';
    *end = '\0';
    writeReportText(text);
    free(text);
}
