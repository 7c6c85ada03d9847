// The compute shader of the mip generation (entry "main", cs_5_0). Each group
// of 8 x 8 threads writes an 8 x 8 tile of the first new level; the threads on
// every second, fourth and eighth row and column then write the next levels.
// Compiled with GROUP_SHARED_MEMORY defined, they average their 2 x 2
// neighbourhood from group-shared memory, so one read of the source level feeds
// up to four levels. HLSL compilers without group barriers (Wine's) get the
// form without it, in which those threads average the first-level texels under
// them themselves: the same values, with more samples.
#include "backends/d3d12/mipGeneration.h"

// Only the first level handles odd sides; deeper ones are plain 2 x 2 averages, so NumMipLevels
// must stop before a level whose source side is odd. For a side of 5 texels halved to 2, texel 0
// samples at 1.0 / 5 and 2.5 / 5 with weights 0.8 and 0.2, so its three source texels count 0.4,
// 0.4 and 0.2. Mask 0x9 keeps the 16 threads with even x and y, 0x1B the 4 at multiples of four.
// Shared memory holds colours before encodeColour, so averages never mix sRGB-encoded values, and
// each barrier must precede the reads of neighbours' results.
extern const char GENERATE_MIPS_SHADER_SOURCE[] = R"hlsl(
// Which sides of the source level have an odd number of texels, more than one.
#define SOURCE_EVEN 0
#define SOURCE_WIDTH_ODD 1
#define SOURCE_HEIGHT_ODD 2
#define SOURCE_BOTH_ODD 3

cbuffer GenerateMipsCB : register(b0)
{
    uint SrcMipLevel;   // level read through SrcMip
    uint NumMipLevels;  // levels this dispatch writes, 1 to 4
    uint SrcDimension;  // one of the SOURCE_ values
    uint IsSRGB;        // values are stored sRGB-encoded
    float2 TexelSize;   // 1 / size of the first level written
};

Texture2D<float4> SrcMip : register(t0);
RWTexture2D<float4> DestMip1 : register(u0);
RWTexture2D<float4> DestMip2 : register(u1);
RWTexture2D<float4> DestMip3 : register(u2);
RWTexture2D<float4> DestMip4 : register(u3);
SamplerState LinearClampSampler : register(s0);

#ifdef GROUP_SHARED_MEMORY
// One array per channel: four float arrays keep the group's shared memory
// free of bank conflicts that an array of float4 would have.
groupshared float sharedRed[64];
groupshared float sharedGreen[64];
groupshared float sharedBlue[64];
groupshared float sharedAlpha[64];

void storeShared(uint index, float4 colour)
{
    sharedRed[index] = colour.r;
    sharedGreen[index] = colour.g;
    sharedBlue[index] = colour.b;
    sharedAlpha[index] = colour.a;
}

float4 loadShared(uint index)
{
    return float4(sharedRed[index], sharedGreen[index], sharedBlue[index], sharedAlpha[index]);
}
#endif

float3 linearToSrgb(float3 x)
{
    return x < 0.0031308 ? 12.92 * x : 1.055 * pow(abs(x), 1.0 / 2.4) - 0.055;
}

float4 encodeColour(float4 x)
{
    if (IsSRGB != 0)
        return float4(linearToSrgb(x.rgb), x.a);
    return x;
}

float4 sampleSource(float2 uv)
{
    return SrcMip.SampleLevel(LinearClampSampler, uv, SrcMipLevel);
}

// Where texel x of a destination side of `size` texels samples the source side,
// in texture coordinates, and with what weights. On an even side its centre lies
// between the two source texels under it: one bilinear sample. An odd side of
// 2 size + 1 texels puts 2 + 1 / size of them under each destination texel: a
// share of the first, the whole second and a share of the third. One bilinear
// sample weighs the first two as their shares, a second one takes the third at
// its centre, so the texel is the exact mean of what lies under it.
void sideTaps(uint x, float size, bool odd, out float2 position, out float2 weight)
{
    if (!odd)
    {
        position = (x + 0.5) / size;
        weight = float2(1.0, 0.0);
        return;
    }
    float first = 1.0 - x / size;
    float third = (x + 1.0) / size;
    float firstTwo = first + 1.0;
    position = float2(2.0 * x + 0.5 + 1.0 / firstTwo, 2.0 * x + 2.5) / (2.0 * size + 1.0);
    weight = float2(firstTwo, third) / (2.0 + 1.0 / size);
}

