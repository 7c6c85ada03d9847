// Index buffers of 32-bit indices, with handles reused like vertex-input ones.
#include "backends/opengl3/buffers.h"
#include "engine/render/freeHandles.h"

static GLsizeiptr indexBytes(u32 indexCount) { return GLsizeiptr(u64(indexCount) * 4); }

extern "C" u32 createIndexBufferInRendererWithData(Renderer* r, u32 indexCount, const u32* indices) {
    DynamicArray<IndexBufferEntry>& list = backendState(r).indexBuffers;
    u32 handle = popFreeIndexBuffer(r);
    if (handle == RENDERER_NO_HANDLE) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        list.push({buffer, indexCount, true});
        handle = list.count - 1;
    } else {
        list[handle].indexCount = indexCount;
        list[handle].live = true;
    }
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

// The store is dropped through GL_ARRAY_BUFFER, which leaves the element binding alone.
extern "C" void deleteIndexBufferInRenderer(Renderer* r, u32 handle) {
    IndexBufferEntry* entry = indexBufferEntry(r, handle);
    if (!entry || !entry->live) return;
    entry->live = false;
    bindArrayBuffer(r, entry->buffer);
    glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
    pushFreeIndexBuffer(r, handle);
}

extern "C" void bindIndexBufferInRenderer(Renderer* r, u32 handle) {
    if (r->boundIndexBuffer == handle) return;
    IndexBufferEntry* entry = indexBufferEntry(r, handle);
    if (entry) bindElementBuffer(r, handle, *entry);
}
