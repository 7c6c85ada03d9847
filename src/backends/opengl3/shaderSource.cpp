/*
 * Builds the text of one shader stage in two steps: a search for the insertion offset, then a copy
 * with the define spliced in there, which the caller must free.
 */
#include "backends/opengl3/shaderSource.h"

#include <stdlib.h>
#include <string.h>

bool findStageDefinePoint(const char* source, size_t* point) {
    if (!source) return false;
    const char* hash = strchr(source, '#');
    if (!hash) return false;
    const char* lineFeed = strchr(hash + 1, '\n');
    if (!lineFeed) return false;
    *point = size_t(lineFeed + 1 - source);
    return true;
}

char* spliceStageDefine(const char* source, size_t point, const char* defineLine) {
    const size_t sourceLength = strlen(source);
    const size_t defineLength = strlen(defineLine);
    char* text = static_cast<char*>(malloc(sourceLength + defineLength + 1));
    if (!text) return nullptr;
    memcpy(text, source, point);
    memcpy(text + point, defineLine, defineLength);
    // The extra byte is the terminating zero. `point` must not exceed the source length, or this
    // count would wrap.
    memcpy(text + point + defineLength, source + point, sourceLength - point + 1);
    return text;
}
