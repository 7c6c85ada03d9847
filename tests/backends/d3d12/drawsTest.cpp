// Draws read back from the back buffer: a triangle per vertex format the game
// uses, the constant block's packing as HLSL reads it, the constant ring's
// first-frame skip and growth, buffers re-made by an update, buffers of no
// data, and the order in which freed buffer handles come back.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "colouredShader.h"
#include "d3d12TestSupport.h"
#include "quads.h"
#include "engine/math/vectors.h"
#include "engine/render/freeHandles.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

const Rgba CLEARED = {255, 255, 255, 0}; // what clearFrameBuffer leaves

u32 bitsOf(f32 value) {
    u32 bits;
    memcpy(&bits, &value, 4);
    return bits;
}


class D3D12Draws : public ::testing::Test {
protected:
    void SetUp() override {
        r = startTestRenderer();
        ASSERT_NE(r, nullptr);
    }
    // The coloured shader of format 8 with its "tint" uniform set to white.
    void makeColouredShader(Shader* shader) {
        const UniformDesc tint = {"tint", 0, 4};
        ASSERT_TRUE(makeTestShader(r, shader, COLOURED_2D_SHADER, VERTEX_POS2_UV_RGBA, &tint, 1));
    }
    // A quad over the whole target in one colour: its vertex and index buffers.
    struct FullQuad {
        u32 vertexBuffer;
        u32 indexBuffer;
    };
    FullQuad makeFullQuad(const Vector4D& colour) {
        return {fullHeightQuad(r, -1, 1, colour),
                createIndexBufferInRendererWithData(r, 6, QUAD_INDICES)};
    }
    void drawColoured(Shader* shader, u32 indexBuffer, u32 vertexBuffer, const Vector4D& tint = {1, 1, 1, 1}) {
        bindShaderInRenderer(r, shader);
        sendVector4DToShaderInRenderer(r, shader, "tint", tint);
        drawIndexedInRenderer(r, shader, indexBuffer, vertexBuffer);
    }
    Renderer* r = nullptr;
};

// A quad of each winding, counter-clockwise on the left and clockwise on the
// right, drawn with a shader of each cull mode. The test shaders themselves are
// made to draw both sides, as the other draws here count on.
TEST_F(D3D12Draws, TheCullModeChoosesWhichWindingsAreDrawn) {
    struct CullCase {
        const char* what;
        bool setCullMode;
        u32 cullMode;
        bool counterClockwiseDrawn;
        bool clockwiseDrawn;
    };
    const CullCase cases[] = {
        {"counter-clockwise front", true, CULL_BACK_FACES_CCW_FRONT, true, false},
        {"clockwise front", true, CULL_BACK_FACES_CW_FRONT, false, true},
        {"no culling", true, CULL_NONE, true, true},
        {"as the test helper makes it", false, 0, true, true},
    };
    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 6, QUAD_INDICES);
    const u32 counterClockwise = fullHeightQuad(r, -1, 0, {1, 0, 0, 1});
    const u32 clockwise = fullHeightQuad(r, 1, 0, {0, 0, 1, 1}); // right to left: clockwise
    for (const CullCase& c : cases) {
        SCOPED_TRACE(c.what);
        Shader shader;
        makeColouredShader(&shader);
        if (c.setCullMode) shader.cullMode = c.cullMode;
        const FrameCopy frame = drawTwiceAndReadBack(r, [&] {
            drawColoured(&shader, indexBuffer, counterClockwise);
            drawColoured(&shader, indexBuffer, clockwise);
        });
        EXPECT_EQ(frame.pixel(320, 360), c.counterClockwiseDrawn ? (Rgba{255, 0, 0, 255}) : CLEARED);
        EXPECT_EQ(frame.pixel(960, 360), c.clockwiseDrawn ? (Rgba{0, 0, 255, 255}) : CLEARED);
    }
}

// One vertex slot's value, stored bit for bit.
struct Slot {
    u32 offset; // in 32-bit slots
    u32 bits;
};

struct FormatCase {
    VertexFormat format;
    u32 floatsPerVertex;
    u32 positionComponents;
    const char* inputs; // HLSL members of VSInput besides the position
    const char* colour; // HLSL expression of the colour, from `input`
    std::vector<Slot> slots;
    Rgba expected;
};