// The first level written at one texel: the mean of the source texels under it.
float4 firstLevelTexel(uint2 texel)
{
    float2 u, v, uWeight, vWeight;
    sideTaps(texel.x, round(1.0 / TexelSize.x), (SrcDimension & SOURCE_WIDTH_ODD) != 0, u, uWeight);
    sideTaps(texel.y, round(1.0 / TexelSize.y), (SrcDimension & SOURCE_HEIGHT_ODD) != 0, v, vWeight);
    float4 colour = uWeight.x * vWeight.x * sampleSource(float2(u.x, v.x));
    if (uWeight.y > 0.0)
        colour += uWeight.y * vWeight.x * sampleSource(float2(u.y, v.x));
    if (vWeight.y > 0.0)
    {
        colour += uWeight.x * vWeight.y * sampleSource(float2(u.x, v.y));
        if (uWeight.y > 0.0)
            colour += uWeight.y * vWeight.y * sampleSource(float2(u.y, v.y));
    }
    return colour;
}

#ifndef GROUP_SHARED_MEMORY
// The average of side x side first-level texels from first on.
float4 firstLevelAverage(uint2 first, uint side)
{
    // Kept as loops: unrolled, every call would inline a copy of the sampling.
    float4 sum = 0.0;
    [loop] for (uint y = 0; y < side; ++y)
        [loop] for (uint x = 0; x < side; ++x)
            sum += firstLevelTexel(first + uint2(x, y));
    return sum / (side * side);
}
#endif

[numthreads(8, 8, 1)]
void main(uint3 dispatchId : SV_DispatchThreadID, uint groupIndex : SV_GroupIndex)
{
    float4 colour = firstLevelTexel(dispatchId.xy);
    DestMip1[dispatchId.xy] = encodeColour(colour);
    if (NumMipLevels == 1)
        return;

    // groupIndex is 8 * y + x inside the group: bit 0 is x odd, bit 3 y odd.
#ifdef GROUP_SHARED_MEMORY
    storeShared(groupIndex, colour);
    GroupMemoryBarrierWithGroupSync();
    if ((groupIndex & 0x9) == 0)
    {
        colour = 0.25 * (colour + loadShared(groupIndex + 1) + loadShared(groupIndex + 8) +
                         loadShared(groupIndex + 9));
        DestMip2[dispatchId.xy / 2] = encodeColour(colour);
        storeShared(groupIndex, colour);
    }
    if (NumMipLevels == 2)
        return;

    GroupMemoryBarrierWithGroupSync();
    if ((groupIndex & 0x1B) == 0)
    {
        colour = 0.25 * (colour + loadShared(groupIndex + 2) + loadShared(groupIndex + 16) +
                         loadShared(groupIndex + 18));
        DestMip3[dispatchId.xy / 4] = encodeColour(colour);
        storeShared(groupIndex, colour);
    }
    if (NumMipLevels == 3)
        return;

    GroupMemoryBarrierWithGroupSync();
    if (groupIndex == 0)
    {
        colour = 0.25 * (colour + loadShared(4) + loadShared(32) + loadShared(36));
        DestMip4[dispatchId.xy / 8] = encodeColour(colour);
    }
#else
    // Without group barriers the thread that writes a deeper texel averages the
    // first-level texels under it itself.
    if ((groupIndex & 0x9) == 0)
        DestMip2[dispatchId.xy / 2] = encodeColour(firstLevelAverage(dispatchId.xy, 2));
    if (NumMipLevels == 2)
        return;
    if ((groupIndex & 0x1B) == 0)
        DestMip3[dispatchId.xy / 4] = encodeColour(firstLevelAverage(dispatchId.xy, 4));
    if (NumMipLevels == 3)
        return;
    if (groupIndex == 0)
        DestMip4[dispatchId.xy / 8] = encodeColour(firstLevelAverage(dispatchId.xy, 8));
#endif
}
)hlsl";
// sizeof also counts the literal's terminating zero, which the minus one removes, so this is the
// length of the text alone, as a compile call with an explicit size expects. It is computed here
// because the array's bound is known here; a declaration with an open bound gives sizeof nothing
// to measure. Both constants need extern, since a const at namespace scope is otherwise local to
// its file in C++.
extern const u32 GENERATE_MIPS_SHADER_SOURCE_SIZE = sizeof(GENERATE_MIPS_SHADER_SOURCE) - 1;
