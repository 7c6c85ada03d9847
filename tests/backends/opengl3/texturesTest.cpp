// Textures in every PixelFormat: levels, formats and texels read back with
// glGetTexLevelParameteriv, glGetTexImage and glGetCompressedTexImage, and the
// sampling and binding state they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/opengl3/shaderSlots.h"
#include "glTestSupport.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

// The value starts at -1 because GL leaves it untouched when a query fails, so a failure cannot
// pass for the size 0 of an absent level. The query reads the texture bound on the active unit,
// which is why each caller first makes a call that leaves its texture bound.
GLint levelParameter(GLint level, GLenum name) {
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

// Reads a setting of the whole texture bound on the active unit, with the same -1 for a failed
// query.
GLint textureParameter(GLenum name) {
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// The count must be the level's width times its height: GL writes the whole level whatever the
// vector's size. Asking for RGBA lets one reader serve all uncompressed colour formats, since GL
// fills absent colours with 0 and an absent alpha with 255.
std::vector<u8> texels(GLint level, u32 count) {
    std::vector<u8> rgba(count * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Bytes wrap at 256. With seed 11 they start 11, 48, 85, and byte 8 is 11 + 296 + 1 = 308, stored
// as 52. The shifted term keeps the sequence from repeating every 256 bytes, so data read from a
// wrong offset shows up.
std::vector<u8> pattern(u32 count, u8 seed) {
    std::vector<u8> bytes(count);
    for (u32 i = 0; i < count; ++i) bytes[i] = u8(seed + i * 37 + (i >> 3));
    return bytes;
}

class OpenGLTextures : public OpenGLTest {
protected:
    void prepare() override { r->currentShader = nullptr; }
    // The format comes as a plain number and is cast here, so a test can also pass a code that no
    // PixelFormat has. Without a handle a new texture is made. The result is the GL name, and the
    // texture stays bound on unit 0 for the queries that follow.
    u32 upload(const void* data, u16 width, u16 height, TextureKind kind, WrapMode wrap, u16 mipsInData,
               u16 mipsWanted, u16 channels, u32 format, u32 handle = RENDERER_NO_HANDLE) {
        return uploadTextureInRenderer(r, data, 0, width, height, kind, wrap, mipsInData, mipsWanted, channels,
                                       PixelFormat(format), handle);
    }
};

struct PlainFormatCase {
    const char* name;
    u32 format;
    // Also the bytes per texel, as each channel takes one byte; the test steps through its data by
    // this amount.
    u16 channels;
    // BGR and BGRA expect the same internal format as RGB and RGBA: the byte order matters only
    // while the data is read, not in what GL stores.
    GLint internalFormat;
    // Where red, green, blue and alpha of a texel sit in its bytes (-1: not given).
    int red, green, blue, alpha;
};

class PlainFormats : public OpenGLTextures, public ::testing::WithParamInterface<PlainFormatCase> {};

// 5 x 3 texels: rows whose byte length is no multiple of 4 must stay tightly packed.
TEST_P(PlainFormats, TexelsAndFormatsReadBack) {
    const PlainFormatCase& c = GetParam();
    const u16 width = 5;
    const u16 height = 3;
    // Rows take 5, 15 or 20 bytes for 1, 3 or 4 channels. Under GL's default unpack alignment of
    // 4, the second one-channel row would be read from byte 8 instead of byte 5.
    const std::vector<u8> data = pattern(width * height * c.channels, 11);
    const u32 texture = upload(data.data(), width, height, TEXTURE_KIND_COLOR, WRAP_REPEAT, 1, 1, c.channels, c.format);
    // The queries below read whatever is bound, so this also proves that they look at the uploaded
    // texture.
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), texture);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), width);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), height);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat);

    const std::vector<u8> rgba = texels(0, width * height);
    for (u32 i = 0; i < u32(width * height); ++i) {
        const u8* texel = &data[i * c.channels];
        // For the Bgr case the first texel's bytes are 11, 48, 85, so red is byte 2 = 85, green
        // 48, blue 11, and alpha, which is not given, 255.
        const u8 expected[4] = {c.red >= 0 ? texel[c.red] : u8(0), c.green >= 0 ? texel[c.green] : u8(0),
                                c.blue >= 0 ? texel[c.blue] : u8(0), c.alpha >= 0 ? texel[c.alpha] : u8(255)};
        // An assertion ends the test at the first wrong channel, so one swapped format does not
        // report every texel.
        for (u32 k = 0; k < 4; ++k) ASSERT_EQ(rgba[i * 4 + k], expected[k]) << "texel " << i << " channel " << k;
    }
}

