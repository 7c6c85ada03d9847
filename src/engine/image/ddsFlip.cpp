#include "engine/image/ddsFlip.h"

namespace {

void swapBytes(u8* a, u8* b) {
    u8 t = *a;
    *a = *b;
    *b = t;
}

void reverseFourBytes(u8* bytes) {
    swapBytes(bytes, bytes + 3);
    swapBytes(bytes + 1, bytes + 2);
}

} // namespace

void flipBC1Block(u8* block) { reverseFourBytes(block + 4); }

void flipBC2Block(u8* block) {
    swapBytes(block + 0, block + 6);
    swapBytes(block + 1, block + 7);
    swapBytes(block + 2, block + 4);
    swapBytes(block + 3, block + 5);
    reverseFourBytes(block + 12);
}

void flipBC3Block(u8* block) {
    u64 indices = 0;
    for (int i = 0; i < 6; ++i) {
        indices |= u64(block[2 + i]) << (8 * i);
    }
    u64 flipped = 0;
    for (int row = 0; row < 4; ++row) {
        u64 bits = (indices >> (12 * row)) & 0xFFF;
        flipped |= bits << (12 * (3 - row));
    }
    for (int i = 0; i < 6; ++i) {
        block[2 + i] = u8(flipped >> (8 * i));
    }
    reverseFourBytes(block + 12);
}

void swapRows(u8* level, u32 rowCount, u64 rowSize) {
    for (u32 j = 0; j < rowCount / 2; ++j) {
        u8* a = level + u64(j) * rowSize;
        u8* b = level + u64(rowCount - 1 - j) * rowSize;
        for (u64 i = 0; i < rowSize; ++i) {
            swapBytes(a + i, b + i);
        }
    }
}