std::string sourceFor(const FormatCase& c) {
    const std::string position = c.positionComponents == 2 ? "float4(input.position, 0.5, 1.0)"
                                                           : "float4(input.position, 1.0)";
    return std::string("struct VSInput { float") + std::to_string(c.positionComponents) + " position : POSITION; " +
           c.inputs + " };\nstruct PSInput { float4 position : SV_POSITION; float4 color : COLOR; };\n" +
           "PSInput VSMain(VSInput input) { PSInput output; output.position = " + position +
           "; output.color = " + c.colour + "; return output; }\n" +
           "float4 PSMain(PSInput input) : SV_TARGET { return input.color; }\n";
}

TEST_F(D3D12Draws, ATrianglePerVertexFormatOfTheGameReadsEveryAttribute) {
    const FormatCase cases[] = {
        {0, 11, 3, "float2 uv : TEXCOORD; float3 color : COLOR; float3 normal : NORMAL;",
         "float4(input.color.r, input.uv.y, input.normal.z, 1.0)",
         {{5, bitsOf(0.2f)}, {4, bitsOf(0.6f)}, {10, bitsOf(0.4f)}},
         {51, 153, 102, 255}},
        {4, 19, 3,
         "float2 uv : TEXCOORD; float3 color : COLOR; float3 normal : NORMAL; int4 joints : JOINTS; "
         "float4 weights : WEIGHTS;",
         "float4(input.joints.w / 255.0, input.weights.z, input.color.g, 1.0)",
         {{14, 51}, {17, bitsOf(0.6f)}, {6, bitsOf(0.4f)}},
         {51, 153, 102, 255}},
        {8, 8, 2, "float2 uv : TEXCOORD; float4 color : COLOR;",
         "float4(input.color.r, input.uv.x, input.color.b, input.color.a)",
         {{4, bitsOf(0.2f)}, {2, bitsOf(0.6f)}, {6, bitsOf(0.4f)}, {7, bitsOf(1.0f)}},
         {51, 153, 102, 255}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE("VertexFormat " + std::to_string(c.format));
        Shader shader;
        ASSERT_TRUE(makeTestShader(r, &shader, sourceFor(c).c_str(), c.format));
        const f32 corners[3][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};
        std::vector<f32> vertices(3 * c.floatsPerVertex, 0.0f);
        for (u32 v = 0; v < 3; ++v) {
            f32* vertex = &vertices[v * c.floatsPerVertex];
            vertex[0] = corners[v][0];
            vertex[1] = corners[v][1];
            if (c.positionComponents == 3) vertex[2] = 0.5f;
            for (const Slot& slot : c.slots) memcpy(&vertex[slot.offset], &slot.bits, 4);
        }
        const u32 indices[3] = {0, 1, 2};
        const u32 vertexBuffer = createVertexInputBufferInRenderer(r, 3, vertices.data(), c.format);
        const u32 indexBuffer = createIndexBufferInRendererWithData(r, 3, indices);
        const FrameCopy frame = drawTwiceAndReadBack(r, [&] {
            bindShaderInRenderer(r, &shader);
            drawIndexedInRenderer(r, &shader, indexBuffer, vertexBuffer);
        });
        EXPECT_EQ(frame.pixel(640, 360), c.expected);
        EXPECT_EQ(frame.pixel(100, 100), CLEARED);
    }
}

// Each channel is 1 when the uniforms it compares hold what the setters wrote.
const char* const PACKING_SHADER = R"(
cbuffer Constants : register(b0) {
    float4x4 a;   // 16 floats at 0
    float3 b;     // at 16
    float c;      // at 19, in b's register
    float3 d[2];  // 6 floats counted as 8, at 20
    float3 e;     // at 28
    float3x3 m;   // 9 floats counted as 12, a register per row, at 32
    float f[3];   // at 44, elements a register apart
};
float4 VSMain(float2 position : POSITION, float2 uv : TEXCOORD, float4 color : COLOR) : SV_POSITION {
    return float4(position, 0.5, 1.0);
}
float4 PSMain() : SV_TARGET {
    float first = (a[0][3] == 0.5 && a[3][0] == 0.25 && b.z == 0.75 && c == 0.125) ? 1.0 : 0.0;
    float second = (d[0].x == 0.5 && d[1].y == 0.75 && e.x == 0.25 && e.z == 0.125) ? 1.0 : 0.0;
    float third = (m[0][1] == 0.5 && m[2][0] == 0.25 && m[1][1] == 0.75 && f[2] == 0.125 && f[0] == 0.0) ? 1.0 : 0.0;
    return float4(first, second, third, 1.0);
}
)";

