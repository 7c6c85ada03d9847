// The recording backend's shaders, uniforms and draws. A uniform value is kept
// per shader slot under its name, or "name[element]" for the "O" setters, and
// never beyond the float count the caller declared for the uniform.
#include "engine/math/vectors.h"
#include "engine/render/shaderRecords.h"
#include "engine/render/uniformWrites.h"
#include "recordingLog.h"

namespace {

// Keeps for each shader slot its source, vertex format and the last uniform values, and logs the
// calls through recordCall. Loading a source or setting the input gives the shader its slot, the
// index that the uniform functions use later. Setting the input also builds the table of declared
// uniforms, and a value whose name is not in it is logged but not kept. The senders log first,
// then store through setFloats or setElement, and recordedUniform reads the result back.
void assignSlot(RendererInternal* in, Shader* shader) {
    if (shader->slot != RENDERER_NO_HANDLE) return;
    in->shaderSlots.push_back(RecordedShaderSlot());
    shader->slot = u32(in->shaderSlots.size() - 1);
}

// A location of -1 counts as no uniform at all, the way OpenGL ignores writes to that location.
const ShaderUniform* findUniform(const Shader* shader, const char* name) {
    const ShaderUniform* uniform = shaderUniformNamed(shader, name);
    return uniform && uniform->location != -1 ? uniform : nullptr;
}

// The slot indexes shaderSlots unchecked, so callers test usable first. The reference points into
// a vector and holds only until another value or slot is added.
RecordedUniform& valueFor(Renderer* r, const Shader* shader, const std::string& name) {
    std::vector<RecordedUniform>& values = recordingInternal(r)->shaderSlots[shader->slot].values;
    for (RecordedUniform& value : values)
        if (value.name == name) return value;
    values.push_back(RecordedUniform());
    values.back().name = name;
    return values.back();
}

// Turns a null shader or a slot outside shaderSlots into "nothing stored", so a send to such a
// shader still appears in the log without indexing past the end.
bool usable(Renderer* r, const Shader* shader) {
    return shader && shader->slot < recordingInternal(r)->shaderSlots.size();
}

// By name: at most the declared float count.
void setFloats(Renderer* r, const Shader* shader, const char* name, const f32* floats, u64 count) {
    if (!usable(r, shader) || !floats) return;
    const ShaderUniform* uniform = findUniform(shader, name);
    if (!uniform) return;
    // Two skeleton matrices bring 32 floats; a uniform declared with 16 keeps the first 16.
    count = uniformFloatsInside(uniform->floatCount, 0, count);
    valueFor(r, shader, name).floats.assign(floats, floats + count);
}

// One array element: element = byteOffset / elementBytes; only the floats that
// lie inside the declared count are kept.
void setElement(Renderer* r, const Shader* shader, const char* name, u64 byteOffset, u32 elementBytes,
                const f32* floats, const u32* integers, u64 count) {
    if (!usable(r, shader)) return;
    const ShaderUniform* uniform = findUniform(shader, name);
    if (!uniform) return;
    // Whole division: with 64-byte elements, offset 128 is element 2, and so is offset 150.
    const u64 element = byteOffset / elementBytes;
    // The start is counted in floats of 4 bytes. Element 2 of a 4x4 matrix array starts at float
    // 32, so a uniform declared with 40 floats keeps 8 of the 16.
    const u64 inside = uniformFloatsInside(uniform->floatCount, element * (elementBytes / 4), count);
    // Leaving before valueFor means that a write wholly outside the uniform adds no entry, and
    // recordedUniform does not find one for it.
    if (inside == 0) return;
    char elementName[UNIFORM_ELEMENT_NAME_CAPACITY];
    if (!formatUniformElementName(elementName, name, element)) return;
    RecordedUniform& value = valueFor(r, shader, elementName);
    // Callers pass either floats or integers and null for the other; the list that is not passed
    // keeps what an earlier call put there.
    if (floats) value.floats.assign(floats, floats + inside);
    if (integers) value.integers.assign(integers, integers + inside);
}

} // namespace

// The state is tested first, so a Renderer without any gives null. Array elements are found under
// their full name, such as "name[2]". The pointer holds only until a value or slot is added.
const RecordedUniform* recordedUniform(Renderer* r, const Shader* shader, const char* name) {
    if (!r->internal || !usable(r, shader)) return nullptr;
    for (const RecordedUniform& value : r->internal->shaderSlots[shader->slot].values)
        if (value.name == name) return &value;
    return nullptr;
}

