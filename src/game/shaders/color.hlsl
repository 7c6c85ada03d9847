// Flat panels of the interface: the unit quad placed on the 2D layout, filled
// with one colour. Only the quad's x and y are read, so any 2D or 3D quad mesh
// serves. Straight alpha out (source-alpha blending).
//
// The matrices arrive column-major, which is how this constant buffer packs a
// float4x4, so mul(matrix, vector) applies them as the game means. Clip depth
// is mapped from -w..w onto 0..w at the end of the vertex stage.

cbuffer Uniforms : register(b0) {
    float4x4 mvMat;
    float4x4 projMat;
    float4 color;
};

float4 VSMain(float3 position : POSITION) : SV_Position {
    float4 clip = mul(projMat, mul(mvMat, float4(position.xy, 0.0, 1.0)));
    clip.z = 0.5 * (clip.z + clip.w);
    return clip;
}

float4 PSMain() : SV_Target {
    return color;
}
