// initRenderer's state and log, the window, clears, scissor, viewport and the
// resize callbacks, read back from Direct3D 12 and the window system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colouredShader.h"
#include "d3d12TestSupport.h"
#include "engine/math/vectors.h"
#include "engine/render/vertexFormatLayouts.h"
#include "resizeCallbackProbe.h"

namespace {

const Rgba BLACK = {0, 0, 0, 255};
const Rgba RED = {255, 0, 0, 255};

// Splits at each newline. A closing newline adds no empty last entry, so "a\nb\n" gives two lines,
// while an empty line in the middle is kept.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            result.push_back(text.substr(start));
            break;
        }
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// Colour clears stop at the scissor, so it is widened to the current size first. It stays that
// wide afterwards, which callers that draw next rely on.
void clearWholeTarget(Renderer* r, const f32 (&colour)[4]) {
    setScissorOnRenderer(r, 0, 0, i32(r->width), i32(r->height));
    clearColorBufferOnRenderer(r, colour);
}

// Gives each test a started renderer with no resize callbacks and an empty call record, so that
// what a test counts comes from its own registrations.
class D3D12Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        r = startTestRenderer();
        ASSERT_NE(r, nullptr);
        calls.clear();
        backendState(r).resizeCallbacks.clear();
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp has failed, and then there is no renderer
        // to put back.
        if (!r) return;
        // Registered callbacks hold pointers to probes on a test's stack, so they must be gone
        // before another resize could call them.
        backendState(r).resizeCallbacks.clear();
        setScissorOnRenderer(r, 0, 0, i32(r->width), i32(r->height));
    }
    Renderer* r = nullptr;
};

TEST_F(D3D12Lifecycle, StartLeavesTheDocumentedState) {
    EXPECT_EQ(r->width, 1280u);
    EXPECT_EQ(r->height, 720u);
    EXPECT_EQ(r->screenMode, u32(WINDOWED));
    // Kept as left, top, right, bottom with rows counted from the bottom edge, so the whole 1280
    // by 720 target reads 0, 720, 1280, 0.
    EXPECT_EQ(r->scissor[0], 0);
    EXPECT_EQ(r->scissor[1], 720);
    EXPECT_EQ(r->scissor[2], 1280);
    EXPECT_EQ(r->scissor[3], 0);
    EXPECT_EQ(r->freeVertexInputBufferCount, 0u);
    EXPECT_EQ(r->freeIndexBufferCount, 0u);
    EXPECT_FALSE(r->backBuffersResized);
    EXPECT_EQ(r->boundVertexBuffer, RENDERER_NO_HANDLE);
    EXPECT_EQ(r->boundIndexBuffer, RENDERER_NO_HANDLE);
    ASSERT_GE(r->monitorCount, 1u);
    EXPECT_STREQ(r->monitorNames[0], "1");
    EXPECT_EQ(r->monitorIndex, 0u);
    // Windowed: no display-mode lists.
    EXPECT_EQ(r->resolutionCount, 0u);
    EXPECT_EQ(r->resolutions, nullptr);

    // The sizes are asked of the Direct3D resources as well, since the renderer's own width and
    // height could be right while the buffers differ.
    D3D12RendererState& state = backendState(r);
    for (u32 n = 0; n < BACK_BUFFER_COUNT; ++n) {
        D3D12_RESOURCE_DESC desc;
        state.renderTargets[n]->GetDesc(&desc);
        EXPECT_EQ(desc.Width, 1280u);
        EXPECT_EQ(desc.Height, 720u);
        EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    }
    D3D12_RESOURCE_DESC depth;
    state.depthBuffer->GetDesc(&depth);
    EXPECT_EQ(depth.Width, 1280u);
    EXPECT_EQ(depth.Height, 720u);
    EXPECT_EQ(depth.Format, DXGI_FORMAT_D32_FLOAT);
}

TEST_F(D3D12Lifecycle, FrequenciesOfAnEmptyResolutionListAreEmpty) {
    ASSERT_EQ(r->resolutionCount, 0u);
    // Index 0 already lies outside an empty list, so the call has to go by the count before it
    // reads a resolution.
    r->resolutionIndex = 0;
    getAvailableRendererFrequenciesForResolution(r);
    EXPECT_EQ(r->frequencyCount, 0u);

    // With a list, its first size has at least one frequency.
    getAvailableRendererResolutions(r);
    ASSERT_GT(r->resolutionCount, 0u);
    getAvailableRendererFrequenciesForResolution(r);
    EXPECT_GT(r->frequencyCount, 0u);
    EXPECT_STREQ(r->frequencyNames[0], std::to_string(r->frequencies[0]).c_str());
}

