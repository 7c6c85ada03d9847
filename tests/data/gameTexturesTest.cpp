// Every picture the game loads, decoded by the engine's own readers from the data
// that the build wrote into the program's data folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/image/bmpReader.h"
#include "engine/image/pngReader.h"

namespace {

std::string distPath(const std::string& name) {
    return std::string(TOVRIC_DIST_DIR) + "/" + name;
}

// The texture names of a town piece list: u32 count, then a u64 length and the bytes of each.
std::vector<std::string> pieceTextures(const char* list) {
    std::vector<std::string> names;
    FILE* file = std::fopen(distPath(list).c_str(), "rb");
    if (!file) return names;
    u32 count = 0;
    if (std::fread(&count, 4, 1, file) == 1) {
        for (u32 i = 0; i < count; ++i) {
            u64 length = 0;
            if (std::fread(&length, 8, 1, file) != 1 || length >= 512) break;
            std::string name(length, '\0');
            if (std::fread(&name[0], 1, length, file) != length) break;
            names.push_back(name);
        }
    }
    std::fclose(file);
    return names;
}

struct Picture {
    const char* name;
    u16 width;
    u16 height;
    u16 channels;
};

const Picture kPictures[] = {
    {"femme-visible_1.png", 256, 256, 3}, {"femme-visible_2.png", 256, 256, 3}, {"madame.png", 256, 256, 3},
    {"madame2.png", 256, 256, 3}, {"homme-visible_1.png", 256, 256, 3}, {"homme-visible_2.png", 256, 256, 3},
    {"bucheron.png", 256, 256, 3}, {"bonhomme.png", 256, 256, 3}, {"femme-invisible_1.png", 256, 256, 3},
    {"femme-invisible_2.png", 256, 256, 3}, {"homme-invisible_1.png", 256, 256, 3},
    {"homme-invisible_2.png", 256, 256, 3}, {"otherroad.png", 256, 256, 3}, {"selectorAxe.png", 128, 128, 4},
    {"selectorAxe2.png", 128, 128, 4}, {"maire/maire_1.png", 1024, 512, 3}, {"maire/maire_2.png", 1024, 512, 3},
    {"maire/maire_3.png", 1024, 512, 3}, {"maire/maire_4.png", 1024, 512, 3}, {"maire/maire_5.png", 1024, 512, 3},
    {"maire/maire_6.png", 1024, 512, 3},
};

TEST(GameTextures, EveryNamedPictureDecodesAtItsSize) {
    for (const Picture& picture : kPictures) {
        u16 width = 0, height = 0, channels = 0;
        std::string path = distPath(std::string("data/Lissmere/textures/") + picture.name);
        u8* pixels = loadPNG(path.c_str(), &width, &height, &channels);
        ASSERT_NE(pixels, nullptr) << picture.name;
        EXPECT_EQ(width, picture.width) << picture.name;
        EXPECT_EQ(height, picture.height) << picture.name;
        EXPECT_EQ(channels, picture.channels) << picture.name;
        delete[] pixels;
    }
}

TEST(GameTextures, EveryTownPieceTextureDecodesAtPowersOfTwo) {
    for (const char* list : {"data/Lissmere/town_light_textures", "data/Lissmere/town_dark_textures"}) {
        std::vector<std::string> names = pieceTextures(list);
        ASSERT_GT(names.size(), 10u) << list;
        for (const std::string& name : names) {
            u16 width = 0, height = 0, channels = 0;
            u8* pixels = loadPNG(distPath(name).c_str(), &width, &height, &channels);
            ASSERT_NE(pixels, nullptr) << name;
            EXPECT_TRUE(width > 0 && (width & (width - 1)) == 0) << name;
            EXPECT_TRUE(height > 0 && (height & (height - 1)) == 0) << name;
            EXPECT_EQ(channels, 3) << name;
            delete[] pixels;
        }
    }
}

TEST(GameTextures, MarkersAreClearAroundTheirSign) {
    for (const char* name : {"selectorAxe.png", "selectorAxe2.png"}) {
        u16 width = 0, height = 0, channels = 0;
        std::string path = distPath(std::string("data/Lissmere/textures/") + name);
        u8* pixels = loadPNG(path.c_str(), &width, &height, &channels);
        ASSERT_NE(pixels, nullptr) << name;
        ASSERT_EQ(channels, 4);
        // Premultiplied by the reader: a clear corner is all zero.
        EXPECT_EQ(pixels[0] | pixels[1] | pixels[2] | pixels[3], 0) << name;
        u8 most = 0;
        for (u32 i = 0; i < u32(width) * height; ++i) most = pixels[i * 4 + 3] > most ? pixels[i * 4 + 3] : most;
        EXPECT_EQ(most, 255) << name;
        delete[] pixels;
    }
}

TEST(GameTextures, BlackPixelIsOneBlackPixel) {
    u16 width = 0, height = 0;
    u8* pixels = loadBMP(distPath("data/Lissmere/textures/blackpixel.bmp").c_str(), &width, &height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(pixels[0] | pixels[1] | pixels[2], 0);
    delete[] pixels;
}

}  // namespace
