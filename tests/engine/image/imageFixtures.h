#pragma once
// Small image files written by the tests themselves. fixturePath and writeBytes
// belong to GoogleTest programs; the makers and the seeds stand alone.
#include <png.h>

#include <string>
#include <vector>

#include "engine/core/types.h"

typedef std::vector<u8> Bytes;

// A fresh path under the test output folder, named after the running test.
std::string fixturePath(const std::string& name);

void writeBytes(const std::string& path, const Bytes& bytes);

void putLittleEndian32(Bytes& bytes, size_t offset, u32 value);

// A BMP with a 40-byte information header (or `infoSize` bytes), `gap` junk bytes
// between the headers and the pixel data, and rows given bottom row first.
struct BmpFixture {
    i32 width = 1;
    i32 height = 1;
    u16 bitCount = 24;
    u32 compression = 0;
    u32 imageSizeField = 0;
    u32 infoSize = 40;
    u32 gap = 0;
    Bytes pixelData;  // written as given after the gap
};
Bytes makeBmp(const BmpFixture& fixture);

// Padded 24-bit rows (bottom row first) from tightly packed BGR rows.
Bytes padBmpRows(const Bytes& tight, u32 width, u32 height);

// A PNG written by libpng; rows top row first, packed as in the file (16-bit
// samples big-endian, samples below 8 bits packed from the high bit).
struct PngFixture {
    u32 width = 1;
    u32 height = 1;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    Bytes paletteAlpha;  // tRNS entries of a palette image
    std::vector<Bytes> rows;
};
Bytes makePng(const PngFixture& fixture);

// A DDS header (magic included) with the given fields; `dx10` appends the 20-byte
// extension header with that DXGI format and resource dimension.
struct DdsFixture {
    u32 width = 4;
    u32 height = 4;
    u32 mipCount = 1;
    u32 linearSize = 0;
    u32 pixelFormatFlags = 0;
    const char* fourCC = "\0\0\0\0";
    u32 bitCount = 0;
    u32 masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    bool dx10 = false;
    u32 dxgiFormat = 0;
    u32 resourceDimension = 3;
    Bytes data;
};
Bytes makeDds(const DdsFixture& fixture);

// Valid files of every layout each reader takes, the seeds of its fuzz entry point.
std::vector<std::string> bmpSeeds();
std::vector<std::string> pngSeeds();
std::vector<std::string> ddsSeeds();