// The name in each row becomes the end of the test's name, so it must be unique and hold only
// letters, digits or underscores. Code 99 covers the fallback for a format that is not listed.
INSTANTIATE_TEST_SUITE_P(
    Formats, PlainFormats,
    ::testing::Values(PlainFormatCase{"OneChannel", PIXEL_FORMAT_R8, 1, GL_RED, 0, -1, -1, -1},
                      PlainFormatCase{"Rgb", PIXEL_FORMAT_RGB, 3, GL_RGB, 0, 1, 2, -1},
                      PlainFormatCase{"Bgr", PIXEL_FORMAT_BGR, 3, GL_RGB, 2, 1, 0, -1},
                      PlainFormatCase{"Rgba", PIXEL_FORMAT_RGBA, 4, GL_RGBA, 0, 1, 2, 3},
                      PlainFormatCase{"Bgra", PIXEL_FORMAT_BGRA, 4, GL_RGBA, 2, 1, 0, 3},
                      PlainFormatCase{"UnknownCodeReadsAsRgba", 99, 4, GL_RGBA, 0, 1, 2, 3}),
    [](const ::testing::TestParamInfo<PlainFormatCase>& info) { return std::string(info.param.name); });

struct CompressedCase {
    const char* name;
    u32 format;
    GLint internalFormat;
    // Size of one block of 4 x 4 texels. A level smaller than that still takes a whole block.
    u32 blockBytes;
};

class CompressedFormats : public OpenGLTextures, public ::testing::WithParamInterface<CompressedCase> {};

// Compares the stored blocks byte for byte instead of decoded colours, so arbitrary bytes serve as
// data and no decoder's rounding comes into it.
TEST_P(CompressedFormats, EveryLevelKeepsItsBlocks) {
    const CompressedCase& c = GetParam();
    // 8 x 8 down to 1 x 1: 4, 1, 1 and 1 blocks.
    const u32 levelBlocks[] = {4, 1, 1, 1};
    std::vector<u8> data;
    for (u32 blocks : levelBlocks) {
        // Seeding with the bytes gathered so far makes the levels differ: for 8-byte blocks the
        // seeds are 0, 32, 40 and 48. A level filled from another level's offset would therefore
        // not match.
        const std::vector<u8> level = pattern(blocks * c.blockBytes, u8(data.size()));
        data.insert(data.end(), level.begin(), level.end());
    }
    upload(data.data(), 8, 8, TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 4, 4, 4, c.format);

    u32 offset = 0;
    for (GLint level = 0; level < 4; ++level) {
        // The offset walks the data as the upload must: with 16-byte blocks the levels start at 0,
        // 64, 80 and 96 and end at 112.
        const u32 bytes = levelBlocks[level] * c.blockBytes;
        EXPECT_EQ(levelParameter(level, GL_TEXTURE_COMPRESSED), GL_TRUE);
        EXPECT_EQ(levelParameter(level, GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat);
        EXPECT_EQ(levelParameter(level, GL_TEXTURE_WIDTH), 8 >> level);
        // The 2 x 2 and 1 x 1 levels must report one full block each, not a size worked out from
        // their texel count.
        EXPECT_EQ(levelParameter(level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), GLint(bytes));
        std::vector<u8> stored(bytes);
        // Called through a loaded pointer because the Windows GL library exports only the
        // functions of GL 1.1. GL writes the whole level, so the buffer has to be sized
        // beforehand.
        testGL.getCompressedTexImage(GL_TEXTURE_2D, level, stored.data());
        EXPECT_EQ(stored, std::vector<u8>(data.begin() + offset, data.begin() + offset + bytes)) << "level " << level;
        offset += bytes;
    }
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    // The last level index is one less than the count. A mipmapping filter needs each level up to
    // this index to exist, or the texture is incomplete and does not sample properly.
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAX_LEVEL), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CompressedFormats,
    ::testing::Values(CompressedCase{"Bc1", PIXEL_FORMAT_BC1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8},
                      CompressedCase{"Bc2", PIXEL_FORMAT_BC2, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16},
                      CompressedCase{"Bc3", PIXEL_FORMAT_BC3, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16}),
    [](const ::testing::TestParamInfo<CompressedCase>& info) { return std::string(info.param.name); });

