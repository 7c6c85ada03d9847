// Vertex-input buffers: handles index the backend's list and are reused last in,
// first out; a released handle keeps its GL buffer name for its next owner.
#include "backends/opengl3/buffers.h"
#include "backends/opengl3/vertexLayouts.h"
#include "engine/render/freeHandles.h"

static GLsizeiptr vertexBytes(u32 vertexCount, VertexFormat format) {
    return GLsizeiptr(u64(vertexCount) * vertexStride(format));
}

extern "C" u32 createVertexInputBufferInRenderer(Renderer* r, u32 vertexCount, const f32* data, VertexFormat format) {
    DynamicArray<VertexInputEntry>& list = backendState(r).vertexInputBuffers;
    u32 handle = popFreeVertexInputBuffer(r);
    if (handle == RENDERER_NO_HANDLE) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        list.push({buffer, format, true});
        handle = list.count - 1;
    } else {
        list[handle].format = format;
        list[handle].live = true;
    }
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
    VertexInputEntry* entry = vertexInputEntry(r, handle);
    if (!entry || !entry->live) return;
    entry->live = false;
    bindArrayBuffer(r, entry->buffer);
    glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
    pushFreeVertexInputBuffer(r, handle);
}
