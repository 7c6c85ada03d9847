// Uploads read back from Direct3D 12 and drawn: live handles uploaded anew in
// the middle of a frame, depth textures, colour textures without data, data that
// hold fewer levels than are wanted, and uploads the device refuses.
#include <gtest/gtest.h>

#include "destructionProbe.h"
#include "engine/render/textureLevels.h"
#include "refusingDevice.h"
#include "samplingDraws.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

const Rgba RED = {255, 0, 0, 255};
const Rgba GREEN = {0, 255, 0, 255};
const Rgba BLUE = {0, 0, 255, 255};
const Rgba YELLOW = {255, 255, 0, 255};
const Rgba OPAQUE_BLACK = {0, 0, 0, 255};

class D3D12Uploads : public ::testing::Test {
protected:
    void SetUp() override {
        r = startTestRenderer();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(makeTestShader(r, &shader, SAMPLING_SHADER, VERTEX_POS2_UV_RGBA));
    }
    void TearDown() override { stopRefusing(); }
    void refuse() {
        installRefusingDevice(backendState(r), &refusals);
        refusingDeviceIn = true;
    }
    void stopRefusing() {
        if (r && refusingDeviceIn) restoreDevice(backendState(r));
        refusingDeviceIn = false;
    }
    ID3D12Resource* resourceOf(u32 handle) { return backendState(r).textureSlots[handle].resource.Get(); }
    FrameCopy drawBands(const std::vector<u32>& textures) { return drawBandsTwiceAndReadBack(r, &shader, textures); }
    Renderer* r = nullptr;
    Shader shader;
    Refusals refusals;
    bool refusingDeviceIn = false;
};

