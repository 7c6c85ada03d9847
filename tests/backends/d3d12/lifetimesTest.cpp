// How long the backend keeps its Direct3D 12 objects, seen from Direct3D 12:
// when a device refuses to make something (a fence, the shader-visible heap, a
// depth buffer), the backend goes on with what it has; and it lets nothing go
// that the GPU may still use (the open frame's pipeline states, lists the GPU
// has not run yet, the swap chain at cleanup).
#include <gtest/gtest.h>

#include <vector>

#include "colouredShader.h"
#include "d3d12TestSupport.h"
#include "quads.h"
#include "destructionProbe.h"
#include "engine/math/vectors.h"
#include "gpuGate.h"
#include "refusingDevice.h"
#include "samplingShaders.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

const Rgba RED = {255, 0, 0, 255};
const Rgba BLUE = {0, 0, 255, 255};

class D3D12Lifetimes : public ::testing::Test {
protected:
    void SetUp() override {
        r = startTestRenderer();
        ASSERT_NE(r, nullptr);
        indexBuffer = createIndexBufferInRendererWithData(r, 6, QUAD_INDICES);
    }
    void TearDown() override { stopRefusing(); }
    void refuse(std::function<void()> whileWaiting = nullptr) {
        installRefusingDevice(backendState(r), &refusals, std::move(whileWaiting));
        refusingDeviceIn = true;
    }
    void stopRefusing() {
        if (r && refusingDeviceIn) restoreDevice(backendState(r));
        refusingDeviceIn = false;
    }
    void makeColouredShader(Shader* shader) {
        const UniformDesc tint = {"tint", 0, 4};
        ASSERT_TRUE(makeTestShader(r, shader, COLOURED_2D_SHADER, VERTEX_POS2_UV_RGBA, &tint, 1));
    }
    void drawColoured(Shader* shader, u32 vertices) {
        bindShaderInRenderer(r, shader);
        sendVector4DToShaderInRenderer(r, shader, "tint", Vector4D{1, 1, 1, 1});
        drawIndexedInRenderer(r, shader, indexBuffer, vertices);
    }
    Renderer* r = nullptr;
    u32 indexBuffer = RENDERER_NO_HANDLE;
    Refusals refusals;
    bool refusingDeviceIn = false;
};

