// Textures read back from Direct3D 12: the levels of every pixel format, mip
// levels made by the compute pass, sampling and addressing as a draw sees them,
// the order in which freed slots come back, handles past the last slot, and
// uploads that are refused.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/d3d12/constantRing.h"
#include "engine/render/textureLevels.h"
#include "samplingDraws.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

class D3D12Textures : public ::testing::Test {
protected:
    void SetUp() override {
        r = startTestRenderer();
        ASSERT_NE(r, nullptr);
    }
    // Runs the recorded uploads and mip passes (they go with the frame).
    void flushUploads() { finishFrameAndReadBack(r); }
    Bytes levelBytes(u32 handle, u32 level, u32 rowBytes, u32 rows) {
        return ::levelBytes(r, handle, level, rowBytes, rows);
    }
    Renderer* r = nullptr;
};

Bytes pattern(u64 size, u8 seed) {
    Bytes bytes(size);
    for (u64 i = 0; i < size; ++i) bytes[i] = u8(seed + i * 7);
    return bytes;
}

struct FormatCase {
    const char* name;
    PixelFormat format;
    u16 channels;
    u16 width, height;
    u16 levels;      // levels in the data, all uploaded
    u32 storedTexel; // bytes per stored texel, 0 for block formats
};

// What the texture must hold for one level of the data.
Bytes storedLevel(const FormatCase& c, const u8* level, u32 w, u32 h) {
    if (c.format != PIXEL_FORMAT_RGB && c.format != PIXEL_FORMAT_BGR)
        return Bytes(level, level + textureLevelByteSize(c.format, c.channels, w, h));
    Bytes rgba;
    for (u32 i = 0; i < w * h; ++i) {
        const u8* p = level + 3 * i;
        const bool bgr = c.format == PIXEL_FORMAT_BGR;
        rgba.insert(rgba.end(), {bgr ? p[2] : p[0], p[1], bgr ? p[0] : p[2], 255});
    }
    return rgba;
}

TEST_F(D3D12Textures, EveryPixelFormatKeepsItsLevels) {
    const FormatCase cases[] = {
        {"one channel", PIXEL_FORMAT_R8, 1, 8, 4, 3, 1},
        {"RGB", PIXEL_FORMAT_RGB, 3, 4, 4, 1, 4},
        {"BGR", PIXEL_FORMAT_BGR, 3, 4, 2, 1, 4},
        {"RGBA", PIXEL_FORMAT_RGBA, 4, 8, 8, 4, 4},
        {"BGRA", PIXEL_FORMAT_BGRA, 4, 4, 8, 2, 4},
        {"BC1", PIXEL_FORMAT_BC1, 4, 16, 8, 3, 0},
        {"BC2", PIXEL_FORMAT_BC2, 4, 8, 8, 2, 0},
        {"BC3", PIXEL_FORMAT_BC3, 4, 8, 4, 2, 0},
        // Partial blocks count whole, also with level 0 alone: 16-byte rows.
        {"BC1 6 wide", PIXEL_FORMAT_BC1, 4, 6, 6, 1, 0},
    };
    std::vector<u32> handles;
    std::vector<Bytes> data;
    for (const FormatCase& c : cases) {
        data.push_back(pattern(textureChainByteSize(c.format, c.channels, c.width, c.height, c.levels), u8(handles.size())));
        handles.push_back(uploadTextureInRenderer(r, data.back().data(), data.back().size(), c.width, c.height,
                                                  TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, c.levels, c.levels,
                                                  c.channels, c.format, RENDERER_NO_HANDLE));
    }
    flushUploads();
    for (size_t i = 0; i < handles.size(); ++i) {
        const FormatCase& c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_NE(handles[i], RENDERER_NO_HANDLE);
        const u8* level = data[i].data();
        for (u32 k = 0; k < c.levels; ++k) {
            const u32 w = mipLevelExtent(c.width, k);
            const u32 h = mipLevelExtent(c.height, k);
            const bool blocks = c.storedTexel == 0;
            const u32 rowBytes = blocks ? u32(textureLevelByteSize(c.format, 0, w, 1)) : w * c.storedTexel;
            const u32 rows = blocks ? (h + 3) / 4 : h;
            EXPECT_EQ(levelBytes(handles[i], k, rowBytes, rows), storedLevel(c, level, w, h)) << "level " << k;
            level += textureLevelByteSize(c.format, c.channels, w, h);
        }
    }
}

