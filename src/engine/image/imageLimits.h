#pragma once
// Limits and small helpers shared by the image readers.
#include <stdio.h>

#include "engine/core/types.h"

// Larger sides than this are refused by every reader: no backend makes such a
// texture, and it bounds what a header can make a reader allocate.
static const u32 maxImageSide = 16384;

// The total length of an open file stream, leaving the position at the start;
// false when the stream cannot be measured.
bool measureStream(FILE* file, u64* length);

// Reads a little-endian u32 / u16 from a byte buffer.
inline u32 readLittleEndian32(const u8* bytes) {
    return u32(bytes[0]) | (u32(bytes[1]) << 8) | (u32(bytes[2]) << 16) | (u32(bytes[3]) << 24);
}

inline u16 readLittleEndian16(const u8* bytes) { return u16(bytes[0] | (bytes[1] << 8)); }

