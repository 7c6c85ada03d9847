/*
 * Checks loadBMP and the plain reader against BMP files built in memory by makeBmp, written to
 * disk and read back by path. Accepted files must yield their sides and exact row bytes; refused
 * ones must yield null. The parameterised suites vary header fields one at a time, so a failing
 * case name points at the rule that broke. Buffers that come back belong to the test, which frees
 * them with delete[].
 */
#include <gtest/gtest.h>

#include "engine/image/bmpReader.h"
#include "engine/image/plainReader.h"
#include "imageFixtures.h"

namespace {

// Pixel bytes count up from 1, so a misplaced byte shows. 3 x 2 gives 1..9, three padding bytes of
// 0xAB, 10..18 and three more: 24 bytes in all.
Bytes pixelRows(u32 width, u32 height) {
    Bytes tight(size_t(width) * height * 3);
    for (size_t i = 0; i < tight.size(); ++i) tight[i] = u8(i + 1);
    return padBmpRows(tight, width, height);
}

TEST(BmpReader, OneBlackPixelGivesItsPaddedRow) {
    BmpFixture f;
    // One pixel is three bytes, and its row is padded to four.
    f.imageSizeField = 4;
    f.pixelData = {0, 0, 0, 0};
    std::string path = fixturePath("black.bmp");
    writeBytes(path, makeBmp(f));
    u16 width = 0, height = 0;
    u8* pixels = loadBMP(path.c_str(), &width, &height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[2], 0);
    delete[] pixels;
}

struct BmpLayoutCase {
    const char* name;
    u32 infoSize;
    // Bytes between the info header and the pixel data, which makeBmp fills with 0xEE.
    u32 gap;
    // Written to the header as given. The expected 24 bytes stay the same for 24, 18 and 0, so the
    // reader cannot size its result by this field.
    u32 imageSizeField;
};

void PrintTo(const BmpLayoutCase& value, std::ostream* out) { *out << value.name; }

class BmpLayouts : public testing::TestWithParam<BmpLayoutCase> {};

// Rows come as stored, bottom row first with their padding, from the data offset.
TEST_P(BmpLayouts, RowsComeAsStoredFromTheDataOffset) {
    BmpFixture f;
    f.width = 3;
    f.height = 2;
    f.infoSize = GetParam().infoSize;
    f.gap = GetParam().gap;
    f.imageSizeField = GetParam().imageSizeField;
    f.pixelData = pixelRows(3, 2);
    std::string path = fixturePath("picture.bmp");
    writeBytes(path, makeBmp(f));
    u16 width = 0, height = 0;
    u8* pixels = loadBMP(path.c_str(), &width, &height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // Two rows of 12 bytes, padding included, so the 0xAB bytes must come through as well.
    EXPECT_EQ(Bytes(pixels, pixels + 24), f.pixelData);
    delete[] pixels;
}

// 18 is the size without padding (2 x 9), and the gap of 10 moves the data to offset 14 + 40 + 10
// = 64.
INSTANTIATE_TEST_SUITE_P(Variants, BmpLayouts,
                         testing::Values(BmpLayoutCase{"plain", 40, 0, 24}, BmpLayoutCase{"noSizeField", 40, 0, 0},
                                         BmpLayoutCase{"shortSizeField", 40, 0, 18},
                                         BmpLayoutCase{"gapBeforeData", 40, 10, 24},
                                         BmpLayoutCase{"version5Header", 124, 0, 24}),
                         [](const testing::TestParamInfo<BmpLayoutCase>& info) { return info.param.name; });

struct BmpRejectCase {
    const char* name;
    BmpFixture fixture;
    size_t cut;  // bytes dropped from the end
    bool badSignature;
};

void PrintTo(const BmpRejectCase& value, std::ostream* out) { *out << value.name; }

// Holds more data than 24-bit rows need, so a refusal comes from the header and not from a short
// file. A negative height counts by its magnitude and a zero side as one: 2 x -2 gives 2 * 2 * 4 +
// 16 = 32 bytes.
BmpFixture bmp(i32 width, i32 height, u16 bitCount, u32 compression) {
    BmpFixture f;
    f.width = width;
    f.height = height;
    f.bitCount = bitCount;
    f.compression = compression;
    u32 w = width > 0 ? u32(width) : 1;
    u32 h = height > 0 ? u32(height) : (height < 0 ? u32(-height) : 1);
    f.pixelData = Bytes(size_t(w) * h * 4 + 16, 0x55);
    return f;
}

class BmpRejects : public testing::TestWithParam<BmpRejectCase> {};

TEST_P(BmpRejects, GivesNoPixels) {
    Bytes bytes = makeBmp(GetParam().fixture);
    // The cut comes after the header is written, so the header still describes the whole file.
    // Cutting 17 of 32 bytes leaves 15, one short of the 16 needed.
    bytes.resize(bytes.size() - GetParam().cut);
    if (GetParam().badSignature) bytes[0] = 'X';
    std::string path = fixturePath("bad.bmp");
    writeBytes(path, bytes);
    // Marker values: a refused file must leave both outputs as they were.
    u16 width = 77, height = 88;
    EXPECT_EQ(loadBMP(path.c_str(), &width, &height), nullptr);
    EXPECT_EQ(width, 77);
    EXPECT_EQ(height, 88);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, BmpRejects,
    testing::Values(BmpRejectCase{"bits32", bmp(2, 2, 32, 0), 0, false},
                    BmpRejectCase{"bits8", bmp(2, 2, 8, 0), 0, false},
                    BmpRejectCase{"runLength", bmp(2, 2, 24, 1), 0, false},
                    BmpRejectCase{"topDown", bmp(2, -2, 24, 0), 0, false},
                    BmpRejectCase{"zeroWidth", bmp(0, 2, 24, 0), 0, false},
                    BmpRejectCase{"tooWide", bmp(20000, 1, 24, 0), 0, false},
                    BmpRejectCase{"signature", bmp(2, 2, 24, 0), 0, true},
                    // 2 x 2 needs 16 bytes of rows; the fixture holds 32.
                    BmpRejectCase{"rowsCut", bmp(2, 2, 24, 0), 17, false}),
    [](const testing::TestParamInfo<BmpRejectCase>& info) { return info.param.name; });

TEST(BmpReader, MissingFileGivesNoPixels) {
    u16 width = 5, height = 6;
    EXPECT_EQ(loadBMP(fixturePath("absent.bmp").c_str(), &width, &height), nullptr);
    EXPECT_EQ(width, 5);
}

// The plain reader stores each pixel as its three bytes and a copy of the third,
// without the BMP's row padding.
TEST(PlainReader, ExpandsPixelsToFourBytesRowByRow) {
    BmpFixture f;
    f.width = 3;
    f.height = 2;
    f.pixelData = pixelRows(3, 2);
    // The name ends in .jpg but the bytes are a BMP, so the reader must accept it by content.
    std::string path = fixturePath("picture.jpg");
    writeBytes(path, makeBmp(f));
    u16 width = 0, height = 0;
    u8* pixels = loadPlainImage(path.c_str(), &width, &height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    Bytes expected;
    for (u32 y = 0; y < 2; ++y) {
        for (u32 x = 0; x < 3; ++x) {
            // A stored row takes 12 bytes, nine of pixels and three of padding, so the padding is
            // stepped over here.
            const u8* p = &f.pixelData[y * 12 + x * 3];
            expected.insert(expected.end(), {p[0], p[1], p[2], p[2]});
        }
    }
    // 3 x 2 x 4 is also 24, the size of the padded BMP rows, so only the contents tell the two
    // layouts apart.
    EXPECT_EQ(Bytes(pixels, pixels + 24), expected);
    delete[] pixels;
}

TEST(PlainReader, RefusesWhatIsNotAnUncompressedBmp) {
    std::string path = fixturePath("notes.txt");
    // 200 bytes are more than the 54 of a plain BMP header, so the file is not refused merely for
    // being too short to hold one.
    writeBytes(path, Bytes(200, 'a'));
    u16 width = 0, height = 0;
    EXPECT_EQ(loadPlainImage(path.c_str(), &width, &height), nullptr);
}

} // namespace