TEST_F(D3D12Uploads, ANewUploadIntoALiveHandleLeavesTheFramesEarlierDrawsTheOldTexture) {
    const u32 handle = uploadTexel(r, RED);
    ASSERT_NE(handle, RENDERER_NO_HANDLE);
    const Bands bands = makeBands(r, 2);
    const u8 green[2 * 2 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    DestructionProbe probe;
    bool watched = false;
    const FrameCopy frame = drawTwiceAndReadBack(r, [&] {
        bindShaderInRenderer(r, &shader);
        // Each frame starts with the red texel under the handle.
        ASSERT_EQ(uploadTextureInRenderer(r, green, 4, 1, 1, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 1, 4,
                                          PIXEL_FORMAT_RGBA, handle),
                  handle);
        const u8 red[4] = {RED.r, RED.g, RED.b, RED.a};
        ASSERT_EQ(uploadTextureInRenderer(r, red, 4, 1, 1, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 1, 4,
                                          PIXEL_FORMAT_RGBA, handle),
                  handle);
        bindTextureInRenderer(r, handle, 0);
        drawIndexedInRenderer(r, &shader, bands.indexBuffer, bands.vertexBuffers[0]);
        if (watched) watchDestruction(resourceOf(handle), &probe);
        ASSERT_EQ(uploadTextureInRenderer(r, green, sizeof(green), 2, 2, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1,
                                          1, 4, PIXEL_FORMAT_RGBA, handle),
                  handle);
        bindTextureInRenderer(r, handle, 0);
        drawIndexedInRenderer(r, &shader, bands.indexBuffer, bands.vertexBuffers[1]);
        // The red texture stays while the frame that draws it has not run.
        EXPECT_FALSE(probe.destroyed);
        watched = true;
    });
    EXPECT_EQ(frame.pixel(640, bands.middle(0)), RED);
    EXPECT_EQ(frame.pixel(640, bands.middle(1)), GREEN);
    // Once that frame has run, nothing holds it.
    EXPECT_TRUE(probe.destroyed);
}

TEST_F(D3D12Uploads, TwoBoundHandlesUploadedAnewInOneFrameEachDrawTheirOwnTexture) {
    const u32 first = uploadTexel(r, RED);
    const u32 second = uploadTexel(r, BLUE);
    ASSERT_NE(first, RENDERER_NO_HANDLE);
    ASSERT_NE(second, RENDERER_NO_HANDLE);
    // From the top: each handle before its new upload, then each after it.
    const Bands bands = makeBands(r, 4);
    const Rgba shown[4] = {RED, BLUE, GREEN, YELLOW};
    auto drawFrame = [&] {
        bindShaderInRenderer(r, &shader);
        // Each frame starts with red under the first handle and blue under the second.
        EXPECT_EQ(uploadTexel(r, RED, first), first);
        EXPECT_EQ(uploadTexel(r, BLUE, second), second);
        bindTextureInRenderer(r, first, 0);
        drawIndexedInRenderer(r, &shader, bands.indexBuffer, bands.vertexBuffers[0]);
        bindTextureInRenderer(r, second, 0);
        drawIndexedInRenderer(r, &shader, bands.indexBuffer, bands.vertexBuffers[1]);
        EXPECT_EQ(uploadTexel(r, GREEN, first), first);
        EXPECT_EQ(uploadTexel(r, YELLOW, second), second);
        bindTextureInRenderer(r, first, 0);
        drawIndexedInRenderer(r, &shader, bands.indexBuffer, bands.vertexBuffers[2]);
        bindTextureInRenderer(r, second, 0);
        drawIndexedInRenderer(r, &shader, bands.indexBuffer, bands.vertexBuffers[3]);
    };
    auto expectEachTheirOwn = [&](const FrameCopy& frame) {
        for (u32 band = 0; band < 4; ++band) EXPECT_EQ(frame.pixel(640, bands.middle(band)), shown[band]) << "band " << band;
    };
    expectEachTheirOwn(drawTwiceAndReadBack(r, drawFrame));

    // The views the handles give up each frame come back at the next: frame after
    // frame the pool of free views keeps its size, more frames than it would take
    // a pool that lost or gained two views a frame to run dry or past its end.
    D3D12RendererState& state = backendState(r);
    const u32 freeViews = state.freeTextureViewCount;
    for (u32 frame = 0; frame < TEXTURE_VIEW_POOL_SIZE / 2; ++frame) {
        clearFrameBuffer(r);
        drawFrame();
        endFrameInRenderer(r);
        swapBuffersOnRenderer(r);
        beginFrameInRenderer(r);
        ASSERT_EQ(state.freeTextureViewCount, freeViews) << "frame " << frame;
    }
    clearFrameBuffer(r);
    drawFrame();
    expectEachTheirOwn(finishFrameAndReadBack(r));
}

TEST_F(D3D12Uploads, AnUploadWhoseStagingBufferIsRefusedGivesNoHandleAndFreesItsSlot) {
    // The slot a new upload takes next: one just given back.
    const u32 slot = uploadTexel(r, RED);
    ASSERT_NE(slot, RENDERER_NO_HANDLE);
    pushFreeTextureDescriptorInRenderer(r, slot);
    refusals.uploadBuffers = 1;
    refuse();
    EXPECT_EQ(uploadTexel(r, GREEN), RENDERER_NO_HANDLE);
    EXPECT_EQ(refusals.uploadBuffers, 0u) << "the upload asked for no staging buffer";
    stopRefusing();

    EXPECT_EQ(uploadTexel(r, GREEN), slot);
    EXPECT_EQ(drawBands({slot}).pixel(640, 360), GREEN);
}

TEST_F(D3D12Uploads, ALiveHandleWhoseNewUploadIsRefusedSamplesOpaqueBlackUntilTheNext) {
    struct Case {
        const char* name;
        u32 Refusals::*refused; // the creation refused once
        TextureKind kind;
    };
    // A depth upload's texture allows depth-stencil use, which the device refuses.
    const Case cases[] = {{"its staging buffer refused", &Refusals::uploadBuffers, TEXTURE_KIND_COLOR},
                          {"its texture refused", &Refusals::depthBuffers, TEXTURE_KIND_DEPTH}};
    std::vector<u32> handles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 handle = uploadTexel(r, RED);
        ASSERT_NE(handle, RENDERER_NO_HANDLE);
        handles.push_back(handle);
        refusals = Refusals();
        refusals.*c.refused = 1;
        refuse();
        const u8 texel[4] = {GREEN.r, GREEN.g, GREEN.b, GREEN.a};
        EXPECT_EQ(uploadTextureInRenderer(r, texel, sizeof(texel), 1, 1, c.kind, WRAP_MIRRORED_REPEAT, 1, 1, 4,
                                          PIXEL_FORMAT_RGBA, handle),
                  RENDERER_NO_HANDLE);
        EXPECT_EQ(refusals.*c.refused, 0u) << "nothing was refused";
        stopRefusing();
    }
    // Two bands from the top, one per case.
    FrameCopy frame = drawBands(handles);
    for (u32 i = 0; i < handles.size(); ++i) EXPECT_EQ(frame.pixel(640, 540 - 360 * i), OPAQUE_BLACK) << cases[i].name;

    // The handle is still live: the next upload into it draws.
    for (u32 handle : handles) EXPECT_EQ(uploadTexel(r, GREEN, handle), handle);
    frame = drawBands(handles);
    for (u32 i = 0; i < handles.size(); ++i) EXPECT_EQ(frame.pixel(640, 540 - 360 * i), GREEN) << cases[i].name;
}

