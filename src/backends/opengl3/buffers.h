#pragma once
// Lookups of buffer handles and the GL_ARRAY_BUFFER binding shared by the
// buffer functions and the draws. A handle outside its list names nothing.
#include "backends/opengl3/backendState.h"

static inline VertexInputEntry* vertexInputEntry(Renderer* r, u32 handle) {
    DynamicArray<VertexInputEntry>& list = backendState(r).vertexInputBuffers;
    return handle < list.count ? &list[handle] : nullptr;
}

static inline IndexBufferEntry* indexBufferEntry(Renderer* r, u32 handle) {
    DynamicArray<IndexBufferEntry>& list = backendState(r).indexBuffers;
    return handle < list.count ? &list[handle] : nullptr;
}

// Every bind of GL_ARRAY_BUFFER except bindVertexBufferInRenderer's forgets the
// name that function recorded.
static inline void bindArrayBuffer(Renderer* r, u32 buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    r->boundVertexBuffer = RENDERER_NO_HANDLE;
}

// Binds GL_ELEMENT_ARRAY_BUFFER to an index-buffer handle's buffer and records it.
static inline void bindElementBuffer(Renderer* r, u32 handle, const IndexBufferEntry& entry) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.buffer);
    r->boundIndexBuffer = handle;
}
