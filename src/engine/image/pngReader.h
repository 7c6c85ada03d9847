#pragma once
// PNG files through libpng, over a standard file stream. Every image comes out
// with 8-bit samples in 1, 3 or 4 channels, rows bottom row first and no row
// padding: grey, RGB, or RGBA with the colour premultiplied by alpha. Palette
// images become RGB (RGBA when the palette has transparency), grey below 8 bits
// is widened, 16-bit samples keep their high byte, and grey with alpha becomes RGBA.
#include <stdio.h>

#include <png.h>

#include "engine/core/types.h"

// libpng's read function: fills `buffer` with `length` bytes from the FILE* kept
// as libpng's I/O pointer, and raises a libpng error when the file ends first.
void readPngData(png_structp png, png_bytep buffer, png_size_t length);

// Decodes a PNG from an open stream positioned at its signature. Null on any
// failure (signature, damaged data, a short file, a side above maxImageSide);
// the out-parameters are written only on success.
u8* readPNG(FILE* file, u16* width, u16* height, u16* channels);

// The decoded picture of the file at `path` in a new[] block, or null.
u8* loadPNG(const char* path, u16* width, u16* height, u16* channels);