TEST_F(D3D12Uploads, ADepthUploadMakesADepthTextureThatDrawsSample) {
    // One byte per texel, as OpenGL reads depth data: 0 is near, 255 far.
    const u8 depths[4] = {0, 64, 128, 255};
    const u32 handle = uploadTextureInRenderer(r, depths, sizeof(depths), 4, 1, TEXTURE_KIND_DEPTH, WRAP_CLAMP_TO_EDGE,
                                               1, 1, 1, PIXEL_FORMAT_R8, RENDERER_NO_HANDLE);
    ASSERT_NE(handle, RENDERER_NO_HANDLE);
    ASSERT_NE(resourceOf(handle), nullptr);
    D3D12_RESOURCE_DESC desc;
    resourceOf(handle)->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(desc.Height, 1u);
    EXPECT_TRUE(desc.Flags & D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL);
    const FrameCopy frame = drawBands({handle});
    // u runs from 0 to 2 over the width: the texel centres of the first copy.
    for (u32 i = 0; i < 4; ++i) {
        const Rgba shown = frame.pixel(80 + 160 * i, 360);
        EXPECT_NEAR(shown.r, depths[i], 1) << "texel " << i;
        EXPECT_EQ(shown.a, 255) << "texel " << i;
    }
}

TEST_F(D3D12Uploads, AColourUploadWithoutDataMakesATextureThatDataFillLater) {
    const u32 handle = uploadTextureInRenderer(r, nullptr, 0, 8, 4, TEXTURE_KIND_COLOR_MIPMAPPED,
                                               WRAP_MIRRORED_REPEAT, 1, 4, 4, PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    ASSERT_NE(handle, RENDERER_NO_HANDLE);
    ASSERT_NE(resourceOf(handle), nullptr);
    D3D12_RESOURCE_DESC desc;
    resourceOf(handle)->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 8u);
    EXPECT_EQ(desc.Height, 4u);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    // What it holds until then is undefined, but it can be drawn with.
    drawBands({handle});

    Bytes green;
    for (u32 i = 0; i < 8 * 4; ++i) green.insert(green.end(), {GREEN.r, GREEN.g, GREEN.b, GREEN.a});
    EXPECT_EQ(uploadTextureInRenderer(r, green.data(), green.size(), 8, 4, TEXTURE_KIND_COLOR_MIPMAPPED,
                                      WRAP_MIRRORED_REPEAT, 1, 4, 4, PIXEL_FORMAT_RGBA, handle),
              handle);
    EXPECT_EQ(drawBands({handle}).pixel(640, 360), GREEN);
}

TEST_F(D3D12Uploads, DataWithFewerLevelsThanWantedGetTheirChainMadeFromTheFirst) {
    // 16 x 16 of one colour, then a second level of another that must not be used.
    const u8 first[4] = {200, 100, 50, 255};
    const u8 second[4] = {1, 2, 3, 255};
    Bytes data;
    for (u32 i = 0; i < 16 * 16; ++i) data.insert(data.end(), first, first + 4);
    for (u32 i = 0; i < 8 * 8; ++i) data.insert(data.end(), second, second + 4);
    const u32 handle = uploadTextureInRenderer(r, data.data(), data.size(), 16, 16, TEXTURE_KIND_COLOR_MIPMAPPED,
                                               WRAP_MIRRORED_REPEAT, 2, 5, 4, PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    ASSERT_NE(handle, RENDERER_NO_HANDLE);
    drawBands({handle});
    for (u32 level = 1; level < 5; ++level) {
        const u32 side = 16 >> level;
        Bytes expected;
        for (u32 i = 0; i < side * side; ++i) expected.insert(expected.end(), first, first + 4);
        EXPECT_EQ(levelBytes(r, handle, level, side * 4, side), expected) << "level " << level;
    }
}

} // namespace
