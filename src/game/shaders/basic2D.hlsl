// A picture on the 2D layout (the mayor's intro pages): the texture as it is,
// with slightly rounded corners so that it sits on the town like a card.
// Premultiplied alpha out.
//
// The matrices arrive column-major, which is how this constant buffer packs a
// float4x4, so mul(matrix, vector) applies them as the game means and a
// column is read as _m0c_m1c_m2c. Clip depth is mapped from -w..w onto 0..w at
// the end of the vertex stage. Textures hold their bottom row first, so a v of
// 0 samples the bottom as it does in OpenGL.

cbuffer Uniforms : register(b0) {
    float4x4 mvMat;
    float4x4 projMat;
};

Texture2D texture0 : register(t0);
SamplerState sampler0 : register(s0);

struct VertexInput {
    float2 position : POSITION;
    float2 texCoord : TEXCOORD;
};

struct Varyings {
    float4 position : SV_Position;
    float2 texCoord : TEXCOORD;
    float2 cardSize : CARD_SIZE;
};

Varyings VSMain(VertexInput input) {
    Varyings output;
    float4 clip = mul(projMat, mul(mvMat, float4(input.position, 0.0, 1.0)));
    clip.z = 0.5 * (clip.z + clip.w);
    output.position = clip;
    output.texCoord = input.texCoord;
    // The unit quad's size in layout units, from the model-view's scale.
    output.cardSize = float2(length(mvMat._m00_m10_m20), length(mvMat._m01_m11_m21));
    return output;
}

static const float CORNER_RADIUS = 14.0;

float4 PSMain(Varyings input) : SV_Target {
    float4 picture = texture0.Sample(sampler0, input.texCoord);

    // Distance outside the rounded rectangle, in layout units.
    float2 cardSize = input.cardSize;
    float2 p = input.texCoord * cardSize;
    float2 radius = min(CORNER_RADIUS, 0.5 * min(cardSize.x, cardSize.y));
    float2 inner = clamp(p, radius, cardSize - radius);
    float outside = length(p - inner) - radius.x;
    float edge = max(fwidth(outside), 1e-4);
    float corner = 1.0 - smoothstep(-edge, edge, outside);

    float alpha = picture.a * corner;
    if (alpha < 0.004) discard;
    return float4(picture.rgb * alpha, alpha);
}