// Texel (x, y) of a level read back as RGBA rows.
struct Level {
    Bytes bytes;
    u32 width, height;
    const u8* texel(u32 x, u32 y) const { return &bytes[(y * width + x) * 4]; }
};

TEST_F(D3D12Textures, GeneratedLevelsAverageTheLevelAbove) {
    // Non-square, so that the last levels are 2 x 1 and 1 x 1.
    const u32 width = 64, height = 16, levels = 7;
    Bytes pixels(width * height * 4);
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x) {
            u8* p = &pixels[(y * width + x) * 4];
            p[0] = u8(x * 4);
            p[1] = u8(y * 16);
            p[2] = u8((x * 37 + y * 11) & 0xFF);
            p[3] = u8(255 - x);
        }
    const u32 handle = uploadTextureInRenderer(r, pixels.data(), pixels.size(), width, height,
                                               TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 1, levels, 4,
                                               PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    ASSERT_NE(handle, RENDERER_NO_HANDLE);
    EXPECT_EQ(backendState(r).textureSlots[handle].viewDesc.Texture2D.MipLevels, levels);
    flushUploads();
    Level above = {pixels, width, height};
    for (u32 k = 1; k < levels; ++k) {
        SCOPED_TRACE("level " + std::to_string(k));
        const Level level = {levelBytes(handle, k, mipLevelExtent(width, k) * 4, mipLevelExtent(height, k)),
                             mipLevelExtent(width, k), mipLevelExtent(height, k)};
        ASSERT_EQ(level.bytes.size(), level.width * level.height * 4u);
        for (u32 y = 0; y < level.height; ++y)
            for (u32 x = 0; x < level.width; ++x)
                for (u32 channel = 0; channel < 4; ++channel) {
                    // The 2 x 2 texels above, or the 2 x 1 of a side that is already 1.
                    const u32 x1 = above.width > 1 ? 2 * x + 1 : 2 * x;
                    const u32 y1 = above.height > 1 ? 2 * y + 1 : 2 * y;
                    const f32 mean = (above.texel(2 * x, 2 * y)[channel] + above.texel(x1, 2 * y)[channel] +
                                      above.texel(2 * x, y1)[channel] + above.texel(x1, y1)[channel]) /
                                     4.0f;
                    EXPECT_NEAR(level.texel(x, y)[channel], mean, 1.0f) << x << ", " << y << " channel " << channel;
                }
        above = level;
    }
}

// The mean of the texels of `above` under texel (x, y) of the next level, each
// weighted by how much of it lies under: a level of an odd side has texels that
// reach over a half of the texel beside them.
f32 meanUnder(const Level& above, u32 width, u32 height, u32 x, u32 y, u32 channel) {
    const f64 x0 = f64(x) * above.width / width, x1 = f64(x + 1) * above.width / width;
    const f64 y0 = f64(y) * above.height / height, y1 = f64(y + 1) * above.height / height;
    f64 sum = 0;
    for (u32 ty = u32(y0); ty < above.height && ty < y1; ++ty)
        for (u32 tx = u32(x0); tx < above.width && tx < x1; ++tx) {
            const f64 wx = std::min<f64>(tx + 1, x1) - std::max<f64>(tx, x0);
            const f64 wy = std::min<f64>(ty + 1, y1) - std::max<f64>(ty, y0);
            sum += wx * wy * above.texel(tx, ty)[channel];
        }
    return f32(sum / ((x1 - x0) * (y1 - y0)));
}

// Bytes that change from texel to texel with no pattern a filter could follow.
Bytes noise(u64 size, u32 seed) {
    Bytes bytes(size);
    for (u8& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = u8(seed >> 24);
    }
    return bytes;
}

// Half a level for the rounding of the stored value, and up to half a level for
// each side's bilinear weights, which the sampler holds to 8 bits.
const f32 ROUNDING = 1.5f;

struct ChainCase {
    u32 width, height;
    u32 levels; // 0 for the whole chain
};

