/*
 * Checks that loadDDS turns a DDS file into pixels with the bottom row first, at every mip level,
 * and refuses files it cannot use. Fixtures become files through makeDds and load, and the results
 * land in a Loaded, which frees them. The block flips are first pinned down by hand-written bytes
 * for BC2 and BC3 and through a small chain for BC1. They then serve as the reference for the row
 * flips and for whole chains of noise, so an error in a block flip can spread to those suites.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>

#include "engine/image/ddsFlip.h"
#include "engine/image/ddsReader.h"
#include "imageFixtures.h"

namespace {

// Bits of the pixel format flags, which makeDds writes at byte 80. They decide whether the FourCC
// or the bit count and masks describe the pixels.
const u32 fourCCFlag = 0x4;
const u32 rgbFlag = 0x40;
const u32 alphaPixelsFlag = 0x1;
const u32 alphaOnlyFlag = 0x2;

// Owns the buffer from loadDDS. Use one object per load, since a second load would overwrite the
// pointer without freeing the first buffer, and do not copy it, since both copies would free the
// same one.
struct Loaded {
    u8* data = nullptr;
    u16 width = 0, height = 0, channels = 0, pixelFormat = 0;
    u32 mipCount = 0;
    ~Loaded() { delete[] data; }
};

// Leaves a null result for the caller to check, because the reject tests expect one.
void load(const DdsFixture& fixture, Loaded* out) {
    std::string path = fixturePath("image.dds");
    writeBytes(path, makeDds(fixture));
    out->data = loadDDS(path.c_str(), &out->width, &out->height, &out->channels, &out->pixelFormat, &out->mipCount);
}

// A BC1 block whose bytes say where they came from: block number in the end
// points, index rows 0x10 + row.
Bytes bc1Block(u8 number) { return {number, 0, 0, 0, 0x10, 0x11, 0x12, 0x13}; }

TEST(DdsReader, Bc1ChainSwapsBlockRowsAndFlipsEveryBlock) {
    DdsFixture f;
    f.width = 8;
    f.height = 8;
    // Sides 8, 4, 2 and 1 take 4 + 1 + 1 + 1 = 7 blocks, as levels smaller than a block still fill
    // one.
    f.mipCount = 4;
    f.linearSize = 32;
    f.pixelFormatFlags = fourCCFlag;
    f.fourCC = "DXT1";
    for (u8 block = 0; block < 7; ++block) {
        Bytes b = bc1Block(block);
        f.data.insert(f.data.end(), b.begin(), b.end());
    }
    Loaded d;
    load(f, &d);
    ASSERT_NE(d.data, nullptr);
    EXPECT_EQ(d.width, 8);
    EXPECT_EQ(d.height, 8);
    EXPECT_EQ(d.channels, 4);
    EXPECT_EQ(d.pixelFormat, 5);
    EXPECT_EQ(d.mipCount, 4u);
    // Top level: block rows (0, 1) and (2, 3) trade places; the three smaller
    // levels have one block row each.
    const u8 order[7] = {2, 3, 0, 1, 4, 5, 6};
    for (int i = 0; i < 7; ++i) {
        const u8* block = d.data + i * 8;
        // The first end point byte carries the block number. Output block 0 must be stored block
        // 2, the start of the lower block row.
        EXPECT_EQ(block[0], order[i]) << "block " << i;
        EXPECT_EQ(Bytes(block + 4, block + 8), (Bytes{0x13, 0x12, 0x11, 0x10})) << "block " << i;
    }
}

// The alpha half is four rows of two bytes, so pairs trade places and keep their inner order: 1, 2
// moves to the end and 7, 8 to the front. The colour end points 9..12 stay, and the index bytes
// 13..16 reverse.
TEST(DdsReader, Bc2BlockReversesAlphaRowsAndColourIndices) {
    u8 block[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    flipBC2Block(block);
    EXPECT_EQ(Bytes(block, block + 16), (Bytes{7, 8, 5, 6, 3, 4, 1, 2, 9, 10, 11, 12, 16, 15, 14, 13}));
}

// Each row of alpha indices is 12 bits, so rows straddle bytes and cannot be reversed by moving
// whole bytes. The stored value 0xABC789456123 must become 0x123456789ABC, while the two alpha end
// points stay in front.
TEST(DdsReader, Bc3BlockReversesTwelveBitAlphaRows) {
    const u64 r0 = 0x123, r1 = 0x456, r2 = 0x789, r3 = 0xABC;
    u64 rows = r0 | (r1 << 12) | (r2 << 24) | (r3 << 36);
    u8 block[16] = {0xE1, 0xE2};
    // Lowest byte first: the six index bytes are 23 61 45 89 C7 AB in hex.
    for (int i = 0; i < 6; ++i) block[2 + i] = u8(rows >> (8 * i));
    for (int i = 8; i < 16; ++i) block[i] = u8(i);
    flipBC3Block(block);
    u64 flipped = 0;
    for (int i = 0; i < 6; ++i) flipped |= u64(block[2 + i]) << (8 * i);
    EXPECT_EQ(flipped, r3 | (r2 << 12) | (r1 << 24) | (r0 << 36));
    EXPECT_EQ(block[0], 0xE1);
    EXPECT_EQ(block[1], 0xE2);
    EXPECT_EQ(Bytes(block + 8, block + 16), (Bytes{8, 9, 10, 11, 15, 14, 13, 12}));
}

// Both row flips over rows of 13 blocks (whole 64-byte steps and a remainder),
// checked against the block flips one block at a time.
struct RowFlipCase {
    const char* name;
    u16 pixelFormat;
    u32 blockSize;
    // Flips one block in place; the row functions are measured against it.
    void (*flipBlock)(u8*);
};

void PrintTo(const RowFlipCase& value, std::ostream* out) { *out << value.name; }

class RowFlips : public testing::TestWithParam<RowFlipCase> {};

TEST_P(RowFlips, MatchBlockByBlockFlips) {
    const RowFlipCase& c = GetParam();
    // 104 bytes for 8-byte blocks, which is 64 + 40, and 208 for 16-byte blocks, which is 3 * 64 +
    // 16.
    const u64 size = 13 * c.blockSize;
    Bytes a(size), b(size);
    // A fixed seed gives the same noise on each run. It must not be zero, because the shifts and
    // xors below would then yield zero for ever.
    u32 noise = 521288629u;
    for (Bytes* row : {&a, &b}) {
        for (u8& byte : *row) {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            byte = u8(noise);
        }
    }
    Bytes flippedA = a, flippedB = b;
    // The reference flips the blocks where they lie; their order along the row does not change.
    for (u64 at = 0; at < size; at += c.blockSize) {
        c.flipBlock(flippedA.data() + at);
        c.flipBlock(flippedB.data() + at);
    }
    Bytes copied(size);
    copyFlippedRow(copied.data(), a.data(), size, c.pixelFormat);
    EXPECT_EQ(copied, flippedA);
    // The two rows are both flipped and exchanged, so the first buffer must end up with the
    // flipped second row.
    Bytes swappedA = a, swappedB = b;
    swapFlippedRows(swappedA.data(), swappedB.data(), size, c.pixelFormat);
    EXPECT_EQ(swappedA, flippedB);
    EXPECT_EQ(swappedB, flippedA);
    // The same row passed twice must be flipped once, as the middle row of an odd count needs. Two
    // flips would give back the input.
    Bytes alone = a;
    swapFlippedRows(alone.data(), alone.data(), size, c.pixelFormat);
    EXPECT_EQ(alone, flippedA);
}

// The format codes 5, 6 and 7 must go with BC1, BC2 and BC3, since the row functions choose their
// flip by the code alone.
INSTANTIATE_TEST_SUITE_P(Formats, RowFlips,
                         testing::Values(RowFlipCase{"bc1", 5, 8, flipBC1Block},
                                         RowFlipCase{"bc2", 6, 16, flipBC2Block},
                                         RowFlipCase{"bc3", 7, 16, flipBC3Block}),
                         [](const testing::TestParamInfo<RowFlipCase>& info) { return info.param.name; });

// Whole chains of noise, checked against the block flips one block at a time
// and the block rows reversed level by level: odd block counts, rows wider
// than the reader reads at once, levels of one block.
struct ChainCase {
    const char* fourCC;
    u32 blockSize;
    void (*flipBlock)(u8*);
    u32 width, height, mipCount;
};

// The cases have no name generator, so the tests are numbered by position, and a case inserted in
// the middle renumbers those after it.
class CompressedChains : public testing::TestWithParam<ChainCase> {};

TEST_P(CompressedChains, MatchBlockByBlockFlips) {
    const ChainCase& c = GetParam();
    DdsFixture f;
    f.width = c.width;
    f.height = c.height;
    f.mipCount = c.mipCount;
    f.pixelFormatFlags = fourCCFlag;
    f.fourCC = c.fourCC;
    Bytes expected;
    u32 noise = 2463534242u;
    for (u32 level = 0; level < c.mipCount; ++level) {
        // Sides round up to whole blocks and never fall below one. Width 5 takes 2 blocks, and
        // width 4 at level 3 shifts to 0 and still takes one.
        const u32 across = std::max(1u, ((c.width >> level) + 3) / 4);
        const u32 rows = std::max(1u, ((c.height >> level) + 3) / 4);
        const u64 rowSize = u64(across) * c.blockSize;
        Bytes stored(rowSize * rows);
        for (u8& b : stored) {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            b = u8(noise);
        }
        f.data.insert(f.data.end(), stored.begin(), stored.end());
        // Counts from the last row down to row 0; testing before the decrement keeps the unsigned
        // counter from wrapping inside the loop.
        for (u32 row = rows; row-- > 0;) {
            Bytes flipped(stored.begin() + row * rowSize, stored.begin() + (row + 1) * rowSize);
            for (u64 at = 0; at < rowSize; at += c.blockSize) c.flipBlock(flipped.data() + at);
            expected.insert(expected.end(), flipped.begin(), flipped.end());
        }
    }
    Loaded d;
    load(f, &d);
    ASSERT_NE(d.data, nullptr);
    // Must stop the test on a mismatch: with fewer levels the buffer could be shorter than the
    // expected bytes, and the comparison below would run past its end.
    ASSERT_EQ(d.mipCount, c.mipCount);
    EXPECT_TRUE(memcmp(d.data, expected.data(), expected.size()) == 0);
}

// Widths 8200 with 8-byte blocks and 4100 with 16-byte blocks both make rows of 16400 bytes. 52 x
// 20 starts at 13 x 5 blocks, so it has a middle row, and 4 x 12 goes on after its width has
// reached one.
INSTANTIATE_TEST_SUITE_P(Sizes, CompressedChains,
                         testing::Values(ChainCase{"DXT1", 8, flipBC1Block, 52, 20, 6},
                                         ChainCase{"DXT3", 16, flipBC2Block, 52, 20, 6},
                                         ChainCase{"DXT5", 16, flipBC3Block, 52, 20, 6},
                                         ChainCase{"DXT1", 8, flipBC1Block, 8200, 12, 3},
                                         ChainCase{"DXT5", 16, flipBC3Block, 4100, 36, 2},
                                         ChainCase{"DXT5", 16, flipBC3Block, 256, 256, 9},
                                         ChainCase{"DXT1", 8, flipBC1Block, 5, 7, 3},
                                         ChainCase{"DXT3", 16, flipBC2Block, 5, 7, 3},
                                         ChainCase{"DXT5", 16, flipBC3Block, 5, 7, 3},
                                         ChainCase{"DXT1", 8, flipBC1Block, 1, 1, 1},
                                         ChainCase{"DXT3", 16, flipBC2Block, 1, 1, 1},
                                         ChainCase{"DXT5", 16, flipBC3Block, 1, 1, 1},
                                         ChainCase{"DXT1", 8, flipBC1Block, 4, 12, 4},
                                         ChainCase{"DXT3", 16, flipBC2Block, 4, 12, 4},
                                         ChainCase{"DXT5", 16, flipBC3Block, 4, 12, 4},
                                         ChainCase{"DXT3", 16, flipBC2Block, 1028, 44, 4}));

// Uncompressed chains of noise, checked against their rows reversed level by
// level, with 32-bit RGB pixels cut to their first three bytes.
struct PlainChainCase {
    const char* name;
    u32 flags;
    u32 bitCount;
    u32 masks[4];
    // Size of a pixel in the file, which must equal bitCount / 8.
    u32 fileBytesPerPixel;
    // Size of a pixel as handed on: 3 where the file has 4 bytes and no alpha, otherwise the same
    // as in the file.
    u32 bytesPerPixel;
    u32 width, height, mipCount;
};

void PrintTo(const PlainChainCase& value, std::ostream* out) { *out << value.name; }

class PlainChains : public testing::TestWithParam<PlainChainCase> {};

TEST_P(PlainChains, MatchRowsReversed) {
    const PlainChainCase& c = GetParam();
    DdsFixture f;
    f.width = c.width;
    f.height = c.height;
    f.mipCount = c.mipCount;
    f.pixelFormatFlags = c.flags;
    f.bitCount = c.bitCount;
    for (int i = 0; i < 4; ++i) f.masks[i] = c.masks[i];
    Bytes expected;
    u32 noise = 88675123u;
    for (u32 level = 0; level < c.mipCount; ++level) {
        // Without blocks the sides round down. 5 x 7 goes to 2 x 3 and then 1 x 1, so as rgbx it
        // takes 140 + 24 + 4 = 168 file bytes and gives 105 + 18 + 3 = 126.
        const u32 width = std::max(1u, c.width >> level);
        const u32 height = std::max(1u, c.height >> level);
        const u64 rowSize = u64(width) * c.fileBytesPerPixel;
        Bytes stored(rowSize * height);
        for (u8& b : stored) {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            b = u8(noise);
        }
        f.data.insert(f.data.end(), stored.begin(), stored.end());
        for (u32 row = height; row-- > 0;) {
            for (u32 x = 0; x < width; ++x) {
                // Rows are found by their size in the file, and then only the leading bytes of
                // each pixel are kept.
                const u8* pixel = stored.data() + row * rowSize + x * c.fileBytesPerPixel;
                expected.insert(expected.end(), pixel, pixel + c.bytesPerPixel);
            }
        }
    }
    Loaded d;
    load(f, &d);
    ASSERT_NE(d.data, nullptr);
    // Guards the comparison below, which relies on all the expected levels being present.
    ASSERT_EQ(d.mipCount, c.mipCount);
    EXPECT_TRUE(memcmp(d.data, expected.data(), expected.size()) == 0);
}

// The rows of 4100 four-byte pixels take 16400 bytes. 300 x 301 with nine levels runs all the way
// down to 1 x 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PlainChains,
    testing::Values(
        PlainChainCase{"rgba5x7", rgbFlag | alphaPixelsFlag, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000u}, 4, 4, 5, 7, 3},
        PlainChainCase{"bgra4x12", rgbFlag | alphaPixelsFlag, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, 4, 4, 4, 12, 4},
        PlainChainCase{"rgbx5x7", rgbFlag, 32, {0xFF, 0xFF00, 0xFF0000, 0}, 4, 3, 5, 7, 3},
        PlainChainCase{"bgrx4x12", rgbFlag, 32, {0xFF0000, 0xFF00, 0xFF, 0}, 4, 3, 4, 12, 4},
        PlainChainCase{"alpha5x7", alphaOnlyFlag, 8, {0, 0, 0, 0xFF}, 1, 1, 5, 7, 3},
        PlainChainCase{"alpha1x1", alphaOnlyFlag, 8, {0, 0, 0, 0xFF}, 1, 1, 1, 1, 1},
        PlainChainCase{"rgba1x1", rgbFlag | alphaPixelsFlag, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000u}, 4, 4, 1, 1, 1},
        // Rows wider than the reader reads at once, and many rows to a read.
        PlainChainCase{"rgbaWide", rgbFlag | alphaPixelsFlag, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000u}, 4, 4, 4100, 3, 2},
        PlainChainCase{"rgbxWide", rgbFlag, 32, {0xFF, 0xFF00, 0xFF0000, 0}, 4, 3, 4100, 5, 3},
        PlainChainCase{"alpha300x301", alphaOnlyFlag, 8, {0, 0, 0, 0xFF}, 1, 1, 300, 301, 9},
        PlainChainCase{"bgrx300x301", rgbFlag, 32, {0xFF0000, 0xFF00, 0xFF, 0}, 4, 3, 300, 301, 9}),
    [](const testing::TestParamInfo<PlainChainCase>& info) { return info.param.name; });

struct CompressedCase {
    const char* name;
    const char* fourCC;
    // Adds the 20-byte extension after the header; dxgiFormat reaches the file only when this is
    // set.
    bool dx10;
    u32 dxgiFormat;
    u16 pixelFormat;
    u32 blockSize;
};

void PrintTo(const CompressedCase& value, std::ostream* out) { *out << value.name; }

class CompressedFormats : public testing::TestWithParam<CompressedCase> {};

TEST_P(CompressedFormats, AreRecognisedWithTheirBlockSize) {
    const CompressedCase& c = GetParam();
    DdsFixture f;
    f.width = 4;
    f.height = 4;
    f.pixelFormatFlags = fourCCFlag;
    f.fourCC = c.fourCC;
    f.dx10 = c.dx10;
    f.dxgiFormat = c.dxgiFormat;
    // A 4 x 4 picture is exactly one block, so the block size alone decides whether the file is
    // long enough.
    f.data = Bytes(c.blockSize, 0);
    Loaded d;
    load(f, &d);
    ASSERT_NE(d.data, nullptr);
    EXPECT_EQ(d.pixelFormat, c.pixelFormat);
    EXPECT_EQ(d.channels, 4);
    EXPECT_EQ(d.mipCount, 1u);
    // One byte short of the block is a short file.
    f.data.pop_back();
    // A fresh object, because the first still owns its pixels.
    Loaded shortFile;
    load(f, &shortFile);
    EXPECT_EQ(shortFile.data, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Variants, CompressedFormats,
                         testing::Values(CompressedCase{"dxt1", "DXT1", false, 0, 5, 8},
                                         CompressedCase{"dxt3", "DXT3", false, 0, 6, 16},
                                         CompressedCase{"dxt5", "DXT5", false, 0, 7, 16},
                                         CompressedCase{"dx10Bc1", "DX10", true, 71, 5, 8},
                                         CompressedCase{"dx10Bc2", "DX10", true, 74, 6, 16},
                                         CompressedCase{"dx10Bc3", "DX10", true, 77, 7, 16}),
                         [](const testing::TestParamInfo<CompressedCase>& info) { return info.param.name; });

struct UncompressedCase {
    const char* name;
    u32 flags;
    u32 bitCount;
    // Red, green, blue and alpha, in the order makeDds writes them from byte 92.
    u32 masks[4];
    // The code the reader reports: 0 for alpha only, 1 and 2 for RGB and BGR, 3 and 4 for the same
    // two orders with alpha.
    u16 pixelFormat;
    u16 channels;
    Bytes pixel;     // one pixel as stored
    Bytes expected;  // as handed on
};

void PrintTo(const UncompressedCase& value, std::ostream* out) { *out << value.name; }

class UncompressedFormats : public testing::TestWithParam<UncompressedCase> {};

TEST_P(UncompressedFormats, AreRecognisedByTheirMasks) {
    const UncompressedCase& c = GetParam();
    DdsFixture f;
    f.width = 1;
    f.height = 1;
    f.pixelFormatFlags = c.flags;
    f.bitCount = c.bitCount;
    for (int i = 0; i < 4; ++i) f.masks[i] = c.masks[i];
    f.data = c.pixel;
    Loaded d;
    load(f, &d);
    ASSERT_NE(d.data, nullptr);
    EXPECT_EQ(d.pixelFormat, c.pixelFormat);
    EXPECT_EQ(d.channels, c.channels);
    // The reader returns no byte count, so only as many bytes as the case expects are compared.
    EXPECT_EQ(Bytes(d.data, d.data + c.expected.size()), c.expected);
}

// The rgba and bgra cases have the same bytes in and out: the reader reports the channel order in
// its code and does not rearrange the channels.
INSTANTIATE_TEST_SUITE_P(
    Variants, UncompressedFormats,
    testing::Values(
        UncompressedCase{"rgba", rgbFlag | alphaPixelsFlag, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000u}, 3, 4,
                         {1, 2, 3, 4}, {1, 2, 3, 4}},
        UncompressedCase{"bgra", rgbFlag | alphaPixelsFlag, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, 4, 4,
                         {1, 2, 3, 4}, {1, 2, 3, 4}},
        // 32-bit pixels without alpha are handed on as their first three bytes.
        UncompressedCase{"rgbx", rgbFlag, 32, {0xFF, 0xFF00, 0xFF0000, 0}, 1, 3, {1, 2, 3, 9}, {1, 2, 3}},
        UncompressedCase{"bgrx", rgbFlag, 32, {0xFF0000, 0xFF00, 0xFF, 0}, 2, 3, {1, 2, 3, 9}, {1, 2, 3}},
        UncompressedCase{"alpha", alphaOnlyFlag, 8, {0, 0, 0, 0xFF}, 0, 1, {42}, {42}},
        // A FourCC that does not begin with "DX" goes on to the mask tests.
        UncompressedCase{"fourCCAndMasks", fourCCFlag | rgbFlag | alphaPixelsFlag, 32,
                         {0xFF, 0xFF00, 0xFF0000, 0xFF000000u}, 3, 4, {5, 6, 7, 8}, {5, 6, 7, 8}}),
    [](const testing::TestParamInfo<UncompressedCase>& info) { return info.param.name; });

TEST(DdsReader, UncompressedChainFlipsEachLevelDownToOnePixel) {
    DdsFixture f;
    f.width = 1;
    f.height = 8;
    f.mipCount = 4;
    f.pixelFormatFlags = alphaOnlyFlag;
    f.bitCount = 8;
    f.masks[3] = 0xFF;
    // Levels of 8, 4, 2 and 1 rows of one byte each, 15 in all. The tens digit marks the level, so
    // a row that strays into another level shows.
    f.data = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 20, 21, 30};
    Loaded d;
    load(f, &d);
    ASSERT_NE(d.data, nullptr);
    EXPECT_EQ(d.mipCount, 4u);
    EXPECT_EQ(Bytes(d.data, d.data + 15), (Bytes{7, 6, 5, 4, 3, 2, 1, 0, 13, 12, 11, 10, 21, 20, 30}));
}

TEST(DdsReader, ThirtyTwoBitRgbRowsFlipAtThreeBytes) {
    DdsFixture f;
    f.width = 2;
    f.height = 2;
    f.pixelFormatFlags = rgbFlag;
    f.bitCount = 32;
    f.masks[0] = 0xFF0000;
    f.masks[1] = 0xFF00;
    f.masks[2] = 0xFF;
    // Two rows of 8 bytes become two of 6. The fourth byte of each pixel goes, and the row
    // starting with 7 comes first.
    f.data = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0};
    Loaded d;
    load(f, &d);
    ASSERT_NE(d.data, nullptr);
    EXPECT_EQ(Bytes(d.data, d.data + 12), (Bytes{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
}

TEST(DdsReader, MipCountZeroIsOneLevel) {
    DdsFixture f;
    f.width = 4;
    f.height = 4;
    // The picture is a single block, so the file holds just the one level that a count of zero
    // must stand for.
    f.mipCount = 0;
    f.pixelFormatFlags = fourCCFlag;
    f.fourCC = "DXT1";
    f.data = {0, 0, 0, 0, 1, 2, 3, 4};
    Loaded d;
    load(f, &d);
    ASSERT_NE(d.data, nullptr);
    EXPECT_EQ(d.mipCount, 1u);
    EXPECT_EQ(Bytes(d.data + 4, d.data + 8), (Bytes{4, 3, 2, 1}));
}

// A 4 x 4 picture has three levels, whatever the header claims.
TEST(DdsReader, MipCountIsCappedAtTheLevelsOfTheSize) {
    DdsFixture f;
    f.width = 4;
    f.height = 4;
    f.mipCount = 40;
    f.pixelFormatFlags = fourCCFlag;
    f.fourCC = "DXT1";
    // Exactly three levels of one 8-byte block, for sides 4, 2 and 1. A reader that believed the
    // count of 40 would find the file short.
    f.data = Bytes(24, 0);
    Loaded d;
    load(f, &d);
    ASSERT_NE(d.data, nullptr);
    EXPECT_EQ(d.mipCount, 3u);
}

// The linear size field is not trusted: the level size comes from the dimensions.
TEST(DdsReader, LinearSizeFieldIsIgnored) {
    DdsFixture f;
    f.width = 4;
    f.height = 4;
    // Far more than the 16 bytes that follow, so a reader going by this field would refuse the
    // file.
    f.linearSize = 0x7FFFFFFF;
    f.pixelFormatFlags = fourCCFlag;
    f.fourCC = "DXT5";
    f.data = Bytes(16, 0);
    Loaded d;
    load(f, &d);
    EXPECT_NE(d.data, nullptr);
}

struct RejectCase {
    const char* name;
    DdsFixture fixture;
};

void PrintTo(const RejectCase& value, std::ostream* out) { *out << value.name; }

// The data size is given apart from the sides so that a case can fall short: 8 x 8 needs 32 bytes,
// and one case passes 31.
DdsFixture bc1(u32 width, u32 height, size_t dataSize) {
    DdsFixture f;
    f.width = width;
    f.height = height;
    f.pixelFormatFlags = fourCCFlag;
    f.fourCC = "DXT1";
    f.data = Bytes(dataSize, 0);
    return f;
}

DdsFixture withFourCC(const char* fourCC, u32 flags) {
    // 16 bytes are enough for one block of either size, so a block format is not refused for
    // missing data.
    DdsFixture f = bc1(4, 4, 16);
    f.fourCC = fourCC;
    f.pixelFormatFlags = flags;
    return f;
}

DdsFixture dx10(u32 format, u32 dimension) {
    // The FourCC and the extension must be set together, as makeDds does not derive one from the
    // other.
    DdsFixture f = withFourCC("DX10", fourCCFlag);
    f.dx10 = true;
    f.dxgiFormat = format;
    f.resourceDimension = dimension;
    return f;
}

class DdsRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(DdsRejects, GiveNoPixels) {
    Loaded d;
    // A marker that a refused file must leave untouched.
    d.pixelFormat = 1234;
    load(GetParam().fixture, &d);
    EXPECT_EQ(d.data, nullptr);
    EXPECT_EQ(d.pixelFormat, 1234);
}

// Format 71 is accepted elsewhere, so dx10Volume fails by its dimension alone. ATI2 does not begin
// with DX, goes on to the mask tests and matches none. The height of 70000 would not fit the
// 16-bit output.
INSTANTIATE_TEST_SUITE_P(Variants, DdsRejects,
                         testing::Values(RejectCase{"otherFourCC", withFourCC("DXT2", fourCCFlag)},
                                         RejectCase{"noFourCCFlag", withFourCC("DXT1", 0)},
                                         RejectCase{"dx10Other", dx10(28, 3)},
                                         RejectCase{"dx10Volume", dx10(71, 4)},
                                         RejectCase{"notDxNoMask", withFourCC("ATI2", fourCCFlag)},
                                         RejectCase{"zeroWidth", bc1(0, 4, 64)},
                                         RejectCase{"tooTall", bc1(4, 70000, 4096)},
                                         RejectCase{"shortData", bc1(8, 8, 31)}),
                         [](const testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

TEST(DdsReader, WrongMagicGivesNoPixels) {
    // One block is all that 4 x 4 needs, so the changed first byte is the only thing wrong with
    // this file.
    Bytes bytes = makeDds(bc1(4, 4, 8));
    bytes[0] = 'X';
    std::string path = fixturePath("magic.dds");
    writeBytes(path, bytes);
    u16 w, h, c, p;
    u32 m;
    EXPECT_EQ(loadDDS(path.c_str(), &w, &h, &c, &p, &m), nullptr);
}

} // namespace
