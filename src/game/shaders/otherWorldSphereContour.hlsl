// The thin glowing line where a sphere's skin cuts the town: a bright core a
// few hand-breadths wide inside a softer halo, both scaled to the sphere so that
// a sphere that has just opened shows a fine ring. Drawn over the two town
// passes at the same depth; everything away from a skin is left out.
//
// The matrices arrive column-major, which is how this constant buffer packs a
// float4x4, so mul(matrix, vector) applies them as the game means. Clip depth
// is mapped from -w..w onto 0..w at the end of the vertex stage.

cbuffer Uniforms : register(b0) {
    float4x4 modelMat;
    float4x4 mvMat;
    float4x4 projMat;
    float3 sphereCenters[8];
    float sphereRadii[8];
};

struct Varyings {
    // The three town passes draw the same surfaces at equal depth.
    precise float4 position : SV_Position;
    float3 worldPosition : WORLD_POSITION;
};

Varyings VSMain(float3 position : POSITION) {
    Varyings output;
    float4 viewPosition = mul(mvMat, float4(position, 1.0));
    float4 clip = mul(projMat, viewPosition);
    clip.z = 0.5 * (clip.z + clip.w);
    output.position = clip;
    output.worldPosition = mul(modelMat, float4(position, 1.0)).xyz;
    return output;
}

static const float3 CORE_COLOUR = float3(0.92, 0.96, 1.00);
static const float3 HALO_COLOUR = float3(0.45, 0.80, 1.00);

float4 PSMain(Varyings input) : SV_Target {
    float core = 0.0;
    float halo = 0.0;
    for (int k = 0; k < 8; ++k) {
        float r = sphereRadii[k];
        if (r <= 0.0) continue;
        float offSkin = abs(distance(input.worldPosition, sphereCenters[k]) - r);
        float width = clamp(r * 0.012, 0.02, 0.16);
        core = max(core, exp(-(offSkin * offSkin) / (width * width)));
        float spread = width * 5.0;
        halo = max(halo, exp(-(offSkin * offSkin) / (spread * spread)));
    }
    float alpha = clamp(core + halo * 0.55, 0.0, 1.0);
    if (alpha < 0.01) discard;
    float3 colour = lerp(HALO_COLOUR, CORE_COLOUR, core);
    return float4(colour, alpha);
}
