// Any bytes given to the BMP reader come back as pixels or as a failure.
#include <stdio.h>

#include "engine/image/bmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    FILE* file = fmemopen(const_cast<u8*>(data), size, "rb");
    if (!file) return 0;
    BmpPixels pixels;
    if (readBmpPixels(file, &pixels)) delete[] pixels.rows;
    fclose(file);
    return 0;
}