TEST_F(D3D12Draws, ConstantBlockPacksUniformsAsHlslReadsThem) {
    const UniformDesc uniforms[] = {{"a", 0, 16}, {"b", 0, 3}, {"c", 0, 1}, {"d", 0, 6},
                                    {"e", 0, 3},  {"m", 0, 9}, {"f", 0, 12}};
    Shader shader;
    ASSERT_TRUE(makeTestShader(r, &shader, PACKING_SHADER, VERTEX_POS2_UV_RGBA, uniforms, 7));
    const i32 locations[] = {0, 16, 19, 20, 28, 32, 44};
    const u16 floatCounts[] = {16, 3, 1, 8, 3, 12, 12};
    ASSERT_EQ(shader.uniformCount, 7u);
    for (u32 i = 0; i < 7; ++i) {
        EXPECT_EQ(shader.uniforms[i].location, locations[i]) << uniforms[i].name;
        EXPECT_EQ(shader.uniforms[i].floatCount, floatCounts[i]) << uniforms[i].name;
    }
    EXPECT_EQ(backendState(r).pipelineSlots[shader.slot].constantSize, 256u);

    const u32 vertexBuffer = fullHeightQuad(r, -1, 1, {1, 1, 1, 1});
    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 6, QUAD_INDICES);
    // Column-major: element 12 is row 0 of column 3, element 3 row 3 of column 0.
    f32 matrix4[16] = {};
    matrix4[12] = 0.5f;
    matrix4[3] = 0.25f;
    // Column-major 3 x 3: element 3 is row 0 of column 1, element 2 row 2 of column 0.
    const f32 matrix3[9] = {0, 0, 0.25f, 0.5f, 0.75f, 0, 0, 0, 0};
    const FrameCopy frame = drawTwiceAndReadBack(r, [&] {
        bindShaderInRenderer(r, &shader);
        sendMatrix4x4ToShaderInRenderer(r, &shader, "a", matrix4);
        sendVector3DToShaderInRenderer(r, &shader, "b", {0, 0, 0.75f});
        sendFloatToShaderOInRenderer(r, &shader, "c", 0.125f, 0);
        sendVector3DToShaderOInRenderer(r, &shader, "d", {0.5f, 0, 0}, 0);
        sendVector3DToShaderOInRenderer(r, &shader, "d", {0, 0.75f, 0}, 12);
        sendVector3DToShaderInRenderer(r, &shader, "e", {0.25f, 0, 0.125f});
        sendMatrix3x3ToShaderInRenderer(r, &shader, "m", matrix3);
        sendFloatToShaderOInRenderer(r, &shader, "f", 0.125f, 8);
        drawIndexedInRenderer(r, &shader, indexBuffer, vertexBuffer);
    });
    EXPECT_EQ(frame.pixel(640, 360), (Rgba{255, 255, 255, 255}));
    // The fourth float of each 3 x 3 row keeps what was there.
    const f32* block = backendState(r).pipelineSlots[shader.slot].constants;
    EXPECT_EQ(block[32 + 3], 0.0f);
    EXPECT_EQ(block[32 + 7], 0.0f);
}

