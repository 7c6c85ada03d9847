/*
 * Assembles small BMP, PNG and DDS files in memory as strings. The parameterised helpers fill a
 * fixture, work out how many payload bytes its dimensions need, fill those with a counting pattern
 * and hand the fixture to its maker. Payload sizes must agree with the header fields, so both come
 * from the same arguments. Nothing here touches the disk or GoogleTest.
 */
#include "imageFixtures.h"

namespace {

const u32 fourCCFlag = 0x4;
const u32 rgbFlag = 0x40;
const u32 alphaPixelsFlag = 0x1;
const u32 alphaOnlyFlag = 0x2;

// Copies by range, not as a C string, so zero bytes inside a file survive.
std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Byte i is i + 1, so that no two pixels of a seed look alike.
Bytes counting(size_t size) {
    // The u8 cast wraps: byte 255 is 0 and the pattern starts again at byte 256, so a larger seed
    // would repeat itself.
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = u8(i + 1);
    return bytes;
}

std::string bmp(i32 width, i32 height, u32 infoSize, u32 gap) {
    BmpFixture f;
    f.width = width;
    f.height = height;
    f.infoSize = infoSize;
    f.gap = gap;
    // Both dimensions must be positive, as they are converted to unsigned. At 3 x 2, 18 tight
    // bytes become 24 padded ones, and the size field records the 24.
    f.pixelData = padBmpRows(counting(size_t(width) * height * 3), u32(width), u32(height));
    f.imageSizeField = u32(f.pixelData.size());
    return text(makeBmp(f));
}

std::string png(u32 width, u32 height, int colorType, int bitDepth, bool interlaced = false) {
    PngFixture f;
    f.width = width;
    f.height = height;
    f.colorType = colorType;
    f.bitDepth = bitDepth;
    f.interlaced = interlaced;
    const u32 samples = colorType == PNG_COLOR_TYPE_RGB         ? 3
                        : colorType == PNG_COLOR_TYPE_RGBA      ? 4
                        : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                : 1;
    // Rounds up to whole bytes: nine 1-bit pixels take (9 + 7) / 8 = 2 bytes.
    const size_t rowBytes = (size_t(width) * samples * bitDepth + 7) / 8;
    for (u32 y = 0; y < height; ++y) {
        Bytes row = counting(rowBytes);
        // Shifts each row so that rows differ too: row 0 starts at 1, row 1 at 18.
        for (u8& b : row) b = u8(b + 17 * y);
        f.rows.push_back(row);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        for (Bytes& row : f.rows) {
            // Keeps indices inside the three-entry palette. This holds at 8 bits, where a byte is
            // one index; packed depths would need each index limited.
            for (u8& b : row) b %= 3;
        }
        f.palette = {{10, 20, 30}, {40, 50, 60}, {200, 100, 50}};
    }
    return text(makePng(f));
}

std::string palettePngWithAlpha() {
    PngFixture f;
    f.width = 3;
    f.colorType = PNG_COLOR_TYPE_PALETTE;
    f.rows = {{2, 0, 1}};
    f.palette = {{10, 20, 30}, {40, 50, 60}, {200, 100, 50}};
    // Alpha goes by palette entry, not by pixel: the row 2, 0, 1 gets alphas 128, 255, 0.
    f.paletteAlpha = {255, 0, 128};
    return text(makePng(f));
}

// Pixels (or 4 x 4 blocks) in a chain of `mipCount` levels.
size_t chainUnits(u32 width, u32 height, u32 mipCount, u32 unit) {
    // Sides halve down to 1 and partial blocks count whole. For 8 x 8 with four levels, unit 4
    // gives 4 + 1 + 1 + 1 = 7 blocks; unit 1 would count pixels.
    size_t units = 0;
    for (u32 level = 0; level < mipCount; ++level) {
        const u32 w = width >> level ? width >> level : 1;
        const u32 h = height >> level ? height >> level : 1;
        units += size_t((w + unit - 1) / unit) * ((h + unit - 1) / unit);
    }
    return units;
}

DdsFixture dds(u32 width, u32 height, u32 mipCount) {
    DdsFixture f;
    f.width = width;
    f.height = height;
    f.mipCount = mipCount;
    return f;
}

// A block-compressed chain; `fourCC` "DX10" takes the format from `dxgiFormat`.
std::string blockDds(const char* fourCC, u32 dxgiFormat, u32 blockSize, u32 width, u32 height, u32 mipCount) {
    DdsFixture f = dds(width, height, mipCount);
    f.pixelFormatFlags = fourCCFlag;
    f.fourCC = fourCC;
    // A zero format means no extension header, so "DX10" must come with a non-zero one.
    f.dx10 = dxgiFormat != 0;
    f.dxgiFormat = dxgiFormat;
    f.data = counting(chainUnits(width, height, mipCount, 4) * blockSize);
    return text(makeDds(f));
}

std::string maskDds(u32 flags, u32 bitCount, const u32 (&masks)[4], u32 width, u32 height, u32 mipCount) {
    DdsFixture f = dds(width, height, mipCount);
    f.pixelFormatFlags = flags;
    f.bitCount = bitCount;
    for (int i = 0; i < 4; ++i) f.masks[i] = masks[i];
    // Multiplies before dividing, so bits become bytes exactly: 2 x 2 with two levels is 5 pixels,
    // or 20 bytes at 32 bits.
    f.data = counting(chainUnits(width, height, mipCount, 1) * bitCount / 8);
    return text(makeDds(f));
}

}  // namespace

