// Text from the one-channel glyph atlas. Vertices are pixels from the text's
// origin; "pos" is that origin and "scale" the size of a pixel, both in clip
// space, so glyph texels land on screen pixels one to one. The coverage is
// sharpened a little so that small sizes stay crisp. Straight alpha out.
//
// "pos" gives an OpenGL clip depth (-1..1), mapped here onto 0..1. The atlas
// holds its bottom row first, so a v of 0 samples the bottom as it does in
// OpenGL.

cbuffer Uniforms : register(b0) {
    float3 pos;
    float3 scale;
};

Texture2D texture0 : register(t0);
SamplerState sampler0 : register(s0);

struct VertexInput {
    float2 position : POSITION;
    float2 texCoord : TEXCOORD;
    float4 colour : COLOR;
};

struct Varyings {
    float4 position : SV_Position;
    float2 texCoord : TEXCOORD;
    float4 colour : COLOR;
};

Varyings VSMain(VertexInput input) {
    Varyings output;
    output.position = float4(pos.xy + input.position * scale.xy, 0.5 * (pos.z + 1.0), 1.0);
    output.texCoord = input.texCoord;
    output.colour = input.colour;
    return output;
}

float4 PSMain(Varyings input) : SV_Target {
    float coverage = texture0.Sample(sampler0, input.texCoord).r;
    // Empty texels write neither colour nor depth, so nothing drawn later is hidden.
    if (coverage < 0.02) discard;
    coverage = smoothstep(0.02, 0.85, coverage);
    return float4(input.colour.rgb, input.colour.a * coverage);
}
