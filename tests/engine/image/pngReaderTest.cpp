/*
 * Checks what loadPNG delivers, using PNG files made for each test. A PngFixture goes through
 * makePng to a file on disk, loadPNG reads it back by path, and the result lands in a Decoded for
 * comparison. The expected bytes fix the reader's contract: bottom row first, eight bits a sample,
 * colour premultiplied by alpha, palettes expanded to colour and grey with alpha widened to four
 * channels. Tests assert that pixels is not null before they look at the bytes.
 */
#include <gtest/gtest.h>

#include "engine/image/pngReader.h"
#include "imageFixtures.h"

namespace {

// Owns the array that loadPNG returns and frees it with delete[]. A copy would free the same array
// twice, so decode fills the caller's object through a pointer.
struct Decoded {
    u8* pixels = nullptr;
    u16 width = 0;
    u16 height = 0;
    u16 channels = 0;
    ~Decoded() { delete[] pixels; }
    Bytes bytes() const { return Bytes(pixels, pixels + size_t(width) * height * channels); }
};

// Expects a fresh Decoded, because an earlier pixels pointer would be overwritten without being
// freed. A fatal failure in writeBytes returns only from writeBytes, so loadPNG still runs and
// callers must check the pointer.
void decode(const PngFixture& fixture, Decoded* out) {
    std::string path = fixturePath("image.png");
    writeBytes(path, makePng(fixture));
    out->pixels = loadPNG(path.c_str(), &out->width, &out->height, &out->channels);
}

TEST(PngReader, PremultipliesColourByAlpha) {
    PngFixture f;
    f.width = 2;
    f.colorType = PNG_COLOR_TYPE_RGBA;
    // 200 × 128 / 255 is 100.39, truncated to 100; likewise 100 gives 50 and 50 gives 25. The
    // second pixel has alpha 0, so its white turns to black.
    f.rows = {{200, 100, 50, 128, 255, 255, 255, 0}};
    Decoded d;
    decode(f, &d);
    ASSERT_NE(d.pixels, nullptr);
    EXPECT_EQ(d.channels, 4);
    EXPECT_EQ(d.bytes(), (Bytes{100, 50, 25, 128, 0, 0, 0, 0}));
}

// Every colour byte with every alpha: (c × a) / 255 in single precision, truncated.
TEST(PngReader, PremultipliesEveryColourAndAlphaPair) {
    PngFixture f;
    f.width = 256;
    f.height = 256;
    f.colorType = PNG_COLOR_TYPE_RGBA;
    for (u32 a = 0; a < 256; ++a) {
        Bytes row;
        // The three colours differ in most columns, so a mix-up of channels shows as well as wrong
        // arithmetic.
        for (u32 c = 0; c < 256; ++c) row.insert(row.end(), {u8(c), u8(255 - c), u8(c / 2), u8(a)});
        f.rows.push_back(row);
    }
    Decoded d;
    decode(f, &d);
    ASSERT_NE(d.pixels, nullptr);
    // Truncation matters: colour 3 with alpha 128 is 1.506 and gives 1, where rounding would give
    // 2.
    const auto premultiplied = [](u32 c, u32 a) { return u8(f32(c) * f32(a) / 255.0f); };
    // Counts wrong pixels and checks once, so a broken formula gives one failure rather than up to
    // 65536.
    u32 wrong = 0;
    for (u32 a = 0; a < 256; ++a) {
        // Bottom row first: the file's row a is row 255 - a.
        const u8* row = d.pixels + (255 - a) * 256 * 4;
        for (u32 c = 0; c < 256; ++c) {
            const u8* p = row + c * 4;
            wrong += p[0] != premultiplied(c, a) || p[1] != premultiplied(255 - c, a) ||
                     p[2] != premultiplied(c / 2, a) || p[3] != a;
        }
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(PngReader, OpaquePixelsKeepTheirColour) {
    PngFixture f;
    f.colorType = PNG_COLOR_TYPE_RGBA;
    // With alpha 255 the division must come out whole: a result just below 17 would truncate to
    // 16.
    f.rows = {{17, 99, 254, 255}};
    Decoded d;
    decode(f, &d);
    ASSERT_NE(d.pixels, nullptr);
    EXPECT_EQ(d.bytes(), (Bytes{17, 99, 254, 255}));
}

TEST(PngReader, DeliversTheLastRowFirst) {
    PngFixture f;
    f.width = 2;
    f.height = 3;
    f.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}};
    Decoded d;
    decode(f, &d);
    ASSERT_NE(d.pixels, nullptr);
    EXPECT_EQ(d.width, 2);
    EXPECT_EQ(d.height, 3);
    EXPECT_EQ(d.channels, 3);
    EXPECT_EQ(d.bytes(), (Bytes{13, 14, 15, 16, 17, 18, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
}

struct PngCase {
    const char* name;
    PngFixture fixture;
    u16 channels;
    Bytes expected;  // bottom row first
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// fixture's raw bytes.
void PrintTo(const PngCase& value, std::ostream* out) { *out << value.name; }

PngFixture png(u32 width, u32 height, int colorType, int bitDepth, std::vector<Bytes> rows) {
    PngFixture f;
    f.width = width;
    f.height = height;
    f.colorType = colorType;
    f.bitDepth = bitDepth;
    f.rows = rows;
    return f;
}

PngFixture palettePng(bool transparent) {
    PngFixture f = png(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {{2, 0, 1}});
    f.palette = {{10, 20, 30}, {40, 50, 60}, {200, 100, 50}};
    // The alphas belong to entries 0, 1 and 2, so the pixels 2, 0, 1 get 128, 255 and 0.
    if (transparent) f.paletteAlpha = {255, 0, 128};
    return f;
}

PngFixture interlacedPng() {
    std::vector<Bytes> rows;
    // Each value is row × 10 + column, so a misplaced pixel tells where it came from. At 4 x 3 the
    // second and third Adam7 passes are empty, as they start at column 4 and row 4.
    for (u8 y = 0; y < 3; ++y) rows.push_back({u8(y * 10), u8(y * 10 + 1), u8(y * 10 + 2), u8(y * 10 + 3)});
    PngFixture f = png(4, 3, PNG_COLOR_TYPE_GRAY, 8, rows);
    f.interlaced = true;
    return f;
}

// Read in seven passes, then premultiplied as a whole.
PngFixture interlacedRgbaPng() {
    Bytes top, bottom;
    for (int i = 0; i < 5; ++i) {
        top.insert(top.end(), {200, 100, 50, 128});
        bottom.insert(bottom.end(), {255, 255, 255, 0});
    }
    PngFixture f = png(5, 2, PNG_COLOR_TYPE_RGBA, 8, {top, bottom});
    f.interlaced = true;
    return f;
}

Bytes repeated(const Bytes& pixel, int count) {
    Bytes all;
    for (int i = 0; i < count; ++i) all.insert(all.end(), pixel.begin(), pixel.end());
    return all;
}

Bytes joined(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PngVariants : public testing::TestWithParam<PngCase> {};

TEST_P(PngVariants, DecodeToEightBitSamples) {
    Decoded d;
    decode(GetParam().fixture, &d);
    ASSERT_NE(d.pixels, nullptr);
    EXPECT_EQ(d.width, GetParam().fixture.width);
    EXPECT_EQ(d.height, GetParam().fixture.height);
    EXPECT_EQ(d.channels, GetParam().channels);
    EXPECT_EQ(d.bytes(), GetParam().expected);
}

// Low-depth grey is stretched to the full range: 0x1B holds the 2-bit samples 0, 1, 2, scaled by
// 85, and 4-bit samples scale by 17, so 8 becomes 136. The 16-bit cases expect the high byte of
// each sample. The lambda puts case names into test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Variants, PngVariants,
    testing::Values(
        PngCase{"grey8", png(2, 2, PNG_COLOR_TYPE_GRAY, 8, {{1, 2}, {3, 4}}), 1, {3, 4, 1, 2}},
        // Rows of 1, 2 and 4-bit grey are as long as libpng's own row size says.
        PngCase{"grey1", png(9, 2, PNG_COLOR_TYPE_GRAY, 1, {{0xA0, 0x80}, {0x01, 0x00}}), 1,
                {0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255}},
        PngCase{"grey2", png(3, 1, PNG_COLOR_TYPE_GRAY, 2, {{0x1B}}), 1, {0, 85, 170}},
        PngCase{"grey4", png(3, 1, PNG_COLOR_TYPE_GRAY, 4, {{0x0F, 0x80}}), 1, {0, 255, 136}},
        PngCase{"rgb16", png(1, 1, PNG_COLOR_TYPE_RGB, 16, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}), 3,
                {0x12, 0x56, 0x9A}},
        PngCase{"rgba16", png(1, 1, PNG_COLOR_TYPE_RGBA, 16, {{200, 1, 100, 2, 50, 3, 128, 4}}), 4,
                {100, 50, 25, 128}},
        PngCase{"greyAlpha", png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{200, 128, 90, 255}}), 4,
                {100, 100, 100, 128, 90, 90, 90, 255}},
        PngCase{"palette", palettePng(false), 3, {200, 100, 50, 10, 20, 30, 40, 50, 60}},
        PngCase{"paletteAlpha", palettePng(true), 4, {100, 50, 25, 128, 10, 20, 30, 255, 0, 0, 0, 0}},
        PngCase{"interlaced", interlacedPng(), 1, {20, 21, 22, 23, 10, 11, 12, 13, 0, 1, 2, 3}},
        PngCase{"interlacedRgba", interlacedRgbaPng(), 4,
                joined(repeated({0, 0, 0, 0}, 5), repeated({100, 50, 25, 128}, 5))}),
    [](const testing::TestParamInfo<PngCase>& info) { return info.param.name; });

TEST(PngReader, MissingFileAndWrongSignatureGiveNoPixels) {
    // Distinct starting values show that a failed load leaves all three outputs untouched.
    u16 width = 3, height = 4, channels = 5;
    EXPECT_EQ(loadPNG(fixturePath("absent.png").c_str(), &width, &height, &channels), nullptr);
    std::string path = fixturePath("text.png");
    // Far longer than the eight-byte signature, so the file is refused for its content and not for
    // being too short.
    writeBytes(path, Bytes(64, 'x'));
    EXPECT_EQ(loadPNG(path.c_str(), &width, &height, &channels), nullptr);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 4);
    EXPECT_EQ(channels, 5);
}

} // namespace
