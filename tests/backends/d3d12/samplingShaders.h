#pragma once
// The texture tests' shaders: vertex format 8 (position, texture coordinate,
// colour) straight to clip space at depth 0.5, coloured by what unit 0 samples
// at the texture coordinate.
#define SAMPLING_VERTEX_STAGE R"(
Texture2D texture0 : register(t0);
SamplerState sampler0 : register(s0);
struct PSInput { float4 position : SV_POSITION; float2 uv : TEXCOORD; };
PSInput VSMain(float2 position : POSITION, float2 uv : TEXCOORD, float4 color : COLOR) {
    PSInput output;
    output.position = float4(position, 0.5, 1.0);
    output.uv = uv;
    return output;
}
)"

// With the level the sampler picks for the size drawn.
static const char* const SAMPLING_SHADER =
    SAMPLING_VERTEX_STAGE "float4 PSMain(PSInput input) : SV_TARGET { return texture0.Sample(sampler0, input.uv); }\n";

// Level 4 whatever the size drawn.
static const char* const LEVEL_FOUR_SHADER =
    SAMPLING_VERTEX_STAGE
    "float4 PSMain(PSInput input) : SV_TARGET { return texture0.SampleLevel(sampler0, input.uv, 4.0); }\n";