TEST_F(D3D12Textures, GeneratedLevelsAverageTheTexelsUnderThem) {
    const ChainCase cases[] = {
        // Odd sides: 3 x 2 tells a filter for odd widths from one for odd heights.
        {3, 2, 0}, {7, 5, 0}, {13, 6, 0}, {5, 12, 0}, {37, 21, 0},
        // Chains that stop before 1 x 1 in the middle of a pass that could make more.
        {64, 64, 3}, {48, 32, 4}};
    for (const ChainCase& c : cases) {
        const u32 levels = c.levels ? c.levels : fullMipChainLength(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " + std::to_string(levels) +
                     " levels");
        const Bytes pixels = noise(u64(c.width) * c.height * 4, c.width * 31 + c.height);
        const u32 handle = uploadTextureInRenderer(r, pixels.data(), pixels.size(), u16(c.width), u16(c.height),
                                                   TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 1, u16(levels), 4,
                                                   PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
        ASSERT_NE(handle, RENDERER_NO_HANDLE);
        flushUploads();
        Level above = {pixels, c.width, c.height};
        for (u32 k = 1; k < levels; ++k) {
            const u32 w = mipLevelExtent(c.width, k), h = mipLevelExtent(c.height, k);
            const Level level = {levelBytes(handle, k, w * 4, h), w, h};
            ASSERT_EQ(level.bytes.size(), w * h * 4u) << "level " << k;
            for (u32 y = 0; y < h; ++y)
                for (u32 x = 0; x < w; ++x)
                    for (u32 channel = 0; channel < 4; ++channel)
                        EXPECT_NEAR(level.texel(x, y)[channel], meanUnder(above, w, h, x, y, channel), ROUNDING)
                            << "level " << k << " texel " << x << ", " << y << " channel " << channel;
            above = level;
        }
    }
}

TEST_F(D3D12Textures, ManyGenerationsBeforeOneFrameAllGetTheirLevels) {
    // More generations than one batch of mip descriptors holds, and fewer
    // uploads than one batch of staging buffers, so that the mip descriptors
    // make the batch run part way through.
    const u32 count = 100, side = 64, levels = 7;
    std::vector<u32> handles;
    for (u32 i = 0; i < count; ++i) {
        Bytes pixels(side * side * 4);
        for (u32 t = 0; t < side * side; ++t) {
            const u8 texel[4] = {u8(i), u8(255 - i), u8(i * 3), 255};
            memcpy(&pixels[t * 4], texel, 4);
        }
        handles.push_back(uploadTextureInRenderer(r, pixels.data(), pixels.size(), side, side,
                                                  TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 1, levels, 4,
                                                  PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE));
        ASSERT_NE(handles.back(), RENDERER_NO_HANDLE);
    }
    flushUploads();
    for (u32 i = 0; i < count; i += 9) {
        SCOPED_TRACE(i);
        const Bytes expected = {u8(i), u8(255 - i), u8(i * 3), 255};
        EXPECT_EQ(levelBytes(handles[i], levels - 1, 4, 1), expected);
    }
    EXPECT_EQ(levelBytes(handles[count - 1], levels - 1, 4, 1),
              (Bytes{u8(count - 1), u8(256 - count), u8((count - 1) * 3), 255}));
}

TEST_F(D3D12Textures, GenerationsRecordedBeforeTheHeapGrowsStillRun) {
    const u32 levels = 5;
    std::vector<u8> data(16 * 16 * 4);
    for (size_t i = 0; i < data.size(); i += 4) {
        data[i] = 40;
        data[i + 1] = 80;
        data[i + 2] = 120;
        data[i + 3] = 255;
    }
    const u32 handle = uploadTextureInRenderer(r, data.data(), data.size(), 16, 16, TEXTURE_KIND_COLOR_MIPMAPPED,
                                               WRAP_MIRRORED_REPEAT, 1, levels, 4, PIXEL_FORMAT_RGBA,
                                               RENDERER_NO_HANDLE);
    ASSERT_NE(handle, RENDERER_NO_HANDLE);
    ASSERT_EQ(backendState(r).mipGenerationsRecorded, 1u);
    // The constant ring outgrows its buffer: the heap holding the generation's
    // descriptors is made anew before the generation has run.
    const u64 sizeBefore = backendState(r).constantBufferSize;
    backendState(r).constantBytesNeeded = sizeBefore * 2;
    prepareConstantRing(r);
    ASSERT_EQ(backendState(r).constantBufferSize, sizeBefore * 2);
    flushUploads();
    EXPECT_EQ(levelBytes(handle, levels - 1, 4, 1), (Bytes{40, 80, 120, 255}));
}

TEST_F(D3D12Textures, BlockCompressedDataWithOneLevelGetsNoGeneratedLevels) {
    const Bytes data = pattern(textureLevelByteSize(PIXEL_FORMAT_BC1, 4, 16, 16), 3);
    const u32 handle = uploadTextureInRenderer(r, data.data(), data.size(), 16, 16, TEXTURE_KIND_COLOR_MIPMAPPED,
                                               WRAP_MIRRORED_REPEAT, 1, 5, 4, PIXEL_FORMAT_BC1, RENDERER_NO_HANDLE);
    ASSERT_NE(handle, RENDERER_NO_HANDLE);
    EXPECT_EQ(backendState(r).textureSlots[handle].viewDesc.Texture2D.MipLevels, 1u);
    EXPECT_EQ(backendState(r).mipGenerationsRecorded, 0u);
    flushUploads();
    EXPECT_EQ(levelBytes(handle, 0, 32, 4), data);
}

const Rgba OPAQUE_BLACK = {0, 0, 0, 255};

TEST_F(D3D12Textures, AHandleThatNamesNoLiveTextureSamplesOpaqueBlack) {
    Shader shader;
    ASSERT_TRUE(makeTestShader(r, &shader, SAMPLING_SHADER, VERTEX_POS2_UV_RGBA));
    const Rgba RED = {255, 0, 0, 255};
    const u32 red = uploadTexel(r, RED);
    const u32 freedFirst = uploadTexel(r, {0, 255, 0, 255});
    const u32 freedNext = uploadTexel(r, {0, 0, 255, 255});
    pushFreeTextureDescriptorInRenderer(r, freedFirst);
    pushFreeTextureDescriptorInRenderer(r, freedNext);
    struct Case {
        const char* name;
        u32 handle;
    };
    const Case cases[] = {{"the error handle", RENDERER_NO_HANDLE},
                          {"a handle never made", freedNext + 10},
                          {"a handle freed", freedFirst},
                          {"a handle freed after another", freedNext}};
    const u32 caseCount = sizeof(cases) / sizeof(cases[0]);
    // Each case's band follows a band drawn with the red texture.
    const Bands bands = makeBands(r, 2 * caseCount);
    const FrameCopy frame = drawTwiceAndReadBack(r, [&] {
        bindShaderInRenderer(r, &shader);
        for (u32 i = 0; i < caseCount; ++i) {
            bindTextureInRenderer(r, red, 0);
            drawIndexedInRenderer(r, &shader, bands.indexBuffer, bands.vertexBuffers[2 * i]);
            bindTextureInRenderer(r, cases[i].handle, 0);
            drawIndexedInRenderer(r, &shader, bands.indexBuffer, bands.vertexBuffers[2 * i + 1]);
        }
    });
    for (u32 i = 0; i < caseCount; ++i) {
        EXPECT_EQ(frame.pixel(640, bands.middle(2 * i)), RED) << cases[i].name;
        EXPECT_EQ(frame.pixel(640, bands.middle(2 * i + 1)), OPAQUE_BLACK) << cases[i].name;
    }
}

TEST_F(D3D12Textures, HandlesFromTheSlotCountOnNameNoTextureAndReachNoSlot) {
    Shader shader;
    ASSERT_TRUE(makeTestShader(r, &shader, SAMPLING_SHADER, VERTEX_POS2_UV_RGBA));
    const Rgba RED = {255, 0, 0, 255};
    const u32 red = uploadTexel(r, RED);
    ASSERT_NE(red, RENDERER_NO_HANDLE);
    const u32 handles[] = {TEXTURE_SLOT_COUNT, TEXTURE_SLOT_COUNT + 1, 0xFFFFFFFEu};
    const u32 handleCount = sizeof(handles) / sizeof(handles[0]);
    D3D12RendererState& state = backendState(r);
    // The memory just past the last slot, where a slot of handle
    // TEXTURE_SLOT_COUNT would lie, word by word, then the heads and counts of
    // the slots' free lists.
    auto pastTheSlots = [&] {
        std::vector<u32> words(sizeof(TextureSlot) / sizeof(u32));
        memcpy(words.data(), state.textureSlots + TEXTURE_SLOT_COUNT, words.size() * sizeof(u32));
        words.insert(words.end(), {state.freeTextureSlotHead, state.nextUnusedTextureSlot, state.freeTextureViewCount,
                                   state.retiredTextureViewCount});
        return words;
    };
    for (u32 handle : handles) {
        SCOPED_TRACE(handle);
        const std::vector<u32> before = pastTheSlots();
        pushFreeTextureDescriptorInRenderer(r, handle);
        EXPECT_EQ(pastTheSlots(), before) << "given back";
        EXPECT_EQ(uploadTexel(r, {0, 255, 0, 255}, handle), RENDERER_NO_HANDLE);
        EXPECT_EQ(pastTheSlots(), before) << "uploaded into";
    }

    // Bound, each after the red texture, they show the neutral texture.
    const Bands bands = makeBands(r, 2 * handleCount);
    const FrameCopy frame = drawTwiceAndReadBack(r, [&] {
        bindShaderInRenderer(r, &shader);
        for (u32 i = 0; i < handleCount; ++i) {
            bindTextureInRenderer(r, red, 0);
            drawIndexedInRenderer(r, &shader, bands.indexBuffer, bands.vertexBuffers[2 * i]);
            const std::vector<u32> before = pastTheSlots();
            bindTextureInRenderer(r, handles[i], 0);
            EXPECT_EQ(pastTheSlots(), before) << "bound " << handles[i];
            drawIndexedInRenderer(r, &shader, bands.indexBuffer, bands.vertexBuffers[2 * i + 1]);
        }
    });
    for (u32 i = 0; i < handleCount; ++i) {
        EXPECT_EQ(frame.pixel(640, bands.middle(2 * i)), RED) << handles[i];
        EXPECT_EQ(frame.pixel(640, bands.middle(2 * i + 1)), OPAQUE_BLACK) << handles[i];
    }
}

TEST_F(D3D12Textures, AnUploadWhoseLevelsCannotBeMadeSamplesItsFirstLevel) {
    // As after a start whose mip pipeline could not be made.
    backendState(r).generateMipsPipelineState.Reset();
    const Rgba COLOUR = {200, 100, 50, 255};
    Bytes pixels;
    for (u32 i = 0; i < 16 * 16; ++i) pixels.insert(pixels.end(), {COLOUR.r, COLOUR.g, COLOUR.b, COLOUR.a});
    const u32 handle = uploadTextureInRenderer(r, pixels.data(), pixels.size(), 16, 16, TEXTURE_KIND_COLOR_MIPMAPPED,
                                               WRAP_MIRRORED_REPEAT, 1, 5, 4, PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    ASSERT_NE(handle, RENDERER_NO_HANDLE);
    Shader shader;
    ASSERT_TRUE(makeTestShader(r, &shader, LEVEL_FOUR_SHADER, VERTEX_POS2_UV_RGBA));
    const FrameCopy frame = drawBandsTwiceAndReadBack(r, &shader, {handle});
    EXPECT_EQ(frame.pixel(640, 360), COLOUR);
    EXPECT_EQ(levelBytes(handle, 0, 16 * 4, 16), pixels);
}

// Whether the device can write the format through an unordered-access view, as
// the mip pass needs: typed views with typed loads and stores.
bool deviceWritesThroughViews(ID3D12Device* device, DXGI_FORMAT format) {
    D3D12_FEATURE_DATA_FORMAT_SUPPORT support = {format, D3D12_FORMAT_SUPPORT1_NONE, D3D12_FORMAT_SUPPORT2_NONE};
    if (FAILED(device->CheckFeatureSupport(D3D12_FEATURE_FORMAT_SUPPORT, &support, sizeof(support)))) return true;
    return (support.Support1 & D3D12_FORMAT_SUPPORT1_TYPED_UNORDERED_ACCESS_VIEW) &&
           (support.Support2 & D3D12_FORMAT_SUPPORT2_UAV_TYPED_LOAD) &&
           (support.Support2 & D3D12_FORMAT_SUPPORT2_UAV_TYPED_STORE);
}

TEST_F(D3D12Textures, BgraDataGetsLevelsOnlyWhereTheDeviceCanWriteBgra) {
    // 16 x 16 opaque texels in BGRA order (a 32-bit DDS or plain image), the
    // four in the middle of one colour and the others all different.
    const u32 side = 16;
    Bytes pixels = noise(side * side * 4, 7);
    for (u32 t = 0; t < side * side; ++t) pixels[t * 4 + 3] = 255;
    const u8 middle[4] = {30, 20, 10, 255};
    for (u32 y : {7u, 8u})
        for (u32 x : {7u, 8u}) memcpy(&pixels[(y * side + x) * 4], middle, 4);
    const u32 handle = uploadTextureInRenderer(r, pixels.data(), pixels.size(), side, side,
                                               TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 1, 5, 4,
                                               PIXEL_FORMAT_BGRA, RENDERER_NO_HANDLE);
    ASSERT_NE(handle, RENDERER_NO_HANDLE);
    Shader shader;
    ASSERT_TRUE(makeTestShader(r, &shader, LEVEL_FOUR_SHADER, VERTEX_POS2_UV_RGBA));
    const FrameCopy frame = drawBandsTwiceAndReadBack(r, &shader, {handle});
    EXPECT_EQ(levelBytes(handle, 0, side * 4, side), pixels);

    // Level 4 at u 0.5 (x 320): the mean of every texel where the levels were
    // made; else level 0 stands for all, and its four middle texels meet there.
    f32 expected[3] = {f32(middle[2]), f32(middle[1]), f32(middle[0])};
    if (deviceWritesThroughViews(backendState(r).device.Get(), DXGI_FORMAT_B8G8R8A8_UNORM)) {
        for (u32 channel = 0; channel < 3; ++channel) {
            f32 sum = 0;
            for (u32 t = 0; t < side * side; ++t) sum += pixels[t * 4 + 2 - channel];
            expected[channel] = sum / (side * side);
        }
    }
    const Rgba shown = frame.pixel(320, 360);
    EXPECT_NEAR(shown.r, expected[0], ROUNDING);
    EXPECT_NEAR(shown.g, expected[1], ROUNDING);
    EXPECT_NEAR(shown.b, expected[2], ROUNDING);
    EXPECT_EQ(shown.a, 255);
}

TEST_F(D3D12Textures, DrawsSampleWithTheTexturesFilterAndAddressMode) {
    Shader shader;
    ASSERT_TRUE(makeTestShader(r, &shader, SAMPLING_SHADER, VERTEX_POS2_UV_RGBA));
    // A band per address mode, from the top: mirror, repeat, clamp, border.
    const u32 indices[6] = {0, 1, 2, 2, 1, 3};
    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 6, indices);
    u32 bands[4];
    for (u32 band = 0; band < 4; ++band) {
        const f32 top = 1.0f - 0.5f * band, bottom = top - 0.5f;
        const f32 vertices[32] = {-1, bottom, 0, 0.5f, 1, 1, 1, 1, 1, bottom, 2, 0.5f, 1, 1, 1, 1,
                                  -1, top,    0, 0.5f, 1, 1, 1, 1, 1, top,    2, 0.5f, 1, 1, 1, 1};
        bands[band] = createVertexInputBufferInRenderer(r, 4, vertices, VERTEX_POS2_UV_RGBA);
    }
    // Two texels: red, then green.
    const u8 texels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    u32 textures[4];
    for (u32 mode = 0; mode < 4; ++mode) {
        textures[mode] = RENDERER_NO_HANDLE;
        // Set before the upload: the upload resets the sampler.
        setTextureWrapModeInRenderer(r, &textures[mode], WRAP_CLAMP_TO_BORDER);
        ASSERT_NE(textures[mode], RENDERER_NO_HANDLE);
        EXPECT_EQ(uploadTextureInRenderer(r, texels, sizeof(texels), 2, 1, TEXTURE_KIND_COLOR, WRAP_REPEAT, 1, 1, 4,
                                          PIXEL_FORMAT_RGBA, textures[mode]),
                  textures[mode]);
        EXPECT_EQ(backendState(r).textureSlots[textures[mode]].sampler, 0u);
        setTextureSmoothInRenderer(r, &textures[mode], false);
        setTextureWrapModeInRenderer(r, &textures[mode], WrapMode(mode));
        EXPECT_EQ(backendState(r).textureSlots[textures[mode]].sampler, 4 + mode);
    }
    u32 linearRepeat = textures[1];
    const FrameCopy frame = drawTwiceAndReadBack(r, [&] {
        bindShaderInRenderer(r, &shader);
        for (u32 band = 0; band < 4; ++band) {
            bindTextureInRenderer(r, textures[band], 0);
            drawIndexedInRenderer(r, &shader, indexBuffer, bands[band]);
        }
    });
    const Rgba RED = {255, 0, 0, 255}, GREEN = {0, 255, 0, 255}, CLEARED = {255, 255, 255, 0};
    // u 1.25 and 1.75, band by band from the top.
    const Rgba expected[4][2] = {{GREEN, RED}, {RED, GREEN}, {GREEN, GREEN}, {CLEARED, CLEARED}};
    for (u32 band = 0; band < 4; ++band) {
        const u32 y = 720 - 90 - 180 * band;
        EXPECT_EQ(frame.pixel(800, y), expected[band][0]) << "band " << band;
        EXPECT_EQ(frame.pixel(1120, y), expected[band][1]) << "band " << band;
    }

    // Smooth again: linear filtering between the two texels at u 0.5.
    setTextureSmoothInRenderer(r, &linearRepeat, true);
    EXPECT_EQ(backendState(r).textureSlots[linearRepeat].sampler, 1u);
    clearFrameBuffer(r);
    bindShaderInRenderer(r, &shader);
    bindTextureInRenderer(r, linearRepeat, 0);
    drawIndexedInRenderer(r, &shader, indexBuffer, bands[1]);
    const Rgba blended = finishFrameAndReadBack(r).pixel(320, 720 - 270);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.g, 128, 2);
}

