#pragma once
// Uncompressed 24-bit BMP files. Rows come bottom row first, as BMP stores them,
// each padded to a multiple of 4 bytes; pixels are blue, green, red.
#include <stdio.h>

#include "engine/core/types.h"

// The validated pixel rows of a BMP stream.
struct BmpPixels {
    u8* rows;    // new[] block of stride × height bytes, or null
    u32 width;
    u32 height;
    u32 stride;  // bytes per row, a multiple of 4
};

// Reads the headers and the pixel rows of an open stream. Accepts only the
// signature "BM", uncompressed 24-bit pixels and a positive width and height up
// to maxImageSide, and reads the rows from the header's data offset; false
// (nothing allocated) when any of that fails or the rows run past the stream's end.
bool readBmpPixels(FILE* file, BmpPixels* out);

// The BMP's rows as stored, in a new[] block, or null. Width and height are
// written only on success.
u8* loadBMP(const char* path, u16* width, u16* height);
