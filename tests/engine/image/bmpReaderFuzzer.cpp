// Any bytes given to the BMP reader, as a file the game opens by path, come back
// as pixels or as a failure.
#include "engine/image/bmpReader.h"
#include "imageFixtures.h"
#include "support/fuzzSeeds.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    addFuzzSeeds(argc, argv, "bmpReaderFuzzer", bmpSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    u16 width, height;
    delete[] loadBMP(writeFuzzInput("bmpReaderFuzzer", data, size), &width, &height);
    return 0;
}
