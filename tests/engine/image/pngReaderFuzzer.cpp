// Any bytes given to the PNG reader, as a file the game opens by path, come back
// as pixels or as a failure.
// The input is taken as the chunks after the signature, and their CRCs are made
// right before decoding, so that the fuzzer reaches libpng's decoding instead of
// stopping at checksums.
#include <string.h>
#include <zlib.h>

#include <vector>

#include "engine/image/pngReader.h"
#include "imageFixtures.h"
#include "support/fuzzSeeds.h"

namespace {

const u8 signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

u32 readBigEndian32(const u8* bytes) {
    return (u32(bytes[0]) << 24) | (u32(bytes[1]) << 16) | (u32(bytes[2]) << 8) | u32(bytes[3]);
}

void fixChunkCrcs(std::vector<u8>& file) {
    size_t at = sizeof(signature);
    while (at + 12 <= file.size()) {
        u64 length = readBigEndian32(&file[at]);
        if (at + 12 + length > file.size()) break;
        u32 crc = u32(crc32(0, &file[at + 4], uInt(length + 4)));
        u8* field = &file[at + 8 + length];
        for (int i = 0; i < 4; ++i) field[i] = u8(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::vector<std::string> chunks;
    for (const std::string& file : pngSeeds()) chunks.push_back(file.substr(sizeof(signature)));
    addFuzzSeeds(argc, argv, "pngReaderFuzzer", chunks);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    std::vector<u8> file(signature, signature + sizeof(signature));
    file.insert(file.end(), data, data + size);
    fixChunkCrcs(file);
    u16 width, height, channels;
    delete[] loadPNG(writeFuzzInput("pngReaderFuzzer", file.data(), file.size()), &width, &height, &channels);
    return 0;
}