TEST_F(D3D12Draws, UniformsPastTheBlockAreDroppedAndWritesStayInside) {
    const UniformDesc uniforms[] = {{"inside", 8188, 4}, {"across", 8190, 4}, {"skeleton", 8176, 16}};
    Shader shader;
    ASSERT_TRUE(makeTestShader(r, &shader, COLOURED_2D_SHADER, VERTEX_POS2_UV_RGBA, uniforms, 3));
    EXPECT_EQ(shader.uniforms[0].location, 8188);
    EXPECT_EQ(shader.uniforms[1].location, -1);
    EXPECT_EQ(backendState(r).pipelineSlots[shader.slot].constantSize, 32768u);
    // Three matrices asked for where one fits: only the one is written.
    std::vector<f32> matrices(48, 1.0f);
    sendSkeletonToShaderInRenderer(r, &shader, "skeleton", matrices.data(), 3);
    sendVector3DToShaderOInRenderer(r, &shader, "inside", {2, 2, 2}, 12 * 5);
    const f32* block = backendState(r).pipelineSlots[shader.slot].constants;
    EXPECT_EQ(block[8176], 1.0f);
    EXPECT_EQ(block[8191], 1.0f);
    // A second input replaces the first lists.
    const UniformDesc one = {"tint", 0, 4};
    setShaderInputInRenderer(r, &shader, VERTEX_POS2_UV_RGBA, &one, 1);
    ASSERT_EQ(shader.uniformCount, 1u);
    EXPECT_STREQ(shader.uniforms[0].name, "tint");
    EXPECT_EQ(shader.attributeCount, 3u);
}

TEST_F(D3D12Draws, FirstFrameSkipsItsDrawsAndTheRingGrowsForTheNext) {
    Shader shader;
    makeColouredShader(&shader);
    const auto [vertexBuffer, indexBuffer] = makeFullQuad({1, 0, 0, 1});
    clearFrameBuffer(r);
    for (int i = 0; i < 5; ++i) drawColoured(&shader, indexBuffer, vertexBuffer);
    EXPECT_EQ(finishFrameAndReadBack(r).pixel(640, 360), CLEARED);
    // Every refused request counts eleven blocks.
    EXPECT_EQ(backendState(r).constantClasses[0].capacity, 55u);

    // The heap has room for those views: it is kept, not made anew.
    ID3D12DescriptorHeap* heap = backendState(r).cbvSrvHeap.Get();
    clearFrameBuffer(r);
    drawColoured(&shader, indexBuffer, vertexBuffer);
    EXPECT_EQ(finishFrameAndReadBack(r).pixel(640, 360), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(backendState(r).cbvSrvHeap.Get(), heap);
}

TEST_F(D3D12Draws, GrowthPastTheHeapsRoomGivesALargerHeap) {
    Shader shader;
    makeColouredShader(&shader);
    const auto [vertexBuffer, indexBuffer] = makeFullQuad({0, 1, 0, 1});
    const u64 room = backendState(r).constantDescriptorCount;
    // Refused requests count eleven blocks each: enough of them outgrow the room.
    const u32 draws = u32(room / 11 + 1);
    clearFrameBuffer(r);
    for (u32 i = 0; i < draws; ++i) drawColoured(&shader, indexBuffer, vertexBuffer);
    finishFrameAndReadBack(r);
    ASSERT_GT(backendState(r).constantClasses[0].capacity, room);

    clearFrameBuffer(r);
    for (u32 i = 0; i < draws; ++i) drawColoured(&shader, indexBuffer, vertexBuffer);
    EXPECT_EQ(finishFrameAndReadBack(r).pixel(640, 360), (Rgba{0, 255, 0, 255}));
    EXPECT_GE(backendState(r).constantDescriptorCount, backendState(r).constantClasses[0].capacity);
}

TEST_F(D3D12Draws, AFrameThatOutgrowsItsClassLosesTheExtraDrawsOnce) {
    // 100 floats of uniforms: blocks of 512 bytes, class 1.
    const UniformDesc uniforms[] = {{"tint", 0, 4}, {"padding", 0, 96}};
    Shader shader;
    ASSERT_TRUE(makeTestShader(r, &shader, COLOURED_2D_SHADER, VERTEX_POS2_UV_RGBA, uniforms, 2));
    EXPECT_EQ(backendState(r).pipelineSlots[shader.slot].constantSize, 512u);

    // One strip per draw, each its own tint: 20 draws where the first frame
    // sized the class for 11.
    const u32 strips = 20;
    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 6, QUAD_INDICES);
    std::vector<u32> vertexBuffers;
    for (u32 i = 0; i < strips; ++i) {
        const f32 x0 = -1.0f + 2.0f * i / strips;
        vertexBuffers.push_back(fullHeightQuad(r, x0, x0 + 2.0f / strips, {1, 1, 1, 1}));
    }
    auto drawStrips = [&](u32 count) {
        clearFrameBuffer(r);
        for (u32 i = 0; i < count; ++i) drawColoured(&shader, indexBuffer, vertexBuffers[i], {0, f32(i) / 255.0f, 1, 1});
    };
    auto stripPixel = [&](const FrameCopy& frame, u32 i) { return frame.pixel(i * 1280 / strips + 32, 360); };

    drawStrips(1);
    finishFrameAndReadBack(r);
    EXPECT_EQ(backendState(r).constantClasses[1].capacity, 11u);
    drawStrips(strips);
    const FrameCopy outgrown = finishFrameAndReadBack(r);
    for (u32 i = 0; i < strips; ++i)
        EXPECT_EQ(stripPixel(outgrown, i), (i < 11 ? Rgba{0, u8(i), 255, 255} : CLEARED)) << "strip " << i;
    drawStrips(strips);
    const FrameCopy grown = finishFrameAndReadBack(r);
    for (u32 i = 0; i < strips; ++i) EXPECT_EQ(stripPixel(grown, i), (Rgba{0, u8(i), 255, 255})) << "strip " << i;
    // The buffer holds every class's blocks.
    const D3D12RendererState& state = backendState(r);
    u64 layout = 0;
    for (u32 k = 0; k < state.constantClasses.count; ++k)
        layout += state.constantClasses[k].blockSize * state.constantClasses[k].capacity;
    EXPECT_GE(state.constantBufferSize, layout);
}

