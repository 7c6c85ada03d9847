// Any bytes given as a piece list come back as names that fit the game's buffers,
// or as a refusal.
#include <stdio.h>
#include <stdlib.h>

#include "game/pieceList.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    FILE* file = fmemopen(const_cast<u8*>(data), size, "rb");
    if (!file) return 0;
    DynamicArray<String> names;
    if (readPieceNames(file, &names)) {
        for (u32 i = 0; i < names.count; ++i) {
            if (names[i].length == 0 || names[i].length > kPieceNameCapacity) abort();
        }
    }
    fclose(file);
    return 0;
}
