/*
 * Checks loadTextureFromFile from the path to the upload, with a recording renderer in place of a
 * real one. Each test writes a BMP, PNG or DDS fixture or names a missing file, loads it into the
 * fixture's texture, then compares the texture's fields with what the renderer recorded. The cases
 * cover the choice of reader by file name, pixel formats, mip counts, upload sizes and failed
 * loads. The loader reaches the renderer through the global programRenderer, which must be set
 * before a load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/textureLoader.h"
#include "engine/render/programRenderer.h"
#include "imageFixtures.h"
#include "recordingRenderer.h"

namespace {

// Gives each test a freshly reset renderer and an empty texture. The recorded calls are cleared
// last in SetUp, so the calls made by initRenderer don't mix with those under test. TearDown
// releases the texture while programRenderer still points at the renderer, and only then resets
// both.
class TextureLoading : public testing::Test {
protected:
    Renderer renderer = {};
    Texture texture;

    void SetUp() override {
        resetRecordingRenderer(&renderer);
        ASSERT_TRUE(initRenderer(&renderer, RendererSettings{1280, 720, 32, 60, WINDOWED}, "images"));
        programRenderer = &renderer;
        clearRecordedCalls();
    }
    void TearDown() override {
        texture.release();
        resetRecordingRenderer(&renderer);
        programRenderer = nullptr;
    }

    // Handles count from 1, so handle 1 is textures[0]. Valid only after a successful load has
    // given the texture a handle.
    const RecordedTexture& uploaded() { return renderer.internal->textures[texture.id - 1]; }
    size_t uploads() {
        size_t count = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const RecordedCall& call : recordedCalls()) count += call.name == "uploadTextureInRenderer";
        return count;
    }
};

Bytes bmpOf(i32 width, i32 height) {
    BmpFixture f;
    f.width = width;
    f.height = height;
    // Rows are padded to a multiple of four bytes: width 1 needs 3 and takes 4, width 2 needs 6
    // and takes 8. Zero bytes make every pixel black.
    f.pixelData = Bytes(size_t((u32(width) * 3 + 3) & ~3u) * u32(height), 0);
    return makeBmp(f);
}

TEST_F(TextureLoading, OneBlackBmpPixelIsAOneLevelBgrTexture) {
    std::string path = fixturePath("black.bmp");
    writeBytes(path, bmpOf(1, 1));
    ASSERT_TRUE(loadTextureFromFile(&texture, path.c_str()));
    EXPECT_NE(texture.id, RENDERER_NO_HANDLE);
    EXPECT_EQ(texture.width, 1);
    EXPECT_EQ(texture.height, 1);
    EXPECT_EQ(texture.channels, 3);
    EXPECT_EQ(texture.pixelFormat, PIXEL_FORMAT_BGR);
    const RecordedTexture& t = uploaded();
    EXPECT_EQ(t.kind, TEXTURE_KIND_COLOR_MIPMAPPED);
    EXPECT_EQ(t.wrap, WRAP_MIRRORED_REPEAT);
    EXPECT_EQ(t.mipsInData, 1);
    // A 1 x 1 picture cannot be halved, so the level in the file is also the only one wanted.
    EXPECT_EQ(t.mipsWanted, 1);
    EXPECT_EQ(t.channels, 3);
    EXPECT_EQ(t.format, PIXEL_FORMAT_BGR);
    EXPECT_TRUE(t.hadData);
}

struct ReaderCase {
    const char* name;
    const char* fileName;
    u16 channels;
    u16 pixelFormat;
};

void PrintTo(const ReaderCase& value, std::ostream* out) { *out << value.name; }

// Joins the renderer set-up with a parameter, since TextureLoading itself is not parameterised.
class ReaderChoice : public TextureLoading, public testing::WithParamInterface<ReaderCase> {};

// The last four characters choose, case-sensitive; anything else is read as a
// BMP and uploaded as 4-byte BGRA.
TEST_P(ReaderChoice, FollowsTheExtension) {
    std::string path = fixturePath(GetParam().fileName);
    // Every case writes the same BMP bytes, so only the file name can change the outcome.
    writeBytes(path, bmpOf(2, 2));
    ASSERT_TRUE(loadTextureFromFile(&texture, path.c_str()));
    EXPECT_EQ(texture.channels, GetParam().channels);
    EXPECT_EQ(texture.pixelFormat, GetParam().pixelFormat);
}

INSTANTIATE_TEST_SUITE_P(Paths, ReaderChoice,
                         testing::Values(ReaderCase{"bmp", "a.bmp", 3, PIXEL_FORMAT_BGR},
                                         ReaderCase{"upperCase", "a.BMP", 4, PIXEL_FORMAT_BGRA},
                                         ReaderCase{"jpg", "a.jpg", 4, PIXEL_FORMAT_BGRA},
                                         ReaderCase{"shortExtension", "a.bm", 4, PIXEL_FORMAT_BGRA},
                                         ReaderCase{"noDot", "abmp", 4, PIXEL_FORMAT_BGRA}),
                         [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

// The path must be shorter than the four characters that choose a reader, which a full fixture
// path cannot be. The test therefore enters the output folder and loads the bare name "ab".
TEST_F(TextureLoading, ShortPathsGoToThePlainReader) {
    std::string folder = fixturePath("");
    std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(folder);
    writeBytes("ab", bmpOf(1, 1));
    bool loaded = loadTextureFromFile(&texture, "ab");
    // The working directory belongs to the whole process, so it is restored before the assertion:
    // a failed ASSERT_TRUE returns at once and would leave later tests in the wrong folder.
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(texture.pixelFormat, PIXEL_FORMAT_BGRA);
}

// One RGBA pixel as a PNG file of that name among the fixtures; returns its path.
std::string writeOnePixelPng(const char* name) {
    PngFixture png;
    png.colorType = PNG_COLOR_TYPE_RGBA;
    // Alpha 255 keeps the colour unchanged by premultiplication.
    png.rows = {{1, 2, 3, 255}};
    std::string path = fixturePath(name);
    writeBytes(path, makePng(png));
    return path;
}

// An 8 x 8 DXT5 file with its four levels (four blocks, then one block each);
// returns its path.
std::string writeDxt5Chain(const char* name) {
    DdsFixture dds;
    dds.width = 8;
    dds.height = 8;
    dds.mipCount = 4;
    dds.pixelFormatFlags = 0x4;
    dds.fourCC = "DXT5";
    // At 16 bytes a block, 8 x 8 takes four blocks or 64 bytes, and 4 x 4, 2 x 2 and 1 x 1 take
    // one each: 112 in all.
    dds.data = Bytes(64 + 16 * 3, 0);
    std::string path = fixturePath(name);
    writeBytes(path, makeDds(dds));
    return path;
}

TEST_F(TextureLoading, PngAndDdsCarryTheirFormats) {
    std::string pngPath = writeOnePixelPng("a.png");
    ASSERT_TRUE(loadTextureFromFile(&texture, pngPath.c_str()));
    EXPECT_EQ(texture.pixelFormat, PIXEL_FORMAT_RGBA);
    EXPECT_EQ(texture.channels, 4);

    std::string ddsPath = writeDxt5Chain("a.dds");
    // Kept from the PNG load, to show that loading a second file into the same texture reuses its
    // handle.
    u32 handle = texture.id;
    ASSERT_TRUE(loadTextureFromFile(&texture, ddsPath.c_str()));
    EXPECT_EQ(texture.id, handle);  // respecified in place
    EXPECT_EQ(texture.pixelFormat, PIXEL_FORMAT_BC3);
    EXPECT_EQ(uploaded().mipsInData, 4);
    EXPECT_EQ(uploaded().mipsWanted, 4);
}

// The upload says how many bytes its levels hold, so that a backend can keep
// inside them: 1 x 1 RGBA, then DXT5 blocks of 8 x 8, 4 x 4, 2 x 2 and 1 x 1.
TEST_F(TextureLoading, UploadsHandOverTheSizeOfTheirLevels) {
    std::string pngPath = writeOnePixelPng("sized.png");
    ASSERT_TRUE(loadTextureFromFile(&texture, pngPath.c_str()));

    std::string ddsPath = writeDxt5Chain("sized.dds");
    ASSERT_TRUE(loadTextureFromFile(&texture, ddsPath.c_str()));

    std::vector<std::string> sizes;
    for (const RecordedCall& call : recordedCalls())
        if (call.name == "uploadTextureInRenderer") sizes.push_back(call.args.substr(0, call.args.find(' ')));
    // The recorded arguments start with the byte count, cut off at the first space. One RGBA pixel
    // is 4 bytes and the DXT5 chain is 64 + 3 × 16 = 112, in the order of the loads.
    EXPECT_EQ(sizes, (std::vector<std::string>{"4", "112"}));
}

struct MipCase {
    i32 width, height;
    u16 wanted;
};

class MipsWanted : public TextureLoading, public testing::WithParamInterface<MipCase> {};

// The BMP itself holds one level; the count expected here is that of a full chain down to 1 x 1.
TEST_P(MipsWanted, CountHalvingsOfTheLargerSide) {
    std::string path = fixturePath("mips.bmp");
    writeBytes(path, bmpOf(GetParam().width, GetParam().height));
    ASSERT_TRUE(loadTextureFromFile(&texture, path.c_str()));
    EXPECT_EQ(uploaded().mipsWanted, GetParam().wanted);
}

// The larger side is halved, rounding down, until it reaches 1: 300, 150, 75, 37, 18, 9, 4, 2, 1
// makes nine levels. 1024 x 1 shows that the shorter side doesn't end the chain, and 2 x 3 that 3
// halves straight to 1.
INSTANTIATE_TEST_SUITE_P(Sizes, MipsWanted,
                         testing::Values(MipCase{256, 64, 9}, MipCase{300, 200, 9}, MipCase{1, 1, 1},
                                         MipCase{2, 3, 2}, MipCase{1024, 1, 11}));

// A file that cannot be read is reported and nothing is uploaded.
TEST_F(TextureLoading, AMissingOrBrokenFileUploadsNothing) {
    // A marker value: it must still be 5 after both failures, so a failed load leaves the width
    // alone.
    texture.width = 5;
    EXPECT_FALSE(loadTextureFromFile(&texture, fixturePath("absent.png").c_str()));
    std::string broken = fixturePath("broken.dds");
    // Ten zero bytes have neither the DDS magic nor room for a header, so this file opens but
    // fails in the reader, unlike the absent one.
    writeBytes(broken, Bytes(10, 0));
    EXPECT_FALSE(loadTextureFromFile(&texture, broken.c_str()));
    EXPECT_EQ(uploads(), 0u);
    EXPECT_EQ(texture.id, RENDERER_NO_HANDLE);
    EXPECT_EQ(texture.width, 5);
}

} // namespace