TEST_F(D3D12Draws, AClassThatGrowsLeavesTheOtherClassesTheirBlocks) {
    // Blocks of 256 bytes (class 0) and of 512 bytes (class 1).
    Shader small;
    makeColouredShader(&small);
    const UniformDesc uniforms[] = {{"tint", 0, 4}, {"padding", 0, 96}};
    Shader large;
    ASSERT_TRUE(makeTestShader(r, &large, COLOURED_2D_SHADER, VERTEX_POS2_UV_RGBA, uniforms, 2));
    ASSERT_EQ(backendState(r).pipelineSlots[large.slot].constantSize, 512u);

    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 6, QUAD_INDICES);
    // The small shader draws off the target; the large one a strip per draw.
    const std::vector<f32> offTarget = quad(2, 2, 3, 3, {1, 1, 1, 1});
    const u32 offTargetBuffer = createVertexInputBufferInRenderer(r, 4, offTarget.data(), VERTEX_POS2_UV_RGBA);
    const u32 strips = 11;
    std::vector<u32> stripBuffers;
    for (u32 i = 0; i < strips; ++i) {
        const f32 x0 = -1.0f + 2.0f * i / strips;
        stripBuffers.push_back(fullHeightQuad(r, x0, x0 + 2.0f / strips, {1, 1, 1, 1}));
    }
    auto drawFrame = [&](u32 smallDraws, u32 largeDraws) {
        clearFrameBuffer(r);
        for (u32 i = 0; i < smallDraws; ++i) drawColoured(&small, indexBuffer, offTargetBuffer);
        for (u32 i = 0; i < largeDraws; ++i)
            drawColoured(&large, indexBuffer, stripBuffers[i], {0, f32(10 + i) / 255.0f, 1, 1});
        return finishFrameAndReadBack(r);
    };

    // One draw of each sizes both classes for eleven blocks.
    drawFrame(1, 1);
    // Class 0 outgrows its blocks, while class 1 takes one of its eleven.
    drawFrame(20, 1);
    // Class 1 takes all eleven again: not one of its draws is lost.
    const FrameCopy frame = drawFrame(1, strips);
    for (u32 i = 0; i < strips; ++i)
        EXPECT_EQ(frame.pixel(i * 1280 / strips + 58, 360), (Rgba{0, u8(10 + i), 255, 255})) << "strip " << i;
}