TEST_F(D3D12Lifecycle, LogHoldsTheStartEveryStepAndTheFinish) {
    const std::vector<std::string> log = lines(fileText("log.txt"));
    ASSERT_EQ(log.size(), 24u);
    EXPECT_EQ(log.front(), "Start initializing D3D12 Render Backend...");
    EXPECT_EQ(log[1], "CreateDXGIFactory1(IID_PPV_ARGS(&factory))...");
    // Both back buffers log the same step.
    EXPECT_EQ(log[8], "internal.m_swapChain->GetBuffer(n, IID_PPV_ARGS(&(internal.m_renderTargets[n])))...");
    EXPECT_EQ(log[9], log[8]);
    EXPECT_EQ(log.back(), "Finished initializing D3D12 Render Backend");
    // The first and last entries are the start and finish messages, which leaves entries 1 to 22
    // as the steps.
    for (size_t i = 1; i + 1 < log.size(); ++i) {
        EXPECT_EQ(log[i].substr(log[i].size() - 3), "...") << log[i];
    }
    // Checked on the raw text, because splitting into lines drops the closing newline.
    EXPECT_EQ(fileText("log.txt").back(), '\n');
}

TEST_F(D3D12Lifecycle, WindowHasTheCaptionAndClientSize) {
    const HWND window = backendState(r).window.m_hwnd;
    ASSERT_TRUE(IsWindow(window));
    wchar_t caption[128] = {};
    GetWindowTextW(window, caption, 128);
    EXPECT_EQ(std::wstring(caption), L"Game  (DirectX12)");
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    EXPECT_EQ(std::wstring(className), L"TovricWindowClass");
    RECT client;
    // The client area leaves out the caption and borders, so this is the size that has to match
    // the back buffers.
    GetClientRect(window, &client);
    EXPECT_EQ(client.right - client.left, 1280);
    EXPECT_EQ(client.bottom - client.top, 720);
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_OVERLAPPEDWINDOW);
}

