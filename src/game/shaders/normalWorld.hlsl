// The town in its everyday look, lit by a warm afternoon sun under a pale sky.
// Where an open sphere holds the surface it makes way for the other world: it
// is left out deep inside and drawn whole at the edge, where the other-world
// pass fades in over it. Also draws the markers of people outside the spheres.
// Premultiplied alpha out; both faces are drawn, so normals turn to the eye.
//
// The matrices arrive column-major, which is how this constant buffer packs a
// float4x4, so mul(matrix, vector) applies them as the game means. Clip depth
// is mapped from -w..w onto 0..w at the end of the vertex stage. Textures hold
// their bottom row first, so a v of 0 samples the bottom as it does in OpenGL.

cbuffer Uniforms : register(b0) {
    float4x4 modelMat;
    float4x4 mvMat;
    float4x4 projMat;
    float3 sphereCenters[8];
    float sphereRadii[8];
};

Texture2D texture0 : register(t0);
SamplerState sampler0 : register(s0);

struct VertexInput {
    float3 position : POSITION;
    float2 texCoord : TEXCOORD;
    float3 colour : COLOR;
    float3 normal : NORMAL;
};

struct Varyings {
    // The three town passes draw the same surfaces at equal depth.
    precise float4 position : SV_Position;
    float3 worldPosition : WORLD_POSITION;
    float3 worldNormal : WORLD_NORMAL;
    float3 toEye : TO_EYE;
    float2 texCoord : TEXCOORD;
    float3 tint : TINT;
};

float3x3 inverse3(float3x3 m) {
    float3 a = m._m00_m10_m20, b = m._m01_m11_m21, c = m._m02_m12_m22;
    float3 r0 = cross(b, c), r1 = cross(c, a), r2 = cross(a, b);
    float det = dot(a, r0);
    if (abs(det) < 1e-12) return float3x3(1, 0, 0, 0, 1, 0, 0, 0, 1);
    return float3x3(r0, r1, r2) / det;
}

Varyings VSMain(VertexInput input) {
    Varyings output;
    float4 viewPosition = mul(mvMat, float4(input.position, 1.0));
    float4 clip = mul(projMat, viewPosition);
    clip.z = 0.5 * (clip.z + clip.w);
    output.position = clip;
    float3x3 model3 = (float3x3)modelMat;
    output.worldPosition = mul(modelMat, float4(input.position, 1.0)).xyz;
    output.worldNormal = mul(model3, input.normal);
    // The view's own rotation, without the model's, carries the eye's offset back to the world.
    float3x3 viewRotation = mul((float3x3)mvMat, inverse3(model3));
    output.toEye = mul(-viewPosition.xyz, viewRotation);
    output.texCoord = input.texCoord;
    output.tint = input.colour;
    return output;
}

static const float3 SUN_DIRECTION = float3(-0.38, -0.52, 0.76);
static const float3 SUN_COLOUR = float3(1.00, 0.93, 0.80);
static const float3 SKY_COLOUR = float3(0.52, 0.60, 0.74);
static const float3 GROUND_COLOUR = float3(0.34, 0.30, 0.25);
static const float3 HAZE_COLOUR = float3(0.86, 0.90, 0.96);

// How far the other world covers this point: 0 outside every open sphere, rising
// to 1 a little way inside the nearest boundary.
float otherWorldCover(float3 p) {
    float cover = 0.0;
    for (int k = 0; k < 8; ++k) {
        float r = sphereRadii[k];
        if (r <= 0.0) continue;
        float depth = r - distance(p, sphereCenters[k]);
        float soft = clamp(r * 0.12, 0.02, 1.4);
        cover = max(cover, smoothstep(0.0, soft, depth));
    }
    return cover;
}

float4 PSMain(Varyings input) : SV_Target {
    if (otherWorldCover(input.worldPosition) >= 0.999) discard;

    float4 albedo = texture0.Sample(sampler0, input.texCoord);
    if (albedo.a < 0.02) discard;
    albedo.rgb *= input.tint;

    float3 eyeDirection = normalize(input.toEye);
    float3 n = normalize(input.worldNormal);
    if (dot(n, eyeDirection) < 0.0) n = -n;
    float3 sun = normalize(SUN_DIRECTION);

    float diffuse = max(dot(n, sun), 0.0);
    float3 ambient = lerp(GROUND_COLOUR, SKY_COLOUR, n.z * 0.5 + 0.5);
    float3 halfway = normalize(sun + eyeDirection);
    float shine = pow(max(dot(n, halfway), 0.0), 24.0) * 0.12 * diffuse;

    float3 colour = albedo.rgb * (ambient + SUN_COLOUR * diffuse * 0.85) + SUN_COLOUR * shine;

    // Haze on the far hills only; the town itself stays crisp.
    float distanceToEye = length(input.toEye);
    float haze = 1.0 - exp(-max(distanceToEye - 90.0, 0.0) * 0.0045);
    colour = lerp(colour, HAZE_COLOUR, clamp(haze, 0.0, 0.85));

    return float4(colour * albedo.a, albedo.a);
}