extern "C" {

// A shader that already has a slot keeps it, so a reload replaces the source but leaves the
// recorded uniform values in place.
bool loadShaderFromSourceInRenderer(Renderer* r, Shader* shader, const char* source) {
    RendererInternal* in = recordingInternal(r);
    assignSlot(in, shader);
    in->shaderSlots[shader->slot].source = source ? source : "";
    recordCall("loadShaderFromSourceInRenderer", "%u", shader->slot);
    return true;
}

void setShaderInputInRenderer(Renderer* r, Shader* shader, VertexFormat format, const UniformDesc* uniforms,
                              u32 count) {
    RendererInternal* in = recordingInternal(r);
    assignSlot(in, shader);
    in->shaderSlots[shader->slot].format = format;
    // The old table goes first, as the next line overwrites the only pointer to it used here.
    freeShaderUniforms(shader);
    shader->uniforms = static_cast<ShaderUniform*>(calloc(count, sizeof(ShaderUniform)));
    // If the allocation fails the count becomes 0, so the loop below and later lookups do not
    // touch a null table.
    shader->uniformCount = shader->uniforms ? count : 0;
    // The index serves as the location, so no uniform declared here gets the -1 that findUniform
    // rejects.
    for (u32 i = 0; i < shader->uniformCount; ++i)
        shader->uniforms[i] = {copyShaderName(uniforms[i].name), i32(i), uniforms[i].floatCount};
    recordCall("setShaderInputInRenderer", "%u %u %u", shader->slot, format, count);
}

void setShaderOutputInRenderer(Renderer*) { recordCall("setShaderOutputInRenderer"); }

// The result comes from recordingControl alone; the source is not looked at, so a test chooses
// failure by setting compileResult.
bool compileShaderInRenderer(Renderer*, Shader* shader) {
    recordCall("compileShaderInRenderer", "%u", shader->slot);
    return recordingControl.compileResult;
}

void bindShaderInRenderer(Renderer* r, Shader* shader) {
    // Compared before currentShader changes: the first bind of slot 3 logs "3", a second one
    // straight after it logs "3 current".
    recordCall("bindShaderInRenderer", "%u%s", shader->slot, r->currentShader == shader ? " current" : "");
    r->currentShader = shader;
}

void unbindShaderInRenderer(Renderer*, Shader* shader) { recordCall("unbindShaderInRenderer", "%u", shader->slot); }

void cleanupShaderInRenderer(Renderer*, Shader* shader) {
    // Logged before the slot is reset, so the entry still names it. The slot's record stays in
    // shaderSlots, because removing it would shift the indices other shaders hold; a later load
    // appends a new one.
    recordCall("cleanupShaderInRenderer", "%u", shader->slot);
    freeShaderUniforms(shader);
    shader->slot = RENDERER_NO_HANDLE;
}

u32 getUniformIDInRenderer(Renderer*) {
    recordCall("getUniformIDInRenderer");
    return 0;
}

void sendMatrix4x4ToShaderInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrix) {
    recordCall("sendMatrix4x4ToShaderInRenderer", "%s", name);
    setFloats(r, shader, name, matrix, 16);
}

void sendMatrix3x3ToShaderInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrix) {
    recordCall("sendMatrix3x3ToShaderInRenderer", "%s", name);
    setFloats(r, shader, name, matrix, 9);
}

void sendSkeletonToShaderInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrices, u32 count) {
    recordCall("sendSkeletonToShaderInRenderer", "%s %u", name, count);
    // Widened before multiplying, since 268435456 matrices times 16 would wrap to 0 in 32 bits.
    setFloats(r, shader, name, matrices, u64(count) * 16);
}

void sendFloatToShaderInRenderer(Renderer* r, Shader* shader, const char* name, f32 value) {
    // The log's %g rounds to six significant digits, so 1.2345678 reads 1.23457; the exact value
    // is in the recorded uniform.
    recordCall("sendFloatToShaderInRenderer", "%s %g", name, value);
    setFloats(r, shader, name, &value, 1);
}

void sendUnsignedIntegerToShaderInRenderer(Renderer* r, Shader* shader, const char* name, u32 value) {
    recordCall("sendUnsignedIntegerToShaderInRenderer", "%s %u", name, value);
    // Does the checks of setFloats itself, because the value goes to the integer list and no float
    // count applies.
    if (!usable(r, shader) || !findUniform(shader, name)) return;
    valueFor(r, shader, name).integers.assign(1, value);
}

void sendVector2DToShaderInRenderer(Renderer* r, Shader* shader, const char* name, Vector2D value) {
    recordCall("sendVector2DToShaderInRenderer", "%s %g %g", name, value.x, value.y);
    const f32 floats[2] = {value.x, value.y};
    setFloats(r, shader, name, floats, 2);
}

void sendVector3DToShaderInRenderer(Renderer* r, Shader* shader, const char* name, Vector3D value) {
    recordCall("sendVector3DToShaderInRenderer", "%s %g %g %g", name, value.x, value.y, value.z);
    const f32 floats[3] = {value.x, value.y, value.z};
    setFloats(r, shader, name, floats, 3);
}