TEST_F(D3D12Draws, AnUpdateThatOutgrowsItsBufferKeepsTheHandleAndTheEarlierDraw) {
    Shader shader;
    makeColouredShader(&shader);
    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 6, QUAD_INDICES);
    const u32 vertexBuffer = fullHeightQuad(r, -1, 0, {1, 0, 0, 1});
    // Size the ring in one frame, then draw the left quad and replace the
    // buffer by a larger one in the next.
    for (int i = 0; i < 3; ++i) drawColoured(&shader, indexBuffer, vertexBuffer);
    finishFrameAndReadBack(r);
    clearFrameBuffer(r);
    drawColoured(&shader, indexBuffer, vertexBuffer);
    std::vector<f32> right = quad(0, -1, 1, 1, {0, 0, 1, 1});
    right.resize(right.size() + 8 * 4, 0.0f); // eight vertices: more than the buffer holds
    EXPECT_EQ(updateVertexInputBufferInRenderer(r, vertexBuffer, 8, right.data(), VERTEX_POS2_UV_RGBA), vertexBuffer);
    drawColoured(&shader, indexBuffer, vertexBuffer);
    const FrameCopy frame = finishFrameAndReadBack(r);
    EXPECT_EQ(frame.pixel(320, 360), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(frame.pixel(960, 360), (Rgba{0, 0, 255, 255}));

    // Fewer vertices keep the buffer and write in place.
    const std::vector<f32> small = quad(-1, -1, 1, 1, {0, 1, 0, 1});
    EXPECT_EQ(updateVertexInputBufferInRenderer(r, vertexBuffer, 4, small.data(), VERTEX_POS2_UV_RGBA), vertexBuffer);
    clearFrameBuffer(r);
    drawColoured(&shader, indexBuffer, vertexBuffer);
    EXPECT_EQ(finishFrameAndReadBack(r).pixel(320, 360), (Rgba{0, 255, 0, 255}));
}

TEST_F(D3D12Draws, BuffersOfNoDataDrawNothing) {
    Shader shader;
    makeColouredShader(&shader);
    const std::vector<f32> vertices = quad(-1, -1, 1, 1, {1, 0, 0, 1});
    const u32 full = createVertexInputBufferInRenderer(r, 4, vertices.data(), VERTEX_POS2_UV_RGBA);
    const u32 noVertices = createVertexInputBufferInRenderer(r, 0, nullptr, VERTEX_POS2_UV_RGBA);
    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 6, QUAD_INDICES);
    const u32 noIndices = createIndexBufferInRendererWithData(r, 0, nullptr);
    ASSERT_NE(noVertices, RENDERER_NO_HANDLE);
    ASSERT_NE(noIndices, RENDERER_NO_HANDLE);
    EXPECT_FALSE(backendState(r).vertexBuffers[noVertices]);
    EXPECT_FALSE(backendState(r).indexBuffers[noIndices]);
    const FrameCopy frame = drawTwiceAndReadBack(r, [&] {
        drawColoured(&shader, indexBuffer, noVertices);
        drawColoured(&shader, noIndices, full);
    });
    EXPECT_EQ(frame.pixel(640, 360), CLEARED);
}

TEST_F(D3D12Draws, FreedBufferHandlesComeBackLastInFirstOut) {
    // initRenderer made the first of each (its full-screen quad).
    std::vector<u32> handles;
    for (int i = 0; i < 10; ++i) handles.push_back(createIndexBufferInRendererWithData(r, 3, QUAD_INDICES));
    for (u32 i = 0; i < 10; ++i) EXPECT_EQ(handles[i], handles[0] + i);
    pushFreeIndexBuffer(r, handles[5]);
    pushFreeIndexBuffer(r, handles[9]);
    EXPECT_EQ(createIndexBufferInRendererWithData(r, 3, QUAD_INDICES), handles[9]);
    EXPECT_EQ(createIndexBufferInRendererWithData(r, 3, QUAD_INDICES), handles[5]);
    EXPECT_EQ(createIndexBufferInRendererWithData(r, 3, QUAD_INDICES), handles[9] + 1);

    const f32 vertices[8] = {};
    const u32 first = createVertexInputBufferInRenderer(r, 1, vertices, VERTEX_POS2_UV_RGBA);
    const u32 second = createVertexInputBufferInRenderer(r, 1, vertices, VERTEX_POS2_UV_RGBA);
    pushFreeVertexInputBuffer(r, first);
    EXPECT_EQ(createVertexInputBufferInRenderer(r, 1, vertices, VERTEX_POS2_UV_RGBA), first);
    EXPECT_EQ(createVertexInputBufferInRenderer(r, 1, vertices, VERTEX_POS2_UV_RGBA), second + 1);
}

} // namespace