// The sides reach 1 at different levels: the height at level 6, the width only at level 8. A chain
// that stopped with the shorter side, or let it fall to 0, would fail here.
TEST_F(OpenGLTextures, AWideBc1ChainHalvesEachSideDownToOne) {
    std::vector<u8> data;
    for (u32 level = 0; level < 9; ++level) {
        const u32 w = std::max(1u, 256u >> level);
        // At level 7 the shift gives 64 >> 7 = 0, so the side is held at 1.
        const u32 h = std::max(1u, 64u >> level);
        // Only the appended bytes get the fill value. Level 5 is 8 x 2 texels: 2 blocks across, 1
        // down, 16 bytes. Rounding each side up separately is what keeps the later levels' offsets
        // right.
        data.resize(data.size() + (w + 3) / 4 * ((h + 3) / 4) * 8, u8(level));
    }
    upload(data.data(), 256, 64, TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 9, 9, 4, PIXEL_FORMAT_BC1);
    const GLint sizes[9][2] = {{256, 64}, {128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}};
    for (GLint level = 0; level < 9; ++level) {
        EXPECT_EQ(levelParameter(level, GL_TEXTURE_WIDTH), sizes[level][0]) << level;
        EXPECT_EQ(levelParameter(level, GL_TEXTURE_HEIGHT), sizes[level][1]) << level;
    }
    // From level 4 on the height is at most one block, where rounding matters: at level 5 half a
    // byte per texel would give 8 bytes, while two whole blocks take 16.
    for (GLint level = 4; level < 9; ++level) {
        const GLint blocks = (sizes[level][0] + 3) / 4 * ((sizes[level][1] + 3) / 4);
        EXPECT_EQ(levelParameter(level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), blocks * 8) << level;
    }
}

TEST_F(OpenGLTextures, LevelsInTheDataAreUploadedOneAfterTheOther) {
    // 4 x 2, 2 x 1 and 1 x 1 RGB levels, each of one colour.
    const u8 colours[3][3] = {{200, 10, 20}, {30, 180, 40}, {50, 60, 170}};
    const u32 texelCounts[3] = {8, 2, 1};
    std::vector<u8> data;
    for (u32 level = 0; level < 3; ++level) {
        // Three bytes per texel make levels of 24, 6 and 3 bytes, so the second starts at byte 24
        // and the third at byte 30.
        for (u32 i = 0; i < texelCounts[level]; ++i) data.insert(data.end(), colours[level], colours[level] + 3);
    }
    // The data holds as many levels as are wanted, so they must be taken as given. A generated
    // chain would show the first level's colour throughout.
    upload(data.data(), 4, 2, TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 3, 3, 3, PIXEL_FORMAT_RGB);
    for (GLint level = 0; level < 3; ++level) {
        const std::vector<u8> rgba = texels(level, texelCounts[level]);
        for (u32 i = 0; i < texelCounts[level]; ++i) {
            EXPECT_EQ(rgba[i * 4 + 0], colours[level][0]) << level;
            EXPECT_EQ(rgba[i * 4 + 1], colours[level][1]) << level;
            EXPECT_EQ(rgba[i * 4 + 2], colours[level][2]) << level;
        }
    }
    // Three levels end at index 2.
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAX_LEVEL), 2);
}