TEST_F(D3D12Lifecycle, ClearColourFillsTheBackBuffer) {
    const f32 colour[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    clearWholeTarget(r, colour);
    const FrameCopy frame = finishFrameAndReadBack(r);
    // Each channel is the clear value times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
    const Rgba expected = {51, 102, 153, 255};
    EXPECT_EQ(frame.pixel(0, 0), expected);
    EXPECT_EQ(frame.pixel(1279, 719), expected);
    EXPECT_EQ(frame.pixel(640, 360), expected);
}

TEST_F(D3D12Lifecycle, ClearColourStaysInsideTheScissor) {
    const f32 black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const f32 red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    clearWholeTarget(r, black);
    // Counted from the bottom left: rows 50 to 149 from the bottom.
    setScissorOnRenderer(r, 100, 50, 300, 150);
    // The call takes left, bottom, right, top, but the array holds left, top, right, bottom, so 50
    // and 150 change places.
    EXPECT_EQ(r->scissor[0], 100);
    EXPECT_EQ(r->scissor[1], 150);
    EXPECT_EQ(r->scissor[2], 300);
    EXPECT_EQ(r->scissor[3], 50);
    clearColorBufferOnRenderer(r, red);
    const FrameCopy frame = finishFrameAndReadBack(r);

    // Rows count from the bottom here too, and the right and top edges are exclusive: x 299 is
    // inside, 300 is not. With a top-left origin the red rows would be 570 to 669 from the bottom,
    // which row 620 would catch.
    const struct {
        u32 x, y;
        Rgba expected;
    } cases[] = {
        {100, 50, RED}, {299, 149, RED}, {200, 100, RED},    // inside
        {99, 100, BLACK}, {300, 100, BLACK},                  // left and right of it
        {200, 49, BLACK}, {200, 150, BLACK}, {200, 620, BLACK}, // below, above, and where a top-left origin would put it
    };
    for (const auto& c : cases) EXPECT_EQ(frame.pixel(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST_F(D3D12Lifecycle, ClearFrameBufferClearsColourToWhiteAndDepthToOneInsideTheScissor) {
    const f32 black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    clearWholeTarget(r, black);
    D3D12RendererState& state = backendState(r);
    // With no rectangles given, this sets the whole depth buffer to 0 whatever the scissor is. A
    // depth of 1 later can then only come from the clear under test.
    state.commandList->ClearDepthStencilView(state.currentTarget.dsv, D3D12_CLEAR_FLAG_DEPTH, 0.0f, 0, 0, nullptr);
    setScissorOnRenderer(r, 0, 0, 640, 360);
    clearFrameBuffer(r);
    const FrameCopy frame = finishFrameAndReadBack(r);

    // The white of this clear has alpha 0, unlike the opaque black around it.
    EXPECT_EQ(frame.pixel(10, 10), (Rgba{255, 255, 255, 0}));
    EXPECT_FLOAT_EQ(frame.depthAt(10, 10), 1.0f);
    // One sample lies right of the scissor (700 is past 640) and the other above it (400 is past
    // 360), so both edges are tested for colour and depth.
    EXPECT_EQ(frame.pixel(700, 10), BLACK);
    EXPECT_FLOAT_EQ(frame.depthAt(700, 10), 0.0f);
    EXPECT_EQ(frame.pixel(10, 400), BLACK);
    EXPECT_FLOAT_EQ(frame.depthAt(10, 400), 0.0f);
}

TEST_F(D3D12Lifecycle, ViewportIsCountedFromTheBottomLeft) {
    Shader shader;
    const UniformDesc tint[1] = {{"tint", 0, 4}};
    ASSERT_TRUE(makeTestShader(r, &shader, COLOURED_2D_SHADER, VERTEX_POS2_UV_RGBA, tint, 1));
    // Each row is a position, texture coordinates and a colour. The corners at -1 and 1 span all
    // of clip space, so the quad fills exactly the viewport.
    const f32 vertices[] = {
        -1, -1, 0, 0, 1, 0, 0, 1, //
        -1, 1,  0, 1, 1, 0, 0, 1, //
        1,  -1, 1, 0, 1, 0, 0, 1, //
        1,  1,  1, 1, 1, 0, 0, 1,
    };
    // Two triangles that share the diagonal from vertex 1 to vertex 2, both wound the same way so
    // that culling treats them alike.
    const u32 indices[] = {0, 2, 1, 1, 2, 3};
    const u32 vertexBuffer = createVertexInputBufferInRenderer(r, 4, vertices, VERTEX_POS2_UV_RGBA);
    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 6, indices);
    // A shader's first frame draws nothing: its constant blocks get room for the next.
    bindShaderInRenderer(r, &shader);
    sendVector4DToShaderInRenderer(r, &shader, "tint", Vector4D{1.0f, 1.0f, 1.0f, 1.0f});
    drawIndexedInRenderer(r, &shader, indexBuffer, vertexBuffer);
    finishFrameAndReadBack(r);

    const f32 black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    clearWholeTarget(r, black);
    // Needed for the depth, but it also turns the colour white, hence the black clear that
    // follows.
    clearFrameBuffer(r);
    clearWholeTarget(r, black);
    setViewPortOnRenderer(r, 0, 0, 100, 50);
    bindShaderInRenderer(r, &shader);
    sendVector4DToShaderInRenderer(r, &shader, "tint", Vector4D{1.0f, 1.0f, 1.0f, 1.0f});
    drawIndexedInRenderer(r, &shader, indexBuffer, vertexBuffer);
    const FrameCopy frame = finishFrameAndReadBack(r);

    EXPECT_EQ(frame.pixel(0, 0), RED);
    // The last pixel inside a 100 by 50 viewport; the next two samples lie just past its right and
    // top edges.
    EXPECT_EQ(frame.pixel(99, 49), RED);
    EXPECT_EQ(frame.pixel(100, 25), BLACK);
    EXPECT_EQ(frame.pixel(50, 50), BLACK);
    // A viewport counted from the top left would cover rows 670 to 719 from the bottom and paint
    // this pixel red.
    EXPECT_EQ(frame.pixel(50, 700), BLACK);
}

TEST_F(D3D12Lifecycle, ResizeCallbacksRunOnceInRegistrationOrderAtTheNextFrame) {
    CallbackProbe a = {"A", 0, 0};
    CallbackProbe b = {"B", 0, 0};
    registerForOnResizeInRenderer(r, recordCall, &a);
    registerForOnResizeInRenderer(r, recordCall, &b);

    // Between frames, as the window procedure does while messages are drained.
    endFrameInRenderer(r);
    swapBuffersOnRenderer(r);
    // Size and scissor follow each resize at once, while the callbacks wait for the next frame.
    // Two resizes therefore end in one round of calls, with the last size, 1000 by 500.
    resizeBackBuffersOnRenderer(r, 800, 600);
    resizeBackBuffersOnRenderer(r, 1000, 500);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(r->width, 1000u);
    EXPECT_EQ(r->height, 500u);
    EXPECT_EQ(r->scissor[1], 500);
    EXPECT_TRUE(r->backBuffersResized);
    beginFrameInRenderer(r);

    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(a.width, 1000u);
    EXPECT_EQ(a.height, 500u);
    EXPECT_EQ(b.width, 1000u);
    EXPECT_EQ(b.height, 500u);
    EXPECT_FALSE(r->backBuffersResized);

    // The back buffers, their views and the depth buffer have the new size.
    const f32 red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    // No scissor is set first: red at the far corner, 999, 499, shows that the resize widened it
    // to the new size.
    clearColorBufferOnRenderer(r, red);
    const FrameCopy frame = finishFrameAndReadBack(r);
    EXPECT_EQ(frame.color.footprint.Footprint.Width, 1000u);
    EXPECT_EQ(frame.color.footprint.Footprint.Height, 500u);
    EXPECT_EQ(frame.depth.footprint.Footprint.Width, 1000u);
    EXPECT_EQ(frame.pixel(999, 499), RED);
    // No second round of calls without another resize.
    EXPECT_EQ(calls.size(), 2u);

    // Puts the usual 1280 by 720 back and leaves a frame open. The callbacks are still registered
    // and run once more in beginFrameInRenderer, so this has to happen while both probes are in
    // scope.
    endFrameInRenderer(r);
    swapBuffersOnRenderer(r);
    resizeBackBuffersOnRenderer(r, 1280, 720);
    beginFrameInRenderer(r);
}

}  // namespace
