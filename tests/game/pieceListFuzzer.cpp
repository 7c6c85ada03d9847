// Any bytes given as a piece list, as a file the game opens by path, come back as
// names that fit the game's buffers, or as a refusal.
#include <stdlib.h>

#include "game/pieceList.h"
#include "pieceListFixture.h"
#include "support/fuzzSeeds.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::vector<std::string> seeds;
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"data/a.png", "data/textures/bb.png"}, std::vector<std::string>{}}) {
        const std::vector<uint8_t> bytes = pieceListBytes(names);
        seeds.push_back(std::string(bytes.begin(), bytes.end()));
    }
    addFuzzSeeds(argc, argv, "pieceListFuzzer", seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    DynamicArray<String> names;
    if (readPieceList(writeFuzzInput("pieceListFuzzer", data, size), &names)) {
        for (u32 i = 0; i < names.count; ++i) {
            if (names[i].length == 0 || names[i].length > kPieceNameCapacity) abort();
        }
    } else if (names.count != 0) {
        abort();
    }
    return 0;
}