TEST_F(OpenGLTextures, FewerLevelsThanWantedGetAGeneratedChain) {
    std::vector<u8> data;
    // One colour everywhere makes the result independent of the filter used to shrink the level:
    // each average is the same colour.
    for (u32 i = 0; i < 256 * 256; ++i) data.insert(data.end(), {10, 20, 30, 255});
    // One level is given and nine are wanted; 256 halves to 1 in eight steps, so level 8 is the
    // last.
    upload(data.data(), 256, 256, TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 1, 9, 4, PIXEL_FORMAT_RGBA);
    EXPECT_EQ(levelParameter(8, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(levelParameter(8, GL_TEXTURE_HEIGHT), 1);
    EXPECT_EQ(texels(8, 1), (std::vector<u8>{10, 20, 30, 255}));
    EXPECT_EQ(texels(4, 16 * 16)[0], 10);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

TEST_F(OpenGLTextures, DataWithFewerLevelsThanWantedGetTheirChainMadeFromTheFirst) {
    // 16 x 16 of one colour, then a second level of another that must not be used.
    std::vector<u8> data;
    for (u32 i = 0; i < 16 * 16; ++i) data.insert(data.end(), {200, 100, 50, 255});
    for (u32 i = 0; i < 8 * 8; ++i) data.insert(data.end(), {1, 2, 3, 255});
    // Two of the five levels are in the data. A partial chain is not completed from its last level
    // but rebuilt from level 0.
    upload(data.data(), 16, 16, TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 2, 5, 4, PIXEL_FORMAT_RGBA);
    // Starts at level 1, the one the data also supplies: finding 1, 2, 3 there would mean the
    // given level had been kept.
    for (GLint level = 1; level < 5; ++level) {
        const u32 side = 16u >> level;
        std::vector<u8> expected;
        for (u32 i = 0; i < side * side; ++i) expected.insert(expected.end(), {200, 100, 50, 255});
        EXPECT_EQ(texels(level, side * side), expected) << "level " << level;
    }
}

TEST_F(OpenGLTextures, NoDataOrNoMipWorkMeansOneLinearLevel) {
    // Seven levels would be the full chain for 64 x 32, but without data there is nothing to
    // shrink, so only level 0 gets storage.
    upload(nullptr, 64, 32, TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 1, 7, 4, PIXEL_FORMAT_RGBA);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 64);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), 32);
    // GL reports width 0 for a level that was never specified.
    EXPECT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), 0);
    // A mipmapping filter on a texture with missing levels would make it incomplete, so the filter
    // has to follow the levels actually made, not the number asked for.
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);

    // The font atlas: one channel, kind 1, whatever the mip arguments say.
    const std::vector<u8> coverage = pattern(7 * 5, 3);
    upload(coverage.data(), 7, 5, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 9, 1, PIXEL_FORMAT_R8);
    EXPECT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    // The last texel sits at 4 * 7 + 6 = 34. With rows padded to 8 bytes it would be read from
    // byte 38, beyond the 35 given, so this one texel checks the packing of all the rows before
    // it.
    EXPECT_EQ(texels(0, 35)[4 * 34], coverage[34]);
}

TEST_F(OpenGLTextures, DepthTexturesAreSixteenBitAndNearest) {
    // The kind decides the storage here: a one-channel colour format is passed, yet a depth format
    // is expected.
    upload(nullptr, 128, 64, TEXTURE_KIND_DEPTH, WRAP_CLAMP_TO_EDGE, 1, 1, 1, PIXEL_FORMAT_R8);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_DEPTH_COMPONENT16);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 128);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
}

TEST_F(OpenGLTextures, UploadingIntoAHandleRespecifiesThatTexture) {
    const u8 red[4] = {255, 0, 0, 255};
    const u32 texture = upload(red, 1, 1, TEXTURE_KIND_COLOR, WRAP_REPEAT, 1, 1, 4, PIXEL_FORMAT_RGBA);
    const std::vector<u8> blue(2 * 2 * 4, 0);
    // The same handle must come back, with no second texture made for the new size.
    EXPECT_EQ(upload(blue.data(), 2, 2, TEXTURE_KIND_COLOR, WRAP_REPEAT, 1, 1, 4, PIXEL_FORMAT_RGBA, texture), texture);
    // Width 2 instead of 1 shows that level 0 was given new storage rather than written into.
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 2);
}

