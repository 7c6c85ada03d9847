// Uniform locations in a constant block (see constantPacking.h). Plain code: the
// native tests build it without Windows.
#include "backends/d3d12/constantPacking.h"

static const u32 REGISTER_FLOATS = 4;
static const u32 BLOCK_STEP_BYTES = 256;

u32 packUniforms(const UniformDesc* uniforms, u32 count, PackedUniform* out) {
    u64 previousLocation = 0;
    u64 previousCount = 0;
    u64 usedFloats = 0;
    for (u32 i = 0; i < count; ++i) {
        u64 location = uniforms[i].offset;
        if (location == 0 && i > 0) location = previousLocation + previousCount;
        const u64 wanted = uniforms[i].floatCount;
        const u64 rem = location % REGISTER_FLOATS;
        // Two floats at location 3 have room for one in that register, so they move to 4; a single
        // float stays at 3.
        if (rem != 0 && wanted > REGISTER_FLOATS - rem) location += REGISTER_FLOATS - rem;
        u64 floats = wanted;
        // Six floats become 8, so a next uniform without an offset starts on a fresh register.
        if (floats > REGISTER_FLOATS && floats % REGISTER_FLOATS != 0) floats += REGISTER_FLOATS - floats % REGISTER_FLOATS;

        const bool fits = location + floats <= CONSTANT_BLOCK_FLOAT_COUNT;
        out[i].location = fits ? i32(location) : -1;
        out[i].floatCount = u16(fits ? floats : wanted);
        if (fits && location + floats > usedFloats) usedFloats = location + floats;
        // Kept even for a uniform that did not fit, so those placed right after it get -1 as well
        // instead of taking its place.
        previousLocation = location;
        previousCount = floats;
    }
    return u32(usedFloats);
}

u32 constantBlockBytes(u32 usedFloats, u32 currentBytes) {
    // With 65 floats, 260 bytes, a block of 256 grows to 512 and one of 768 stays.
    u64 bytes = currentBytes < BLOCK_STEP_BYTES ? BLOCK_STEP_BYTES : currentBytes;
    while (bytes < u64(usedFloats) * sizeof(f32)) bytes += BLOCK_STEP_BYTES;
    return u32(bytes);
}
