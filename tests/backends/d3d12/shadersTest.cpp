// Shaders that do not compile: false from loading and compiling, the compiler's
// message on stderr, and draws with them left out of the frame.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "colouredShader.h"
#include "d3d12TestSupport.h"
#include "engine/math/vectors.h"

namespace {

struct FailureCase {
    const char* name;
    const char* heading; // the first line written to stderr
    const char* named;   // a name the compiler's message about the failure holds
    const char* source;
};

class D3D12ShaderFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(D3D12ShaderFailures, LoadAndCompileReportFalseAndTheCompilersMessageGoesToStderr) {
    Renderer* r = startTestRenderer();
    ASSERT_NE(r, nullptr);
    Shader broken;
    testing::internal::CaptureStderr();
    const bool loaded = loadShaderFromSourceInRenderer(r, &broken, GetParam().source);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(loaded);
    EXPECT_NE(broken.slot, RENDERER_NO_HANDLE);
    setShaderInputInRenderer(r, &broken, 8, nullptr, 0);
    EXPECT_FALSE(compileShaderInRenderer(r, &broken));
    ASSERT_FALSE(errors.empty()) << "nothing written to stderr";
    EXPECT_EQ(errors.rfind(std::string(GetParam().heading) + ":\n", 0), 0u) << errors;
    EXPECT_NE(errors.find(GetParam().named, strlen(GetParam().heading)), std::string::npos) << errors;
    EXPECT_EQ(errors.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(
    Sources, D3D12ShaderFailures,
    ::testing::Values(
        FailureCase{"VertexStage", "vertex shader failed to compile", "nothingDeclared",
                    "float4 VSMain(float2 p : POSITION) : SV_POSITION { return nothingDeclared; }\n"
                    "float4 PSMain() : SV_TARGET { return float4(1, 1, 1, 1); }\n"},
        // The compiler reads the whole text for either stage: only a missing entry
        // point fails the pixel stage alone.
        FailureCase{"NoPixelEntryPoint", "pixel shader failed to compile", "PSMain",
                    "float4 VSMain(float2 p : POSITION) : SV_POSITION { return float4(p, 0.5, 1); }\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A quad of VertexFormat 8 from x0 to x1 over the whole height, in one colour.
u32 colouredQuad(Renderer* r, f32 x0, f32 x1, const Vector4D& colour) {
    const f32 corners[4][2] = {{x0, -1}, {x1, -1}, {x0, 1}, {x1, 1}};
    f32 vertices[4 * 8];
    for (u32 v = 0; v < 4; ++v) {
        const f32 vertex[8] = {corners[v][0], corners[v][1], 0, 0, colour.x, colour.y, colour.z, colour.w};
        memcpy(&vertices[v * 8], vertex, sizeof(vertex));
    }
    return createVertexInputBufferInRenderer(r, 4, vertices, 8);
}

// A shader without bytecode gets no pipeline state: its draws are left out, and
// the pipeline state of the shader bound before it draws nothing in their place.
TEST(D3D12ShaderDraws, DrawsWithAShaderThatDidNotCompileLeaveTheFrameAsItWas) {
    Renderer* r = startTestRenderer();
    ASSERT_NE(r, nullptr);
    const u32 quadIndices[6] = {0, 1, 2, 2, 1, 3};
    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 6, quadIndices);
    const u32 leftRed = colouredQuad(r, -1, 0, {1, 0, 0, 1});
    const u32 wholeGreen = colouredQuad(r, -1, 1, {0, 1, 0, 1});
    const UniformDesc tint = {"tint", 0, 4};

    Shader working, broken;
    ASSERT_TRUE(makeTestShader(r, &working, COLOURED_2D_SHADER, 8, &tint, 1));
    working.cullMode = CULL_NONE;
    EXPECT_FALSE(loadShaderFromSourceInRenderer(r, &broken, "float4 VSMain() : SV_POSITION { return nothing; }\n"));
    setShaderInputInRenderer(r, &broken, 8, &tint, 1);
    EXPECT_FALSE(compileShaderInRenderer(r, &broken));
    broken.cullMode = CULL_NONE;

    // The first frame sizes the constant ring; the second is read back.
    FrameCopy frame;
    for (int run = 0; run < 2; ++run) {
        clearFrameBuffer(r);
        bindShaderInRenderer(r, &working);
        sendVector4DToShaderInRenderer(r, &working, "tint", Vector4D{1, 1, 1, 1});
        drawIndexedInRenderer(r, &working, indexBuffer, leftRed);
        bindShaderInRenderer(r, &broken);
        EXPECT_EQ(r->currentShader, &broken);
        sendVector4DToShaderInRenderer(r, &broken, "tint", Vector4D{1, 1, 1, 1});
        drawIndexedInRenderer(r, &broken, indexBuffer, wholeGreen);
        frame = finishFrameAndReadBack(r);
    }
    EXPECT_EQ(frame.pixel(320, 360), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(frame.pixel(960, 360), (Rgba{255, 255, 255, 0}));
}

} // namespace