struct WrapCase {
    // A plain number, so that the list can include 7, which is no known mode.
    u32 wrap;
    GLint mode;
};

class WrapModes : public OpenGLTextures, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModes, UploadAndSetterSetBothDirections) {
    const u8 texel[4] = {1, 2, 3, 4};
    upload(texel, 1, 1, TEXTURE_KIND_COLOR, WrapMode(GetParam().wrap), 1, 1, 4, PIXEL_FORMAT_RGBA);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GetParam().mode);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GetParam().mode);

    // An empty record asks the setter to make a texture and write its name here.
    u32 record = RENDERER_NO_HANDLE;
    setTextureWrapModeInRenderer(r, &record, WrapMode(GetParam().wrap));
    ASSERT_NE(record, RENDERER_NO_HANDLE);
    // The texture uploaded above has the same wrap mode. Only this check shows that the two
    // queries below read the setter's texture and not that one.
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), record);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GetParam().mode);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GetParam().mode);
}

// An unknown wrap mode leaves the new texture's default (repeat).
INSTANTIATE_TEST_SUITE_P(Modes, WrapModes,
                         ::testing::Values(WrapCase{0, GL_MIRRORED_REPEAT}, WrapCase{1, GL_REPEAT},
                                           WrapCase{2, GL_CLAMP_TO_EDGE}, WrapCase{3, GL_CLAMP_TO_BORDER},
                                           WrapCase{7, GL_REPEAT}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) {
                             return "Wrap" + std::to_string(info.param.wrap);
                         });

TEST_F(OpenGLTextures, SettersCreateATextureForEachEmptyRecord) {
    u32 first = RENDERER_NO_HANDLE;
    u32 second = RENDERER_NO_HANDLE;
    setTextureWrapModeInRenderer(r, &first, WRAP_REPEAT);
    setTextureWrapModeInRenderer(r, &second, WRAP_REPEAT);
    EXPECT_NE(first, RENDERER_NO_HANDLE);
    EXPECT_NE(second, RENDERER_NO_HANDLE);
    EXPECT_NE(first, second);
    // GL calls a name a texture only once it has been bound, so this shows that the setter did
    // more than reserve a name.
    EXPECT_TRUE(glIsTexture(first));
    EXPECT_TRUE(glIsTexture(second));

    u32 smooth = RENDERER_NO_HANDLE;
    setTextureSmoothInRenderer(r, &smooth, false);
    EXPECT_TRUE(glIsTexture(smooth));
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    // The record now holds a handle, so this call changes the texture made above. Smoothing on
    // selects blending between levels for shrinking, while magnifying has no levels to blend.
    setTextureSmoothInRenderer(r, &smooth, true);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);

    const u32 name = getTextureIDInRenderer(r);
    EXPECT_NE(name, smooth);
    EXPECT_FALSE(glIsTexture(name));  // a name with no texture behind it yet
}

// One text holds both stages, and a macro selects the stage to compile. The version line must come
// first, so it follows the opening bracket directly. Both samplers feed the output, because a
// compiler may drop an unused uniform and its location would then be -1.
const char* const SAMPLER_SOURCE = R"(#version 130
#ifdef VERTEX_SHADER_SOURCE
in vec3 inVertex;
void main() { gl_Position = vec4(inVertex, 1.0); }
#endif
#ifdef FRAGMENT_SHADER_SOURCE
uniform sampler2D texture0;
uniform sampler2D texture2;
out vec4 colour;
void main() { colour = texture(texture0, vec2(0.5)) + texture(texture2, vec2(0.5)); }
#endif
)";

// GL reports the binding of the active unit only, so the unit is switched for the query. Unit 0 is
// made active again because the other checks here read their binding from it.
GLuint unitBinding(GLenum unit) {
    glActiveTexture(unit);
    const GLuint texture = GLuint(glInteger(GL_TEXTURE_BINDING_2D));
    glActiveTexture(GL_TEXTURE0);
    return texture;
}

