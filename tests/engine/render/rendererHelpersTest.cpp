// The shared backend rules: free-handle stacks, mip level sizes, uniform
// element names and write bounds, the shader record's names, and the window caption.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include "engine/render/freeHandles.h"
#include "engine/render/shaderRecords.h"
#include "engine/render/textureLevels.h"
#include "engine/render/uniformWrites.h"
#include "engine/render/windowCaption.h"

namespace {

// Checks small helpers on plain values and records, without starting a renderer. Handle stacks are
// pushed and popped directly on a Renderer record, and the size, naming and bounds helpers are
// called with inputs at and just past their limits. The text helpers share one rule: a result that
// does not fit is cut, still ends in a terminator, and is reported by returning false.
TEST(FreeHandles, PopsLastPushedFirst) {
    static Renderer r;
    // The record is static and keeps its contents if the test is repeated in one process, so the
    // count is set before use.
    r.freeVertexInputBufferCount = 0;
    // An empty stack answers RENDERER_NO_HANDLE and leaves the count at 0; an unsigned count taken
    // below zero would wrap to a huge index.
    EXPECT_EQ(popFreeVertexInputBuffer(&r), RENDERER_NO_HANDLE);
    EXPECT_TRUE(pushFreeVertexInputBuffer(&r, 4));
    EXPECT_TRUE(pushFreeVertexInputBuffer(&r, 9));
    EXPECT_EQ(popFreeVertexInputBuffer(&r), 9u);
    EXPECT_EQ(popFreeVertexInputBuffer(&r), 4u);
    EXPECT_EQ(r.freeVertexInputBufferCount, 0u);
}

TEST(FreeHandles, FullStackDropsTheHandleWithoutWritingPastIt) {
    static Renderer r;
    r.freeIndexBufferCount = 0;
    for (u32 i = 0; i < RENDERER_FREE_HANDLE_CAPACITY; ++i) ASSERT_TRUE(pushFreeIndexBuffer(&r, i));
    // The push is refused, so the top is still the last handle accepted by the loop, CAPACITY - 1,
    // and 5000 is not kept anywhere on the stack.
    EXPECT_FALSE(pushFreeIndexBuffer(&r, 5000));
    EXPECT_EQ(r.freeIndexBufferCount, RENDERER_FREE_HANDLE_CAPACITY);
    EXPECT_EQ(popFreeIndexBuffer(&r), RENDERER_FREE_HANDLE_CAPACITY - 1);
}

// One mip level to compute: the format and size of the base texture and the level wanted, followed
// by the expected extents and byte size.
struct LevelCase {
    u32 format, channels, width, height, level;
    u32 levelWidth, levelHeight;
    u64 bytes;
};

TEST(TextureLevels, NonSquareChainsStopAtOnePixel) {
    // Each level halves both sides, but neither goes below 1: 256x64 at level 7 is 2x1, and at 4
    // bytes per pixel takes 8 bytes. Level 40 is more than a 32-bit shift allows, so it must be
    // handled apart and still give 1. Block formats round up to whole 4x4 blocks: 5x9 needs 2x3
    // blocks of 16 bytes, and a 2x1 BC1 level still takes one full block of 8.
    const LevelCase cases[] = {
        {PIXEL_FORMAT_RGBA, 4, 256, 256, 0, 256, 256, 262144},
        {PIXEL_FORMAT_RGBA, 4, 256, 64, 7, 2, 1, 8},
        {PIXEL_FORMAT_RGB, 3, 8, 2, 2, 2, 1, 6},
        {PIXEL_FORMAT_RGB, 3, 8, 2, 3, 1, 1, 3},
        {PIXEL_FORMAT_R8, 1, 1, 1, 40, 1, 1, 1},
        {PIXEL_FORMAT_BC1, 4, 16, 4, 3, 2, 1, 8},
        {PIXEL_FORMAT_BC3, 4, 5, 9, 0, 5, 9, 6 * 16},
        {PIXEL_FORMAT_BC2, 4, 64, 64, 1, 32, 32, 64 * 16},
    };
    for (const LevelCase& c : cases) {
        const u32 w = mipLevelExtent(c.width, c.level), h = mipLevelExtent(c.height, c.level);
        EXPECT_EQ(w, c.levelWidth) << c.width << "x" << c.height << " level " << c.level;
        EXPECT_EQ(h, c.levelHeight) << c.width << "x" << c.height << " level " << c.level;
        EXPECT_EQ(textureLevelByteSize(c.format, c.channels, w, h), c.bytes);
    }
}

TEST(TextureLevels, ChainSizesAndLengths) {
    EXPECT_EQ(fullMipChainLength(256, 256), 9u);
    // The longer side sets the length: 256 needs 9 levels to reach 1, while the side of 64 stays
    // at 1 after its seventh.
    EXPECT_EQ(fullMipChainLength(256, 64), 9u);
    EXPECT_EQ(fullMipChainLength(1, 1), 1u);
    // 4x2 RGBA: 4x2, 2x1, 1x1.
    EXPECT_EQ(textureChainByteSize(PIXEL_FORMAT_RGBA, 4, 4, 2, 3), u64(32 + 8 + 4));
}

TEST(UniformWrites, ElementNamesAreCutToTheirBuffer) {
    char name[UNIFORM_ELEMENT_NAME_CAPACITY];
    EXPECT_TRUE(formatUniformElementName(name, "sphereRadii", 3));
    EXPECT_STREQ(name, "sphereRadii[3]");

    char longName[100];
    memset(longName, 'a', sizeof(longName) - 1);
    longName[sizeof(longName) - 1] = 0;
    // Filling the buffer with a nonzero byte makes a missing terminator show, since strlen would
    // then not stop at the last position.
    memset(name, 'x', sizeof(name));
    EXPECT_FALSE(formatUniformElementName(name, longName, 7));
    EXPECT_EQ(strlen(name), UNIFORM_ELEMENT_NAME_CAPACITY - 1);
}

TEST(UniformWrites, WritesStayInsideTheDeclaredFloats) {
    // The arguments are the declared floats, the first float to write and the number wanted; the
    // result is how many may be written. Starting at 22 of 24, 2 of the 3 fit, and 12 matrices
    // sent to a uniform of 10 are cut from 192 floats to 160.
    EXPECT_EQ(uniformFloatsInside(8, 3, 1), 1u);
    EXPECT_EQ(uniformFloatsInside(8, 7, 1), 1u);
    EXPECT_EQ(uniformFloatsInside(8, 8, 1), 0u);
    EXPECT_EQ(uniformFloatsInside(24, 21, 3), 3u);
    EXPECT_EQ(uniformFloatsInside(24, 22, 3), 2u);
    EXPECT_EQ(uniformFloatsInside(16 * 10, 0, 16 * 12), 160u);
    EXPECT_EQ(uniformFloatsInside(0, 0, 4), 0u);
}

TEST(ShaderRecords, UniformsAreFoundByTheFirstDeclarationOfTheirName) {
    Shader shader;
    shader.uniformCount = 3;
    shader.uniforms = static_cast<ShaderUniform*>(calloc(3, sizeof(ShaderUniform)));
    // A null name stays null when copied, and the repeated name shows which of two equal
    // declarations is found.
    const char* const names[3] = {nullptr, "tint", "tint"};
    for (u32 i = 0; i < 3; ++i) shader.uniforms[i] = {copyShaderName(names[i]), i32(i), 4};
    EXPECT_EQ(shader.uniforms[0].name, nullptr);
    ASSERT_STREQ(shader.uniforms[1].name, "tint");
    EXPECT_NE(shader.uniforms[1].name, names[1]);

    EXPECT_EQ(shaderUniformNamed(&shader, "tint"), &shader.uniforms[1]);
    EXPECT_EQ(shaderUniformNamed(&shader, "model"), nullptr);
    // Looking up null must not match uniform 0, whose own name is null.
    EXPECT_EQ(shaderUniformNamed(&shader, nullptr), nullptr);
    EXPECT_EQ(shaderUniformNamed(nullptr, "tint"), nullptr);

    freeShaderUniforms(&shader);
    EXPECT_EQ(shader.uniforms, nullptr);
    EXPECT_EQ(shader.uniformCount, 0u);
    EXPECT_EQ(shaderUniformNamed(&shader, "tint"), nullptr);
    // Freeing again is allowed because the first call left a null array and a count of 0.
    freeShaderUniforms(&shader);
}

TEST(WindowCaption, TitleBlanksAndSuffix) {
    char caption[WINDOW_CAPTION_CAPACITY];
    EXPECT_TRUE(formatWindowCaption(caption, "Town", "(OpenGL3.0)"));
    EXPECT_STREQ(caption, "Town  (OpenGL3.0)");

    char title[200];
    memset(title, 't', sizeof(title) - 1);
    title[sizeof(title) - 1] = 0;
    // 199 characters, 2 blanks and an 11-character suffix do not fit, so the caption is cut and
    // the call returns false.
    EXPECT_FALSE(formatWindowCaption(caption, title, "(DirectX12)"));
    EXPECT_EQ(strlen(caption), WINDOW_CAPTION_CAPACITY - 1);

    title[114] = 0; // the longest title whose whole caption fits
    EXPECT_TRUE(formatWindowCaption(caption, title, "(DirectX12)"));
    // 114 + 2 + 11 = 127 characters, which leaves one byte for the terminator.
    EXPECT_EQ(strlen(caption), 127u);
}

} // namespace
