#pragma once
// DDS files: BC1, BC2 and BC3 (by FourCC or a DX10 header) and the uncompressed
// RGBA, BGRA, RGB, BGR and alpha-only layouts recognised by their masks, with
// their whole mip chain. Every level is flipped to bottom row first on its own.
#include <stdio.h>

#include "engine/core/types.h"

// The header fields that a DDS stream yields once recognised.
struct DdsImage {
    u8* data;         // new[] block: every level, largest first
    u32 width;
    u32 height;
    u32 mipCount;     // levels in `data`
    u16 channels;     // 4 for the block formats
    u16 pixelFormat;  // PixelFormat 0 to 7
};

// Decodes an open stream positioned at its magic. False, with nothing allocated,
// when the magic is not "DDS ", no format is recognised, a side is 0 or above
// maxImageSide, or the stream is shorter than the chain its header describes.
// The mip count is capped at the levels that the size has, and 0 counts as 1.
bool readDDS(FILE* file, DdsImage* out);

// The flipped mip chain of the file at `path` in a new[] block, or null; the
// out-parameters are written only on success.
u8* loadDDS(const char* path, u16* width, u16* height, u16* channels, u16* pixelFormat, u32* mipCount);