TEST_F(OpenGLTextures, BindingsAreRecordedPerShaderAndUnit) {
    Shader a;
    Shader b;
    ASSERT_TRUE(makeTestShader(r, &a, SAMPLER_SOURCE, VERTEX_POS3));
    ASSERT_TRUE(makeTestShader(r, &b, SAMPLER_SOURCE, VERTEX_POS3));
    const u32 texture = getTextureIDInRenderer(r);
    const u32 other = getTextureIDInRenderer(r);
    // Bindings are recorded for the current shader, so one must be bound before any texture is.
    bindShaderInRenderer(r, &a);

    bindTextureInRenderer(r, texture, 0);
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), texture);
    // Binding directly through GL goes past the records and serves as a probe: if the next call is
    // skipped, this texture is still bound; if it is made, the probe is replaced.
    glBindTexture(GL_TEXTURE_2D, other);
    bindTextureInRenderer(r, texture, 0);  // recorded for this shader: no bind
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), other);

    bindShaderInRenderer(r, &b);
    bindTextureInRenderer(r, texture, 0);  // another shader: bound again
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), texture);

    // An upload binds on unit 0 behind the records' back, so the next bind is made.
    const u8 texel[4] = {1, 2, 3, 4};
    // The uploaded texture stays bound on unit 0. A record still trusted after this would skip the
    // next bind and leave the shader sampling the wrong texture.
    upload(texel, 1, 1, TEXTURE_KIND_COLOR, WRAP_REPEAT, 1, 1, 4, PIXEL_FORMAT_RGBA);
    bindTextureInRenderer(r, texture, 0);
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), texture);

    // Units of 8 and above are never recorded.
    bindTextureInRenderer(r, texture, 8);
    glActiveTexture(GL_TEXTURE8);
    // The same probe on unit 8, where the repeated bind must replace it.
    glBindTexture(GL_TEXTURE_2D, other);
    glActiveTexture(GL_TEXTURE0);
    bindTextureInRenderer(r, texture, 8);
    EXPECT_EQ(unitBinding(GL_TEXTURE8), texture);
}

TEST_F(OpenGLTextures, AUnitAboveZeroPointsTheSamplerAtIt) {
    Shader shader;
    ASSERT_TRUE(makeTestShader(r, &shader, SAMPLER_SOURCE, VERTEX_POS3));
    bindShaderInRenderer(r, &shader);
    const u32 texture = getTextureIDInRenderer(r);
    bindTextureInRenderer(r, texture, 2);
    // The bind has to switch units, and must return to unit 0, on which uploads and plain queries
    // work.
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(unitBinding(GL_TEXTURE2), texture);
    const GLuint program = shaderSlotOf(r, &shader)->program;
    GLint unit = -1;
    // A sampler uniform holds a unit number, not a texture name, so a texture on unit 2 is sampled
    // only once this uniform is 2.
    testGL.getUniformiv(program, glGetUniformLocation(program, "texture2"), &unit);
    EXPECT_EQ(unit, 2);
    // The variable still holds 2, so a failed query could not pass for the expected 0.
    testGL.getUniformiv(program, glGetUniformLocation(program, "texture0"), &unit);
    EXPECT_EQ(unit, 0);
}

TEST_F(OpenGLTextures, AFreedTextureIsDeletedAndForgottenByTheRecords) {
    Shader shader;
    ASSERT_TRUE(makeTestShader(r, &shader, SAMPLER_SOURCE, VERTEX_POS3));
    bindShaderInRenderer(r, &shader);
    const u8 texel[4] = {1, 2, 3, 4};
    const u32 texture = upload(texel, 1, 1, TEXTURE_KIND_COLOR, WRAP_REPEAT, 1, 1, 4, PIXEL_FORMAT_RGBA);
    bindTextureInRenderer(r, texture, 0);
    pushFreeTextureDescriptorInRenderer(r, texture);
    EXPECT_FALSE(glIsTexture(texture));
    // Deleting a texture that is bound in the current context makes GL set that binding back to 0.
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);

    // The unit's record forgot the deleted name: binding that name again reaches GL
    // (which makes a new texture under it), as it must when GL hands the name out anew.
    bindTextureInRenderer(r, texture, 0);
    // A record still holding the name would have skipped the bind and left 0 here.
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), texture);
}

}  // namespace
