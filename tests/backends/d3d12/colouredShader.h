#pragma once
// The test shader of the Direct3D 12 draw checks: vertex format 8 (position,
// texture coordinate, colour) straight to clip space at depth 0.5, each colour
// multiplied by the uniform "tint" (4 floats).
static const char* const COLOURED_2D_SHADER = R"(
cbuffer Constants : register(b0) { float4 tint; };
struct VSInput { float2 position : POSITION; float2 uv : TEXCOORD; float4 color : COLOR; };
struct PSInput { float4 position : SV_POSITION; float4 color : COLOR; };
PSInput VSMain(VSInput input) {
    PSInput output;
    output.position = float4(input.position, 0.5, 1.0);
    output.color = input.color;
    return output;
}
float4 PSMain(PSInput input) : SV_TARGET { return input.color * tint; }
)";
