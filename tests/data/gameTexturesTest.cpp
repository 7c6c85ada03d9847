// Every picture the game loads, decoded by the engine's own readers and uploaded by
// its texture loader, from the data that the build wrote into the program's data
// folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtData.h"
#include "engine/image/bmpReader.h"
#include "engine/image/pngReader.h"
#include "engine/image/textureLoader.h"
#include "engine/render/programRenderer.h"
#include "game/pieceList.h"
#include "game/resourceFiles.h"
#include "recordingRenderer.h"

namespace {

// Expected shape of one picture file. The decoding test compares all three numbers with what the
// reader reports, while the upload test takes only the path from here.
struct Picture {
    std::string path;
    u16 width;
    u16 height;
    u16 channels;
};

// The pictures of resources.cpp's own tables, at the sizes the data gives them.
std::vector<Picture> namedPictures() {
    // The 1 x 1 black entry is listed so that the upload test covers it. Its numbers are not
    // compared in the PNG loop, which skips that path.
    std::vector<Picture> pictures = {
        {kRoadTexturePath, 256, 256, 3},
        {kBlackTexturePath, 1, 1, 3},
        {kFirstMarkerPath, 128, 128, 4},
        {kSecondMarkerPath, 128, 128, 4},
    };
    for (const char* path : kMayorTexturePaths) pictures.push_back({path, 1024, 512, 3});
    for (const char* path : kPeopleTexturePaths) pictures.push_back({path, 256, 256, 3});
    return pictures;
}

// Gathers the texture names of both piece lists. Each name is copied into a std::string, so the
// result does not depend on the list, which is reused for the second path and dies on return. The
// checks are EXPECT because gtest's ASSERT needs a function that returns void.
std::vector<std::string> pieceTextures() {
    std::vector<std::string> names;
    DynamicArray<String> list;
    for (const char* path : {kLightPieceList, kDarkPieceList}) {
        EXPECT_TRUE(readPieceList(path, &list)) << path;
        EXPECT_GT(list.count, 10u) << path;
        for (u32 i = 0; i < list.count; ++i) names.push_back(list[i].text);
    }
    return names;
}

// A power of two has a single bit set, so taking one away clears it: 256 & 255 is 0, but 6 & 5 is
// 4. Zero would pass the bit test as well and is ruled out first.
bool powerOfTwo(u32 value) {
    return value > 0 && (value & (value - 1)) == 0;
}

class GameTextures : public testing::Test {
protected:
    void SetUp() override { useDistFolder(); }
};

TEST_F(GameTextures, EveryNamedPictureDecodesAtItsSize) {
    for (const Picture& picture : namedPictures()) {
        // This picture goes through loadBMP in a test of its own. The comparison is by text, since
        // path is a std::string.
        if (picture.path == kBlackTexturePath) continue;
        u16 width = 0, height = 0, channels = 0;
        u8* pixels = loadPNG(picture.path.c_str(), &width, &height, &channels);
        ASSERT_NE(pixels, nullptr) << picture.path;
        EXPECT_EQ(width, picture.width) << picture.path;
        EXPECT_EQ(height, picture.height) << picture.path;
        EXPECT_EQ(channels, picture.channels) << picture.path;
        // The pixels come as an array that the caller owns, so every pass of the loop has to
        // release its own.
        delete[] pixels;
    }
}

TEST_F(GameTextures, EveryTownPieceTextureDecodesAsColour) {
    for (const std::string& name : pieceTextures()) {
        u16 width = 0, height = 0, channels = 0;
        u8* pixels = loadPNG(name.c_str(), &width, &height, &channels);
        ASSERT_NE(pixels, nullptr) << name;
        EXPECT_EQ(channels, 3) << name;
        delete[] pixels;
    }
}

TEST_F(GameTextures, MarkersAreClearAroundTheirSign) {
    for (const char* name : {kFirstMarkerPath, kSecondMarkerPath}) {
        u16 width = 0, height = 0, channels = 0;
        u8* pixels = loadPNG(name, &width, &height, &channels);
        ASSERT_NE(pixels, nullptr) << name;
        ASSERT_EQ(channels, 4);
        // Premultiplied by the reader: a clear corner is all zero.
        EXPECT_EQ(pixels[0] | pixels[1] | pixels[2] | pixels[3], 0) << name;
        // Finds the highest alpha in the picture, the fourth byte of each pixel. At 128 x 128 the
        // loop visits 16384 pixels and the last alpha is byte 65535. A picture that is clear all
        // over would leave this at 0 and fail below.
        u8 most = 0;
        for (u32 i = 0; i < u32(width) * height; ++i) most = pixels[i * 4 + 3] > most ? pixels[i * 4 + 3] : most;
        EXPECT_EQ(most, 255) << name;
        delete[] pixels;
    }
}

TEST_F(GameTextures, BlackPixelIsOneBlackPixel) {
    u16 width = 0, height = 0;
    u8* pixels = loadBMP(kBlackTexturePath, &width, &height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(pixels[0] | pixels[1] | pixels[2], 0);
    delete[] pixels;
}

// Every texture goes up mip-mapped and the town's pieces repeat, so every side is
// a power of two and the whole chain down to 1 x 1 is asked for.
TEST_F(GameTextures, EveryTextureTheGameLoadsUploadsWithAFullMipChain) {
    // Has to run before the first load, because the checks below read what this backend recorded
    // for each upload.
    startRecordingBackend();
    std::vector<std::string> paths;
    for (const Picture& picture : namedPictures()) paths.push_back(picture.path);
    for (const std::string& name : pieceTextures()) paths.push_back(name);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Texture texture;
        ASSERT_TRUE(loadTextureFromFile(&texture, path.c_str()));
        ASSERT_NE(texture.id, RENDERER_NO_HANDLE);
        // Ids start at 1 and records at 0, so texture 1 is record 0. The assertion above keeps the
        // "no handle" value from being used as an index.
        const RecordedTexture& uploaded = programRenderer->internal->textures[texture.id - 1];
        EXPECT_TRUE(uploaded.hadData);
        EXPECT_EQ(uploaded.kind, TEXTURE_KIND_COLOR_MIPMAPPED);
        EXPECT_TRUE(powerOfTwo(uploaded.width)) << uploaded.width;
        EXPECT_TRUE(powerOfTwo(uploaded.height)) << uploaded.height;
        // Counts the levels by halving the longer side until it is 1. For 1024 x 512 that is ten
        // halvings and the full-size level, 11 in all; the 1 x 1 picture never enters the loop and
        // wants 1.
        u32 levels = 1;
        for (u32 side = uploaded.width > uploaded.height ? uploaded.width : uploaded.height; side > 1; side /= 2) {
            ++levels;
        }
        EXPECT_EQ(uploaded.mipsWanted, levels);
        EXPECT_EQ(uploaded.channels, texture.channels);
        EXPECT_EQ(uploaded.format, texture.pixelFormat);
    }
}

}  // namespace
