// The backend's own full-screen copy shader: a colour texture to the target and
// a depth texture's red channel to the depth buffer, over a VertexFormat 8 quad.
#include "backends/d3d12/shaders.h"

extern const char BLIT_SHADER_SOURCE[] = R"hlsl(
struct PSInput
{
    float4 position : SV_POSITION;
    float2 uv : TEXCOORD;
};

struct PSOutput
{
    float4 color : SV_Target;
    float depth : SV_Depth;
};

Texture2D texture0 : register(t0);
SamplerState g_sampler : register(s0);
Texture2D depth : register(t1);
SamplerState g_samplerDepth : register(s1);

PSInput VSMain(float2 position : POSITION, float2 uv : TEXCOORD, float4 color : COLOR)
{
    PSInput result;
    result.position = float4(position, 0.0, 1.0);
    result.uv = uv;
    return result;
}

PSOutput PSMain(PSInput input)
{
    PSOutput result;
    result.color = texture0.Sample(g_sampler, input.uv);
    result.depth = depth.Sample(g_samplerDepth, input.uv).r;
    return result;
}
)hlsl";