void sendVector4DToShaderInRenderer(Renderer* r, Shader* shader, const char* name, Vector4D value) {
    recordCall("sendVector4DToShaderInRenderer", "%s %g %g %g %g", name, value.x, value.y, value.z, value.w);
    const f32 floats[4] = {value.x, value.y, value.z, value.w};
    setFloats(r, shader, name, floats, 4);
}

void sendMatrix4x4ToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrix,
                                      u64 byteOffset) {
    recordCall("sendMatrix4x4ToShaderOInRenderer", "%s %llu", name, (unsigned long long)byteOffset);
    // 64 bytes are one matrix of 16 floats, so offset 192 is stored as "name[3]".
    setElement(r, shader, name, byteOffset, 64, matrix, nullptr, 16);
}

void sendSkeletonToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrices, u32 count,
                                     u64 byteOffset) {
    recordCall("sendSkeletonToShaderOInRenderer", "%s %u %llu", name, count, (unsigned long long)byteOffset);
    // The whole run is kept under its first element: three matrices at offset 128 become up to 48
    // floats in "name[2]", and "name[3]" gets no entry.
    setElement(r, shader, name, byteOffset, 64, matrices, nullptr, u64(count) * 16);
}

void sendFloatToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, f32 value, u64 byteOffset) {
    recordCall("sendFloatToShaderOInRenderer", "%s %g %llu", name, value, (unsigned long long)byteOffset);
    setElement(r, shader, name, byteOffset, 4, &value, nullptr, 1);
}

void sendIntegerToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, i32 value, u64 byteOffset) {
    recordCall("sendIntegerToShaderOInRenderer", "%s %d %llu", name, value, (unsigned long long)byteOffset);
    // Integers are kept as u32, so -1 is stored as 4294967295 while the log shows -1.
    const u32 bits = u32(value);
    setElement(r, shader, name, byteOffset, 4, nullptr, &bits, 1);
}

void sendUnsignedIntegerToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, u32 value,
                                            u64 byteOffset) {
    recordCall("sendUnsignedIntegerToShaderOInRenderer", "%s %u %llu", name, value, (unsigned long long)byteOffset);
    setElement(r, shader, name, byteOffset, 4, nullptr, &value, 1);
}

void sendVector2DToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, Vector2D value, u64 byteOffset) {
    recordCall("sendVector2DToShaderOInRenderer", "%s %llu", name, (unsigned long long)byteOffset);
    const f32 floats[2] = {value.x, value.y};
    // Elements are tightly packed at 8 bytes, so offset 24 is element 3. The log holds only the
    // offset; the values are in the recorded uniform.
    setElement(r, shader, name, byteOffset, 8, floats, nullptr, 2);
}

void sendVector3DToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, Vector3D value, u64 byteOffset) {
    recordCall("sendVector3DToShaderOInRenderer", "%s %llu", name, (unsigned long long)byteOffset);
    const f32 floats[3] = {value.x, value.y, value.z};
    // With 12 bytes to an element, offset 24 is element 2.
    setElement(r, shader, name, byteOffset, 12, floats, nullptr, 3);
}

void drawIndexedInRenderer(Renderer*, Shader* shader, u32 indexBuffer, u32 vertexBuffer) {
    // Without a shader the entry shows RENDERER_NO_HANDLE in place of the slot. Draws only log;
    // the buffer handles are not checked.
    recordCall("drawIndexedInRenderer", "%u %u %u", shader ? shader->slot : RENDERER_NO_HANDLE, indexBuffer,
               vertexBuffer);
}

void drawIndexedSubIndexCountInRenderer(Renderer*, Shader* shader, u32 indexBuffer, u32 vertexBuffer,
                                        u32 indexCount) {
    recordCall("drawIndexedSubIndexCountInRenderer", "%u %u %u %u", shader ? shader->slot : RENDERER_NO_HANDLE,
               indexBuffer, vertexBuffer, indexCount);
}

void drawIndexedSubIndexSetInRenderer(Renderer*, Shader* shader, u32 indexBuffer, u32 vertexBuffer, u32 firstIndex,
                                      u32 indexCount) {
    recordCall("drawIndexedSubIndexSetInRenderer", "%u %u %u %u %u", shader ? shader->slot : RENDERER_NO_HANDLE,
               indexBuffer, vertexBuffer, firstIndex, indexCount);
}

void drawIndexedWithPreviousBuffersInRenderer(Renderer*, Shader* shader) {
    // No buffers are given, so a test finds them in the draw logged before this one.
    recordCall("drawIndexedWithPreviousBuffersInRenderer", "%u", shader ? shader->slot : RENDERER_NO_HANDLE);
}

} // extern "C"
