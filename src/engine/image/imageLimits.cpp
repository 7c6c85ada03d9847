/*
 * Takes the end position as the length, which is stored only once the rewind has worked.
 */
#include "engine/image/imageLimits.h"

bool measureStream(FILE* file, u64* length) {
    if (fseek(file, 0, SEEK_END) != 0) {
        return false;
    }
    long end = ftell(file);
    if (end < 0 || fseek(file, 0, SEEK_SET) != 0) {
        return false;
    }
    *length = u64(end);
    return true;
}

