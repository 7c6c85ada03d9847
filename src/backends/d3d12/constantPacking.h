#pragma once
// Where a shader's uniforms sit in its constant block, packed as HLSL packs a
// constant buffer: a uniform that would straddle a 16-byte register starts the
// next one, and a uniform of more than four floats fills whole registers.
#include "engine/render/rendererTypes.h"

// Floats of a shader's CPU constant block.
static const u32 CONSTANT_BLOCK_FLOAT_COUNT = 8192;

struct PackedUniform {
    i32 location; // in floats; -1 when the uniform does not fit in the block
    u16 floatCount;
};

// Packs count uniforms in order into out. An offset of 0 after the first
// uniform places a uniform right after the previous one. Returns the floats the
// block must send: the end of the furthest uniform that fits.
u32 packUniforms(const UniformDesc* uniforms, u32 count, PackedUniform* out);

// Bytes of the block sent per draw for usedFloats: a multiple of 256, at least
// currentBytes (the size never shrinks).
u32 constantBlockBytes(u32 usedFloats, u32 currentBytes);
