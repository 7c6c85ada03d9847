// Uniform setters. By name: the location resolved at compilation for a name the
// caller declared. By array element ("O"): "name[index]" asked of the program,
// index = byte offset / element size. Values go to the program in use.
#include "backends/opengl3/shaderSlots.h"
#include "engine/math/vectors.h"
#include "engine/render/shaderRecords.h"
#include "engine/render/uniformWrites.h"

// Returns -1 for a name the shader's records do not hold, which the setters take as "send
// nothing". The stored location spares a GL query on each call.
static GLint declaredLocation(const Shader* shader, const char* name) {
    const ShaderUniform* uniform = shaderUniformNamed(shader, name);
    return uniform ? uniform->location : -1;
}

// A name that does not fit the element-name buffer with its index names no element.
static GLint elementLocation(Renderer* r, const Shader* shader, const char* name, u64 byteOffset, u64 elementSize) {
    // The slot supplies the program object to query; a shader without one has no elements to
    // address.
    const ShaderSlot* slot = shaderSlotOf(r, shader);
    if (!slot || !name) return -1;
    char elementName[UNIFORM_ELEMENT_NAME_CAPACITY];
    // The division rounds down: with 64-byte elements, offset 128 gives "name[2]" and offset 100
    // gives "name[1]".
    if (!formatUniformElementName(elementName, name, byteOffset / elementSize)) return -1;
    // Asked of GL on every call, unlike the declared names, and -1 when the program has no such
    // active element.
    return glGetUniformLocation(slot->program, elementName);
}

// The location belongs to this shader's program but glUniform writes to the program in use, so the
// shader must be current when any of these setters runs. GL_FALSE means the 16 floats are read
// column by column.
extern "C" void sendMatrix4x4ToShaderInRenderer(Renderer*, Shader* shader, const char* name, const f32* matrix) {
    const GLint location = declaredLocation(shader, name);
    if (location != -1) glUniformMatrix4fv(location, 1, GL_FALSE, matrix);
}

// Reads nine consecutive floats, three for each column, with no padding between columns.
extern "C" void sendMatrix3x3ToShaderInRenderer(Renderer*, Shader* shader, const char* name, const f32* matrix) {
    const GLint location = declaredLocation(shader, name);
    if (location != -1) glUniformMatrix3fv(location, 1, GL_FALSE, matrix);
}

// Reads count matrices of 16 floats each from one block and writes them to consecutive array
// elements, starting at the declared location. GL ignores matrices beyond the end of the uniform
// array.
extern "C" void sendSkeletonToShaderInRenderer(Renderer*, Shader* shader, const char* name, const f32* matrices,
                                               u32 count) {
    const GLint location = declaredLocation(shader, name);
    if (location != -1) glUniformMatrix4fv(location, GLsizei(count), GL_FALSE, matrices);
}

extern "C" void sendFloatToShaderInRenderer(Renderer*, Shader* shader, const char* name, f32 value) {
    const GLint location = declaredLocation(shader, name);
    if (location != -1) glUniform1f(location, value);
}

// glUniform1ui fits only unsigned (or bool) uniforms; on a GLSL int or float GL raises an error
// and keeps the old value.
extern "C" void sendUnsignedIntegerToShaderInRenderer(Renderer*, Shader* shader, const char* name, u32 value) {
    const GLint location = declaredLocation(shader, name);
    if (location != -1) glUniform1ui(location, value);
}

// Components are passed one by one, so the upload does not depend on how the vector type is laid
// out in memory.
extern "C" void sendVector2DToShaderInRenderer(Renderer*, Shader* shader, const char* name, Vector2D value) {
    const GLint location = declaredLocation(shader, name);
    if (location != -1) glUniform2f(location, value.x, value.y);
}

extern "C" void sendVector3DToShaderInRenderer(Renderer*, Shader* shader, const char* name, Vector3D value) {
    const GLint location = declaredLocation(shader, name);
    if (location != -1) glUniform3f(location, value.x, value.y, value.z);
}

extern "C" void sendVector4DToShaderInRenderer(Renderer*, Shader* shader, const char* name, Vector4D value) {
    const GLint location = declaredLocation(shader, name);
    if (location != -1) glUniform4f(location, value.x, value.y, value.z, value.w);
}

// An element is 16 floats of 4 bytes, hence 64: the offset counts through a tightly packed matrix
// array.
extern "C" void sendMatrix4x4ToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrix,
                                                 u64 byteOffset) {
    const GLint location = elementLocation(r, shader, name, byteOffset, 64);
    if (location != -1) glUniformMatrix4fv(location, 1, GL_FALSE, matrix);
}

// The offset picks the first element and count runs on from there: offset 640 with count 4 fills
// elements 10 to 13.
extern "C" void sendSkeletonToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrices,
                                                u32 count, u64 byteOffset) {
    const GLint location = elementLocation(r, shader, name, byteOffset, 64);
    if (location != -1) glUniformMatrix4fv(location, GLsizei(count), GL_FALSE, matrices);
}

// Offsets count in 4-byte floats, so offset 12 addresses element 3.
extern "C" void sendFloatToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, f32 value,
                                             u64 byteOffset) {
    const GLint location = elementLocation(r, shader, name, byteOffset, 4);
    if (location != -1) glUniform1f(location, value);
}

// The signed setter is also the one GL accepts for sampler uniforms, where the value is a texture
// unit.
extern "C" void sendIntegerToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, i32 value,
                                               u64 byteOffset) {
    const GLint location = elementLocation(r, shader, name, byteOffset, 4);
    if (location != -1) glUniform1i(location, value);
}

extern "C" void sendUnsignedIntegerToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, u32 value,
                                                       u64 byteOffset) {
    const GLint location = elementLocation(r, shader, name, byteOffset, 4);
    if (location != -1) glUniform1ui(location, value);
}

// Two packed floats make 8 bytes, so offset 24 is element 3.
extern "C" void sendVector2DToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, Vector2D value,
                                                u64 byteOffset) {
    const GLint location = elementLocation(r, shader, name, byteOffset, 8);
    if (location != -1) glUniform2f(location, value.x, value.y);
}

// The stride is 12, not the 16 bytes a vec3 takes in a std140 array: offset 36 is element 3, where
// a 16-byte stride would give 2.
extern "C" void sendVector3DToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, Vector3D value,
                                                u64 byteOffset) {
    const GLint location = elementLocation(r, shader, name, byteOffset, 12);
    if (location != -1) glUniform3f(location, value.x, value.y, value.z);
}