std::vector<std::string> bmpSeeds() {
    // Three pixels make a row of 9 bytes and 3 of padding; four fill 12 exactly.
    return {bmp(3, 2, 40, 0), bmp(4, 2, 40, 0), bmp(1, 1, 124, 10)};
}

// Each seed keeps its full signature, since the PNG fuzz entry point cuts those eight bytes off
// itself.
std::vector<std::string> pngSeeds() {
    return {png(2, 2, PNG_COLOR_TYPE_GRAY, 8),
            png(9, 2, PNG_COLOR_TYPE_GRAY, 1),
            png(3, 1, PNG_COLOR_TYPE_GRAY, 4),
            png(2, 2, PNG_COLOR_TYPE_GRAY, 16),
            png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8),
            png(2, 3, PNG_COLOR_TYPE_RGB, 8),
            png(1, 1, PNG_COLOR_TYPE_RGB, 16),
            png(2, 1, PNG_COLOR_TYPE_RGBA, 8),
            png(1, 1, PNG_COLOR_TYPE_RGBA, 16),
            png(3, 1, PNG_COLOR_TYPE_PALETTE, 8),
            palettePngWithAlpha(),
            png(4, 3, PNG_COLOR_TYPE_GRAY, 8, true),
            png(5, 5, PNG_COLOR_TYPE_RGBA, 8, true)};
}

std::vector<std::string> ddsSeeds() {
    const u32 rgba[4] = {0xFF, 0xFF00, 0xFF0000, 0xFF000000u};
    const u32 bgra[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
    const u32 rgbx[4] = {0xFF, 0xFF00, 0xFF0000, 0};
    const u32 bgrx[4] = {0xFF0000, 0xFF00, 0xFF, 0};
    const u32 alpha[4] = {0, 0, 0, 0xFF};
    // Some chains run down to 1 x 1, as 8 x 8 with four levels does; others stop early, as 8 x 4
    // with two levels ends at 4 x 2.
    return {blockDds("DXT1", 0, 8, 8, 8, 4),
            blockDds("DXT3", 0, 16, 4, 4, 1),
            blockDds("DXT5", 0, 16, 8, 4, 2),
            blockDds("DX10", 71, 8, 4, 4, 1),
            blockDds("DX10", 74, 16, 4, 8, 2),
            blockDds("DX10", 77, 16, 4, 4, 3),
            maskDds(rgbFlag | alphaPixelsFlag, 32, rgba, 2, 2, 2),
            maskDds(rgbFlag | alphaPixelsFlag, 32, bgra, 1, 1, 1),
            maskDds(rgbFlag, 32, rgbx, 2, 2, 1),
            maskDds(rgbFlag, 32, bgrx, 2, 1, 2),
            maskDds(alphaOnlyFlag, 8, alpha, 1, 8, 4)};
}
