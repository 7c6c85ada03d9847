// Any bytes given to the DDS reader come back as pixels or as a failure.
#include <stdio.h>

#include "engine/image/ddsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    FILE* file = fmemopen(const_cast<u8*>(data), size, "rb");
    if (!file) return 0;
    DdsImage image;
    if (readDDS(file, &image)) delete[] image.data;
    fclose(file);
    return 0;
}
