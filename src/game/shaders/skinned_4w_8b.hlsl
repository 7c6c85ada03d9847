// The townspeople: each vertex follows up to four of eight joints. Lit in view
// space (the people turn to the camera) by a soft key light from the upper
// left, a cool fill and a thin rim that lifts them off the town. Texels without
// coverage are left out. Premultiplied alpha out.
//
// The matrices arrive column-major, which is how this constant buffer packs a
// float4x4, so mul(matrix, vector) applies them as the game means. Clip depth
// is mapped from -w..w onto 0..w at the end of the vertex stage. Textures hold
// their bottom row first, so a v of 0 samples the bottom as it does in OpenGL.

cbuffer Uniforms : register(b0) {
    float4x4 mvMat;
    float4x4 projMat;
    float4x4 joints[8];
};

Texture2D texture0 : register(t0);
SamplerState sampler0 : register(s0);

struct VertexInput {
    float3 position : POSITION;
    float2 texCoord : TEXCOORD;
    float3 normal : NORMAL;
    int4 jointIndices : JOINTS;
    float4 weights : WEIGHTS;
};

struct Varyings {
    float4 position : SV_Position;
    float3 viewNormal : VIEW_NORMAL;
    float3 viewPosition : VIEW_POSITION;
    float2 texCoord : TEXCOORD;
};

float4x4 jointMatrix(int index) {
    return joints[clamp(index, 0, 7)];
}

Varyings VSMain(VertexInput input) {
    Varyings output;
    float4 w = input.weights;
    float total = w.x + w.y + w.z + w.w;
    float4x4 skin = float4x4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    if (total > 1e-4) {
        int4 j = input.jointIndices;
        skin = (jointMatrix(j.x) * w.x + jointMatrix(j.y) * w.y + jointMatrix(j.z) * w.z +
                jointMatrix(j.w) * w.w) / total;
    }
    float4 position = mul(mvMat, mul(skin, float4(input.position, 1.0)));
    float4 clip = mul(projMat, position);
    clip.z = 0.5 * (clip.z + clip.w);
    output.position = clip;
    output.viewPosition = position.xyz;
    output.viewNormal = mul((float3x3)mvMat, mul((float3x3)skin, input.normal));
    output.texCoord = input.texCoord;
    return output;
}

static const float3 KEY_DIRECTION = float3(-0.45, 0.65, 0.62);
static const float3 KEY_COLOUR = float3(1.00, 0.95, 0.86);
static const float3 FILL_COLOUR = float3(0.42, 0.46, 0.56);
static const float3 RIM_COLOUR = float3(0.90, 0.92, 1.00);

float4 PSMain(Varyings input) : SV_Target {
    float4 albedo = texture0.Sample(sampler0, input.texCoord);
    if (albedo.a < 0.05) discard;

    float3 n = normalize(input.viewNormal);
    float3 toEye = normalize(-input.viewPosition);
    if (dot(n, toEye) < 0.0) n = -n;
    float3 key = normalize(KEY_DIRECTION);

    // Wrapped diffuse keeps the shadowed side soft, as for cloth.
    float wrapped = max(dot(n, key) * 0.6 + 0.4, 0.0);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 2.5);

    float3 colour = albedo.rgb * (FILL_COLOUR + KEY_COLOUR * wrapped * 0.75) + RIM_COLOUR * rim * 0.25;
    return float4(colour * albedo.a, albedo.a);
}
