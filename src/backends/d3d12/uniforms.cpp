// Uniform setters: floats copied into the shader's CPU constant block at the
// uniform's location, which goes to the GPU whole with each draw. Array elements
// and the rows of a 3 x 3 matrix each start a 16-byte register, as HLSL packs
// them. No write reaches past the block.
#include <string.h>

#include "backends/d3d12/shaderSlots.h"
#include "engine/math/vectors.h"
#include "engine/render/shaderRecords.h"
#include "engine/render/uniformWrites.h"

// Writes count floats at firstFloat floats after the uniform's location.
static void writeFloats(Renderer* r, Shader* shader, const char* name, u64 firstFloat, const f32* values, u64 count) {
    const ShaderUniform* uniform = shaderUniformNamed(shader, name);
    PipelineSlot* slot = pipelineSlotOf(r, shader);
    if (!uniform || uniform->location < 0 || !slot || !values || firstFloat >= CONSTANT_BLOCK_FLOATS) return;
    const u64 start = u64(uniform->location) + firstFloat;
    const u64 inside = uniformFloatsInside(CONSTANT_BLOCK_FLOATS, start, count);
    if (inside > 0) memcpy(slot->constants + start, values, size_t(inside) * sizeof(f32));
}

extern "C" void sendMatrix4x4ToShaderInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrix) {
    writeFloats(r, shader, name, 0, matrix, 16);
}

extern "C" void sendMatrix3x3ToShaderInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrix) {
    if (!matrix) return;
    for (u32 row = 0; row < 3; ++row) writeFloats(r, shader, name, 4 * row, matrix + 3 * row, 3);
}

extern "C" void sendSkeletonToShaderInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrices,
                                               u32 count) {
    writeFloats(r, shader, name, 0, matrices, u64(count) * 16);
}

extern "C" void sendVector3DToShaderInRenderer(Renderer* r, Shader* shader, const char* name, Vector3D value) {
    const f32 values[3] = {value.x, value.y, value.z};
    writeFloats(r, shader, name, 0, values, 3);
}

extern "C" void sendVector4DToShaderInRenderer(Renderer* r, Shader* shader, const char* name, Vector4D value) {
    const f32 values[4] = {value.x, value.y, value.z, value.w};
    writeFloats(r, shader, name, 0, values, 4);
}

extern "C" void sendFloatToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, f32 value,
                                             u64 byteOffset) {
    writeFloats(r, shader, name, 4 * (byteOffset / 4), &value, 1);
}

extern "C" void sendVector3DToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, Vector3D value,
                                                u64 byteOffset) {
    const f32 values[3] = {value.x, value.y, value.z};
    writeFloats(r, shader, name, 4 * (byteOffset / 12), values, 3);
}
