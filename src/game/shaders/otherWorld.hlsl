// The town as the other world shows it inside the open spheres: night under a
// violet moon, with a faint glow that rises towards the sphere's skin. Outside
// every sphere nothing is drawn; at the boundary it fades in over the everyday
// town, which the first pass left there. Also draws the markers of the people
// inside the spheres. Straight alpha out (source-alpha blending).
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
    float3x3 viewRotation = mul((float3x3)mvMat, inverse3(model3));
    output.toEye = mul(-viewPosition.xyz, viewRotation);
    output.texCoord = input.texCoord;
    output.tint = input.colour;
    return output;
}

static const float3 MOON_DIRECTION = float3(0.45, -0.35, 0.82);
static const float3 MOON_COLOUR = float3(0.42, 0.48, 0.70);
// The other world's textures are night pictures already: the light only shapes them.
static const float3 NIGHT_SKY = float3(0.80, 0.76, 0.95);
static const float3 NIGHT_GROUND = float3(0.62, 0.55, 0.72);
static const float3 SKIN_GLOW = float3(0.55, 0.35, 1.00);
static const float3 NIGHT_MIST = float3(0.10, 0.05, 0.18);

float4 PSMain(Varyings input) : SV_Target {
    // Cover (as in the everyday pass) and closeness to the skin of the sphere
    // that holds the point.
    float cover = 0.0;
    float skin = 0.0;
    for (int k = 0; k < 8; ++k) {
        float r = sphereRadii[k];
        if (r <= 0.0) continue;
        float depth = r - distance(input.worldPosition, sphereCenters[k]);
        if (depth <= 0.0) continue;
        float soft = clamp(r * 0.12, 0.02, 1.4);
        cover = max(cover, smoothstep(0.0, soft, depth));
        skin = max(skin, exp(-depth / max(r * 0.25, 0.05)));
    }
    if (cover <= 0.001) discard;

    float4 albedo = texture0.Sample(sampler0, input.texCoord);
    if (albedo.a < 0.02) discard;
    albedo.rgb *= input.tint;

    float3 eyeDirection = normalize(input.toEye);
    float3 n = normalize(input.worldNormal);
    if (dot(n, eyeDirection) < 0.0) n = -n;
    float3 moon = normalize(MOON_DIRECTION);

    float diffuse = max(dot(n, moon), 0.0);
    float3 ambient = lerp(NIGHT_GROUND, NIGHT_SKY, n.z * 0.5 + 0.5);
    float rim = pow(1.0 - max(dot(n, eyeDirection), 0.0), 3.0);

    float3 colour = albedo.rgb * (ambient + MOON_COLOUR * diffuse);
    colour += MOON_COLOUR * rim * 0.25;
    colour += SKIN_GLOW * skin * 0.3;

    float mist = 1.0 - exp(-max(length(input.toEye) - 60.0, 0.0) * 0.005);
    colour = lerp(colour, NIGHT_MIST, clamp(mist, 0.0, 0.7));

    return float4(colour, albedo.a * cover);
}
