// The plain buffer family: GL buffers by legacy index, never reused, and a
// vertex-buffer bind by GL name.
#include "backends/opengl3/buffers.h"

// Null for an index past the end of the list, which callers treat as nothing to do.
static u32* legacyBuffer(Renderer* r, u32 index) {
    DynamicArray<u32>& list = backendState(r).legacyBuffers;
    return index < list.count ? &list[index] : nullptr;
}

extern "C" u32 createBufferInRenderer(Renderer* r) {
    DynamicArray<u32>& list = backendState(r).legacyBuffers;
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    list.push(buffer);
    return list.count - 1;
}
// One body serves both names, since a GL buffer name has no vertex or index role until it is
// bound.
extern "C" u32 createVertexBufferInRenderer(Renderer*) __attribute__((nothrow, alias("createBufferInRenderer")));

extern "C" void sendDataToBufferInRenderer(Renderer* r, u32 buffer, const f32* data, u32 count) {
    const u32* name = legacyBuffer(r, buffer);
    if (!name) return;
    bindArrayBuffer(r, *name);
    // `count` is in 4-byte elements. It is widened before the multiplication because 0x40000000
    // elements would wrap to 0 bytes in 32 bits.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(u64(count) * 4), data, GL_STATIC_DRAW);
}
extern "C" void sendVerticesToBufferInRenderer(Renderer*, u32, const f32*, u32)
    __attribute__((nothrow, alias("sendDataToBufferInRenderer")));

extern "C" void sendIndicesToBufferInRenderer(Renderer* r, u32 buffer, const u32* indices, u32 count) {
    const u32* name = legacyBuffer(r, buffer);
    if (!name) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, *name);
    // The bind above goes around the record of the bound index buffer, so the record is reset
    // rather than left naming a buffer that is no longer bound.
    r->boundIndexBuffer = RENDERER_NO_HANDLE;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(u64(count) * 4), indices, GL_STATIC_DRAW);
}

// The entry stays, so the index is not handed out again.
extern "C" void deleteBufferInRenderer(Renderer* r, u32 buffer) {
    const u32* name = legacyBuffer(r, buffer);
    if (name) glDeleteBuffers(1, name);
}

extern "C" void bindVertexBufferInRenderer(Renderer* r, u32 buffer) {
    // Skipping is right only while other code that binds GL_ARRAY_BUFFER keeps this record in
    // step.
    if (r->boundVertexBuffer == buffer) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    r->boundVertexBuffer = buffer;
}
