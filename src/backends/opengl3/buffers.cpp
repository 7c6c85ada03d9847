// Vertex-input buffers and index buffers of 32-bit indices: handles index the
// backend's lists and are reused last in, first out; a released handle keeps its
// GL buffer name for its next owner.
#include "backends/opengl3/buffers.h"
#include "backends/opengl3/vertexLayouts.h"
#include "engine/render/freeHandles.h"

// A deleted buffer keeps its entry and GL name and loses its store, which is
// dropped through GL_ARRAY_BUFFER: that leaves the element binding alone. False
// when the handle names no live buffer.
template <typename Entry>
static bool releaseStore(Renderer* r, Entry* entry) {
    if (!entry || !entry->live) return false;
    entry->live = false;
    bindArrayBuffer(r, entry->buffer);
    glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
    return true;
}

// The handle of a buffer to fill: the free handle given, whose entry keeps its
// GL name, or when there is none a new entry with a new name.
template <typename Entry>
static u32 takeEntry(DynamicArray<Entry>& list, u32 freeHandle, Entry entry) {
    if (freeHandle == RENDERER_NO_HANDLE) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        entry.buffer = buffer;
        list.push(entry);
        return list.count - 1;
    }
    entry.buffer = list[freeHandle].buffer;
    list[freeHandle] = entry;
    return freeHandle;
}

static GLsizeiptr vertexBytes(u32 vertexCount, VertexFormat format) {
    return GLsizeiptr(u64(vertexCount) * vertexStride(format));
}

extern "C" u32 createVertexInputBufferInRenderer(Renderer* r, u32 vertexCount, const f32* data, VertexFormat format) {
    DynamicArray<VertexInputEntry>& list = backendState(r).vertexInputBuffers;
    const u32 handle = takeEntry(list, popFreeVertexInputBuffer(r), VertexInputEntry{0, format, true});
    bindArrayBuffer(r, list[handle].buffer);
    glBufferData(GL_ARRAY_BUFFER, vertexBytes(vertexCount, format), data, GL_STATIC_DRAW);
    return handle;
}

extern "C" u32 updateVertexInputBufferInRenderer(Renderer* r, u32 handle, u32 vertexCount, const f32* data,
                                                 VertexFormat format) {
    VertexInputEntry* entry = vertexInputEntry(r, handle);
    if (!entry) return RENDERER_NO_HANDLE;
    glGetError();
    bindArrayBuffer(r, entry->buffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes(vertexCount, format), data);
    if (glGetError() == GL_INVALID_VALUE) {
        // The data outgrew the store: the same handle gets a store of exactly the
        // new size, and the data's format from now on.
        entry->format = format;
        glBufferData(GL_ARRAY_BUFFER, vertexBytes(vertexCount, format), data, GL_STATIC_DRAW);
    }
    return handle;
}

extern "C" u32 updateVertexInputBufferFromIndexInRenderer(Renderer* r, u32 handle, u32 firstVertex, u32 vertexCount,
                                                          const f32* data, VertexFormat format) {
    VertexInputEntry* entry = vertexInputEntry(r, handle);
    if (!entry) return RENDERER_NO_HANDLE;
    glGetError();
    bindArrayBuffer(r, entry->buffer);
    glBufferSubData(GL_ARRAY_BUFFER, vertexBytes(firstVertex, format), vertexBytes(vertexCount, format), data);
    return handle;
}

extern "C" void deleteVertexInputBufferInRenderer(Renderer* r, u32 handle) {
    if (releaseStore(r, vertexInputEntry(r, handle))) pushFreeVertexInputBuffer(r, handle);
}

static GLsizeiptr indexBytes(u32 indexCount) { return GLsizeiptr(u64(indexCount) * 4); }

extern "C" u32 createIndexBufferInRendererWithData(Renderer* r, u32 indexCount, const u32* indices) {
    DynamicArray<IndexBufferEntry>& list = backendState(r).indexBuffers;
    const u32 handle = takeEntry(list, popFreeIndexBuffer(r), IndexBufferEntry{0, indexCount, true});
    bindElementBuffer(r, handle, list[handle]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes(indexCount), indices, GL_STATIC_DRAW);
    return handle;
}

// A new entry without a store; its first update makes one.
extern "C" u32 createIndexBufferInRenderer(Renderer* r, u32 indexCount) {
    DynamicArray<IndexBufferEntry>& list = backendState(r).indexBuffers;
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    list.push({buffer, indexCount, true});
    return list.count - 1;
}

extern "C" u32 updateIndexBufferInRenderer(Renderer* r, u32 handle, u32 indexCount, const u32* indices) {
    IndexBufferEntry* entry = indexBufferEntry(r, handle);
    if (!entry) return RENDERER_NO_HANDLE;
    glGetError();
    bindElementBuffer(r, handle, *entry);
    entry->indexCount = indexCount;
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes(indexCount), indices);
    if (glGetError() == GL_INVALID_VALUE) {
        // The indices outgrew the store: the same handle gets one of exactly their size.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes(indexCount), indices, GL_STATIC_DRAW);
    }
    return handle;
}

extern "C" void deleteIndexBufferInRenderer(Renderer* r, u32 handle) {
    if (releaseStore(r, indexBufferEntry(r, handle))) pushFreeIndexBuffer(r, handle);
}

extern "C" void bindIndexBufferInRenderer(Renderer* r, u32 handle) {
    if (r->boundIndexBuffer == handle) return;
    IndexBufferEntry* entry = indexBufferEntry(r, handle);
    if (entry) bindElementBuffer(r, handle, *entry);
}
