// Any bytes given to the DDS reader, as a file the game opens by path, come back
// as pixels or as a failure.
#include "engine/image/ddsReader.h"
#include "imageFixtures.h"
#include "support/fuzzSeeds.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    addFuzzSeeds(argc, argv, "ddsReaderFuzzer", ddsSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    u16 width, height, channels, pixelFormat;
    u32 mipCount;
    delete[] loadDDS(writeFuzzInput("ddsReaderFuzzer", data, size), &width, &height, &channels, &pixelFormat,
                     &mipCount);
    return 0;
}
