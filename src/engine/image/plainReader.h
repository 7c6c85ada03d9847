#pragma once
// The reader for paths without a known extension: an uncompressed 24-bit BMP
// handed on as 4-byte pixels, the three stored bytes and then a copy of the
// third, for upload as BGRA.
#include "engine/core/types.h"

// The pixels in a new[] block of width × height × 4 bytes, bottom row first with
// no row padding, or null; width and height are written only on success.
u8* loadPlainImage(const char* path, u16* width, u16* height);