TEST_F(D3D12Textures, FreedSlotsComeBackLastInFirstOut) {
    const u8 texel[4] = {1, 2, 3, 4};
    std::vector<u32> handles;
    for (int i = 0; i < 10; ++i)
        handles.push_back(uploadTextureInRenderer(r, texel, 4, 1, 1, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 1, 4,
                                                  PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE));
    for (u32 i = 0; i < 10; ++i) EXPECT_EQ(handles[i], handles[0] + i);
    pushFreeTextureDescriptorInRenderer(r, handles[5]);
    pushFreeTextureDescriptorInRenderer(r, handles[9]);
    // Given back twice, a handle still has one owner.
    pushFreeTextureDescriptorInRenderer(r, handles[9]);
    auto upload = [&] {
        return uploadTextureInRenderer(r, texel, 4, 1, 1, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 1, 4,
                                       PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    };
    EXPECT_EQ(upload(), handles[9]);
    EXPECT_EQ(upload(), handles[5]);
    EXPECT_EQ(upload(), handles[9] + 1);
}

TEST_F(D3D12Textures, UploadsReadNoMoreThanGivenAndStopAtTheSlotCount) {
    const Bytes data = pattern(8 * 8 * 4 + 4 * 4 * 4, 9);
    // Two levels asked for and one and a half given.
    EXPECT_EQ(uploadTextureInRenderer(r, data.data(), 8 * 8 * 4 + 20, 8, 8, TEXTURE_KIND_COLOR_MIPMAPPED,
                                      WRAP_MIRRORED_REPEAT, 2, 2, 4, PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE),
              RENDERER_NO_HANDLE);
    // A BC1 level 6 texels wide takes 16-byte rows: 31 bytes are too few for 6 x 6.
    EXPECT_EQ(uploadTextureInRenderer(r, data.data(), 31, 6, 6, TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 1,
                                      1, 4, PIXEL_FORMAT_BC1, RENDERER_NO_HANDLE),
              RENDERER_NO_HANDLE);
    EXPECT_EQ(backendState(r).nextUnusedTextureSlot, 0u);

    // Every slot in one frame: more uploads than staging buffers between flushes.
    std::vector<u32> handles;
    for (u32 i = 0; i < TEXTURE_SLOT_COUNT; ++i) {
        const u8 texel[4] = {u8(i), u8(255 - i), u8(i * 3), 255};
        handles.push_back(uploadTextureInRenderer(r, texel, 4, 1, 1, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 1, 4,
                                                  PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE));
        ASSERT_NE(handles.back(), RENDERER_NO_HANDLE) << i;
    }
    const u8 texel[4] = {};
    EXPECT_EQ(uploadTextureInRenderer(r, texel, 4, 1, 1, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 1, 4,
                                      PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE),
              RENDERER_NO_HANDLE);
    u32 unused = RENDERER_NO_HANDLE;
    setTextureSmoothInRenderer(r, &unused, true);
    EXPECT_EQ(unused, RENDERER_NO_HANDLE);
    flushUploads();
    for (u32 i : {0u, 127u, 128u, 255u}) {
        const Bytes expected = {u8(i), u8(255 - i), u8(i * 3), 255};
        EXPECT_EQ(levelBytes(handles[i], 0, 4, 1), expected) << "texture " << i;
    }
}

} // namespace
