// Shaders that do not compile: false from loading and compiling, the compiler's
// message on stderr, and draws with them left out of the frame.
#include <gtest/gtest.h>

#include <string>

#include "colouredShader.h"
#include "d3d12TestSupport.h"
#include "quads.h"
#include "shaderFailureReports.h"
#include "engine/math/vectors.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

class D3D12ShaderFailures : public ::testing::TestWithParam<ShaderFailureCase> {};

TEST_P(D3D12ShaderFailures, LoadAndCompileReportFalseAndTheCompilersMessageGoesToStderr) {
    Renderer* r = startTestRenderer();
    ASSERT_NE(r, nullptr);
    Shader broken;
    testing::internal::CaptureStderr();
    const bool loaded = loadShaderFromSourceInRenderer(r, &broken, GetParam().source);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(loaded);
    EXPECT_NE(broken.slot, RENDERER_NO_HANDLE);
    setShaderInputInRenderer(r, &broken, VERTEX_POS2_UV_RGBA, nullptr, 0);
    EXPECT_FALSE(compileShaderInRenderer(r, &broken));
    expectShaderFailureReport(errors, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, D3D12ShaderFailures,
    ::testing::Values(
        ShaderFailureCase{"VertexStage", "vertex shader failed to compile", "nothingDeclared",
                    "float4 VSMain(float2 p : POSITION) : SV_POSITION { return nothingDeclared; }\n"
                    "float4 PSMain() : SV_TARGET { return float4(1, 1, 1, 1); }\n"},
        // The compiler reads the whole text for either stage: only a missing entry
        // point fails the pixel stage alone.
        ShaderFailureCase{"NoPixelEntryPoint", "pixel shader failed to compile", "PSMain",
                    "float4 VSMain(float2 p : POSITION) : SV_POSITION { return float4(p, 0.5, 1); }\n"}),
    shaderFailureCaseName);

// A shader without bytecode gets no pipeline state: its draws are left out, and
// the pipeline state of the shader bound before it draws nothing in their place.
TEST(D3D12ShaderDraws, DrawsWithAShaderThatDidNotCompileLeaveTheFrameAsItWas) {
    Renderer* r = startTestRenderer();
    ASSERT_NE(r, nullptr);
    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 6, QUAD_INDICES);
    const u32 leftRed = fullHeightQuad(r, -1, 0, {1, 0, 0, 1});
    const u32 wholeGreen = fullHeightQuad(r, -1, 1, {0, 1, 0, 1});
    const UniformDesc tint = {"tint", 0, 4};

    Shader working, broken;
    ASSERT_TRUE(makeTestShader(r, &working, COLOURED_2D_SHADER, VERTEX_POS2_UV_RGBA, &tint, 1));
    EXPECT_FALSE(loadShaderFromSourceInRenderer(r, &broken, "float4 VSMain() : SV_POSITION { return nothing; }\n"));
    setShaderInputInRenderer(r, &broken, VERTEX_POS2_UV_RGBA, &tint, 1);
    EXPECT_FALSE(compileShaderInRenderer(r, &broken));
    broken.cullMode = CULL_NONE;

    const FrameCopy frame = drawTwiceAndReadBack(r, [&] {
        bindShaderInRenderer(r, &working);
        sendVector4DToShaderInRenderer(r, &working, "tint", Vector4D{1, 1, 1, 1});
        drawIndexedInRenderer(r, &working, indexBuffer, leftRed);
        bindShaderInRenderer(r, &broken);
        EXPECT_EQ(r->currentShader, &broken);
        sendVector4DToShaderInRenderer(r, &broken, "tint", Vector4D{1, 1, 1, 1});
        drawIndexedInRenderer(r, &broken, indexBuffer, wholeGreen);
    });
    EXPECT_EQ(frame.pixel(320, 360), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(frame.pixel(960, 360), (Rgba{255, 255, 255, 0}));
}

} // namespace