TEST_F(D3D12Lifetimes, AHeapThatCannotBeMadeLeavesTheOldOneAndTheGrowthWaits) {
    Shader coloured;
    makeColouredShader(&coloured);
    Shader sampling;
    ASSERT_TRUE(makeTestShader(r, &sampling, SAMPLING_SHADER, VERTEX_POS2_UV_RGBA));
    const u8 blue[4] = {0, 0, 255, 255};
    const u32 texture = uploadTextureInRenderer(r, blue, sizeof(blue), 1, 1, TEXTURE_KIND_COLOR, WRAP_REPEAT, 1, 1, 4,
                                                PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    ASSERT_NE(texture, RENDERER_NO_HANDLE);
    const u32 left = fullHeightQuad(r, -1, 0, {1, 1, 1, 1});
    const u32 right = fullHeightQuad(r, 0, 1, {1, 0, 0, 1});
    // The texture on the left, the coloured shader on the right.
    auto drawBoth = [&](u32 colouredDraws) {
        clearFrameBuffer(r);
        bindShaderInRenderer(r, &sampling);
        bindTextureInRenderer(r, texture, 0);
        drawIndexedInRenderer(r, &sampling, indexBuffer, left);
        for (u32 i = 0; i < colouredDraws; ++i) drawColoured(&coloured, right);
        return finishFrameAndReadBack(r);
    };
    drawBoth(1); // sizes the ring for these draws

    // More constant views than the heap has room for (each refused draw asks
    // for eleven), while no heap can be made.
    D3D12RendererState& state = backendState(r);
    const u64 room = state.constantDescriptorCount;
    const u32 manyDraws = u32(room / 10 + 100);
    ID3D12DescriptorHeap* heap = state.cbvSrvHeap.Get();
    refusals.shaderVisibleHeaps = 1000;
    refuse();
    drawBoth(manyDraws);
    EXPECT_EQ(state.cbvSrvHeap.Get(), heap);
    EXPECT_EQ(state.constantDescriptorCount, room);

    // The heap is whole: the frame that fits draws all it did before.
    FrameCopy frame = drawBoth(1);
    EXPECT_EQ(frame.pixel(320, 360), BLUE);
    EXPECT_EQ(frame.pixel(960, 360), RED);

    // Once a heap can be had again the ring grows.
    refusals.shaderVisibleHeaps = 0;
    drawBoth(manyDraws);
    frame = drawBoth(manyDraws);
    EXPECT_NE(state.cbvSrvHeap.Get(), heap);
    EXPECT_GT(state.constantDescriptorCount, room);
    EXPECT_EQ(frame.pixel(320, 360), BLUE);
    EXPECT_EQ(frame.pixel(960, 360), RED);
}

TEST_F(D3D12Lifetimes, ARefusedFenceStillWaitsForTheUploadsBeforeTheirListIsReset) {
    D3D12RendererState& state = backendState(r);
    // The queue runs nothing until the gate opens, which the backend's wait does.
    ComRef<ID3D12Fence> gate;
    ASSERT_TRUE(SUCCEEDED(state.device->CreateFence(0, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(&gate))));
    bool openedWhileWaiting = false;
    refusals.fences = 1000;
    refuse([&] {
        if (gate->GetCompletedValue() == 0) openedWhileWaiting = true;
        gate->Signal(1);
    });
    const u8 texels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    const u32 texture = uploadTextureInRenderer(r, texels, sizeof(texels), 2, 1, TEXTURE_KIND_COLOR, WRAP_REPEAT, 1, 1,
                                                4, PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    ASSERT_NE(texture, RENDERER_NO_HANDLE);
    state.commandQueue->Wait(gate.Get(), 1);
    endFrameInRenderer(r);
    const bool ranBeforeTheReturn = gate->GetCompletedValue() == 1;
    gate->Signal(1);
    swapBuffersOnRenderer(r);
    beginFrameInRenderer(r);
    EXPECT_TRUE(ranBeforeTheReturn) << "endFrameInRenderer returned before the GPU ran the uploads";
    EXPECT_TRUE(openedWhileWaiting);
    EXPECT_TRUE(state.fence);

    stopRefusing();
    const ReadBackCopy copy = readSubresourceNow(r, state.textureSlots[texture].resource.Get(), 0,
                                                 D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE);
    ASSERT_NE(copy.row(0), nullptr);
    EXPECT_EQ(std::vector<u8>(copy.row(0), copy.row(0) + 8), std::vector<u8>(texels, texels + 8));
}

TEST_F(D3D12Lifetimes, ARefusedDepthBufferKeepsTheOldOneUntilANewOneIsMade) {
    D3D12RendererState& state = backendState(r);
    DestructionProbe probe;
    watchDestruction(state.depthBuffer.Get(), &probe);
    refusals.depthBuffers = 1;
    refuse();
    endFrameInRenderer(r);
    swapBuffersOnRenderer(r);
    resizeBackBuffersOnRenderer(r, 800, 400);
    beginFrameInRenderer(r);
    // The depth view still names a live depth buffer: the old one.
    EXPECT_FALSE(probe.destroyed);
    ASSERT_TRUE(state.depthBuffer);
    clearFrameBuffer(r);
    FrameCopy frame = finishFrameAndReadBack(r);
    EXPECT_FLOAT_EQ(frame.depthAt(10, 10), 1.0f);

    // The next frame makes a depth buffer of the back buffers' size.
    clearFrameBuffer(r);
    frame = finishFrameAndReadBack(r);
    EXPECT_TRUE(probe.destroyed);
    ASSERT_TRUE(state.depthBuffer);
    EXPECT_EQ(frame.depth.footprint.Footprint.Width, 800u);
    EXPECT_EQ(frame.depth.footprint.Footprint.Height, 400u);
    EXPECT_FLOAT_EQ(frame.depthAt(799, 399), 1.0f);
}

TEST_F(D3D12Lifetimes, ACompileKeepsTheOpenFramesPipelineStatesUntilTheFrameHasRun) {
    Shader shader;
    makeColouredShader(&shader);
    const u32 vertices = fullHeightQuad(r, -1, 1, {1, 0, 0, 1});
    drawColoured(&shader, vertices); // sizes the ring
    finishFrameAndReadBack(r);

    clearFrameBuffer(r);
    drawColoured(&shader, vertices);
    PipelineSlot& slot = backendState(r).pipelineSlots[shader.slot];
    DestructionProbe probe;
    watchDestruction(slot.currentPipelineState, &probe);
    EXPECT_TRUE(compileShaderInRenderer(r, &shader));
    EXPECT_FALSE(probe.destroyed) << "the frame's draw still uses it";
    const FrameCopy frame = finishFrameAndReadBack(r);
    EXPECT_EQ(frame.pixel(640, 360), RED);
    EXPECT_TRUE(probe.destroyed);

    // Bound again, the shader gets a pipeline state made anew.
    clearFrameBuffer(r);
    drawColoured(&shader, vertices);
    EXPECT_EQ(finishFrameAndReadBack(r).pixel(640, 360), RED);
}

TEST_F(D3D12Lifetimes, CleanupLetsTheSwapChainGoWhileItsWindowIsThere) {
    D3D12RendererState& state = backendState(r);
    const HWND window = state.window.m_hwnd;
    // Frames presented just before, as when the program ends.
    for (int i = 0; i < 2; ++i) {
        clearFrameBuffer(r);
        endFrameInRenderer(r);
        swapBuffersOnRenderer(r);
        if (i == 0) beginFrameInRenderer(r);
    }
    DestructionProbe probe;
    bool windowWasThere = false;
    probe.whenDestroyed = [&] { windowWasThere = IsWindow(window); };
    watchDestruction(state.swapChain.Get(), &probe);
    cleanupRenderer(r);
    EXPECT_TRUE(probe.destroyed);
    EXPECT_TRUE(windowWasThere) << "the window was destroyed before the swap chain";
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(D3D12Lifetimes, CleanupLetsTheSwapChainGoOnlyOnceTheGpuIsDone) {
    D3D12RendererState& state = backendState(r);
    clearFrameBuffer(r);
    endFrameInRenderer(r);
    GpuGate gate;
    closeGpuGate(gate, state.device.Get(), state.commandQueue.Get());
    DestructionProbe probe;
    bool gpuWasDone = false;
    probe.whenDestroyed = [&] { gpuWasDone = gpuPassedGate(gate); };
    watchDestruction(state.swapChain.Get(), &probe);
    cleanupRenderer(r);
    EXPECT_TRUE(probe.destroyed);
    EXPECT_TRUE(gpuWasDone) << "the swap chain went while the GPU was still at work";
}

} // namespace
