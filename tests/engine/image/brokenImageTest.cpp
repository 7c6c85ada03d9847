// Damaged files of every kind must give no pixels, and never crash or read out
// of bounds (the native build runs this under AddressSanitizer).
#include <gtest/gtest.h>

#include "engine/image/bmpReader.h"
#include "engine/image/ddsReader.h"
#include "engine/image/plainReader.h"
#include "engine/image/pngReader.h"
#include "imageFixtures.h"

namespace {

enum class Reader { Bmp, Png, Dds, Plain };

// Decodes the bytes through the reader's path interface; true when pixels came back.
bool decodes(Reader reader, const Bytes& bytes, const std::string& path) {
    writeBytes(path, bytes);
    u16 width = 0, height = 0, channels = 0, format = 0;
    u32 mips = 0;
    u8* pixels = nullptr;
    switch (reader) {
    case Reader::Bmp: pixels = loadBMP(path.c_str(), &width, &height); break;
    case Reader::Png: pixels = loadPNG(path.c_str(), &width, &height, &channels); break;
    case Reader::Dds: pixels = loadDDS(path.c_str(), &width, &height, &channels, &format, &mips); break;
    case Reader::Plain: pixels = loadPlainImage(path.c_str(), &width, &height); break;
    }
    delete[] pixels;
    return pixels != nullptr;
}

struct Sample {
    const char* name;
    Reader reader;
    Bytes bytes;
    size_t lastNeededByte;  // every cut at or below this loses needed data
};

void PrintTo(const Sample& value, std::ostream* out) { *out << value.name; }

Sample bmpSample() {
    BmpFixture f;
    f.width = 3;
    f.height = 2;
    f.pixelData = Bytes(24, 0x40);
    Bytes bytes = makeBmp(f);
    return {"bmp", Reader::Bmp, bytes, bytes.size() - 1};
}

Sample pngSample(int colorType, int bitDepth, u32 channels, const char* name) {
    PngFixture f;
    f.width = 5;
    f.height = 4;
    f.colorType = colorType;
    f.bitDepth = bitDepth;
    if (colorType == PNG_COLOR_TYPE_PALETTE) f.palette = {{1, 2, 3}, {4, 5, 6}};
    for (u32 y = 0; y < f.height; ++y) {
        Bytes row(f.width * channels * (bitDepth / 8 ? bitDepth / 8 : 1));
        for (size_t i = 0; i < row.size(); ++i) row[i] = u8((i * 7 + y) % (colorType == PNG_COLOR_TYPE_PALETTE ? 2 : 251));
        f.rows.push_back(row);
    }
    Bytes bytes = makePng(f);
    // The IEND chunk (12 bytes) is never read.
    return {name, Reader::Png, bytes, bytes.size() - 13};
}

Sample ddsSample() {
    DdsFixture f;
    f.width = 8;
    f.height = 4;
    f.mipCount = 4;
    f.pixelFormatFlags = 0x4;
    f.fourCC = "DXT5";
    f.data = Bytes(32 + 16 + 16 + 16, 0x33);
    Bytes bytes = makeDds(f);
    return {"dds", Reader::Dds, bytes, bytes.size() - 1};
}

Sample plainSample() {
    Sample s = bmpSample();
    s.name = "plain";
    s.reader = Reader::Plain;
    return s;
}

class BrokenImages : public testing::TestWithParam<Sample> {};

TEST_P(BrokenImages, IntactSampleDecodes) {
    EXPECT_TRUE(decodes(GetParam().reader, GetParam().bytes, fixturePath("intact")));
}

TEST_P(BrokenImages, EveryCutThatLosesDataFails) {
    const Sample& s = GetParam();
    std::string path = fixturePath("cut");
    for (size_t length = 0; length <= s.lastNeededByte; ++length) {
        Bytes cut(s.bytes.begin(), s.bytes.begin() + length);
        EXPECT_FALSE(decodes(s.reader, cut, path)) << "cut to " << length << " bytes";
    }
}

// Damaged bytes may still decode (a pixel value is just a value); what counts is
// that every reader comes back.
TEST_P(BrokenImages, DamagedBytesNeverCrash) {
    const Sample& s = GetParam();
    std::string path = fixturePath("damaged");
    const u8 values[] = {0x00, 0xFF, 0x7F, 0x80};
    size_t decoded = 0;
    for (size_t at = 0; at < s.bytes.size(); ++at) {
        for (u8 value : values) {
            Bytes damaged = s.bytes;
            damaged[at] = value;
            decoded += decodes(s.reader, damaged, path);
        }
    }
    EXPECT_LT(decoded, s.bytes.size() * 4);
}

INSTANTIATE_TEST_SUITE_P(Corpus, BrokenImages,
                         testing::Values(bmpSample(), plainSample(), ddsSample(),
                                         pngSample(PNG_COLOR_TYPE_RGBA, 8, 4, "pngRgba"),
                                         pngSample(PNG_COLOR_TYPE_GRAY, 16, 1, "pngGrey16"),
                                         pngSample(PNG_COLOR_TYPE_PALETTE, 1, 1, "pngPalette")),
                         [](const testing::TestParamInfo<Sample>& info) { return info.param.name; });

// Chunk-level damage that libpng itself reports: each must come back as a failure.
TEST(BrokenPng, DamagedChunksFail) {
    Sample s = pngSample(PNG_COLOR_TYPE_RGB, 8, 3, "rgb");
    std::string path = fixturePath("chunk.png");
    Bytes badHeaderCrc = s.bytes;
    badHeaderCrc[29] ^= 0x01;  // IHDR CRC
    EXPECT_FALSE(decodes(Reader::Png, badHeaderCrc, path));
    Bytes badData = s.bytes;
    badData[41 + 2] ^= 0xFF;  // inside the first IDAT's zlib stream
    EXPECT_FALSE(decodes(Reader::Png, badData, path));
    Bytes zeroWidth = s.bytes;
    for (int i = 16; i < 20; ++i) zeroWidth[i] = 0;
    EXPECT_FALSE(decodes(Reader::Png, zeroWidth, path));
}

// Headers that promise far more than the file holds are refused before anything
// that large is allocated.
TEST(BrokenHeaders, HugeSidesAreRefused) {
    std::string path = fixturePath("huge");
    Sample png = pngSample(PNG_COLOR_TYPE_RGB, 8, 3, "rgb");
    Bytes hugePng = png.bytes;
    hugePng[16] = 0x00;  // width 0x00FF0005: above the side limit
    hugePng[17] = 0xFF;
    EXPECT_FALSE(decodes(Reader::Png, hugePng, path));

    BmpFixture bmp;
    bmp.width = 16000;
    bmp.height = 16000;
    bmp.pixelData = Bytes(64, 0);
    EXPECT_FALSE(decodes(Reader::Bmp, makeBmp(bmp), path));

    DdsFixture dds;
    dds.width = 16384;
    dds.height = 16384;
    dds.mipCount = 0xFFFFFFFF;
    dds.pixelFormatFlags = 0x4;
    dds.fourCC = "DXT1";
    dds.data = Bytes(64, 0);
    EXPECT_FALSE(decodes(Reader::Dds, makeDds(dds), path));
}

} // namespace
