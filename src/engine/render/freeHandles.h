#pragma once
// The Renderer's stacks of freed vertex-input and index-buffer handles: last in,
// first out, at most RENDERER_FREE_HANDLE_CAPACITY each. A handle freed while
// its stack is full is dropped from reuse rather than written past the stack.
// The stacks lie after `internal`, whose size differs between the Renderer's
// forms, so these helpers are private to each source.
#include "engine/render/renderer.h"

// Returns false when the stack was full and the handle was not kept.
static inline bool pushFreeHandle(u32* stack, u32* count, u32 handle) {
    if (*count >= RENDERER_FREE_HANDLE_CAPACITY) return false;
    stack[(*count)++] = handle;
    return true;
}

// The most recently freed handle, or RENDERER_NO_HANDLE when the stack is empty.
static inline u32 popFreeHandle(u32* stack, u32* count) {
    if (*count == 0) return RENDERER_NO_HANDLE;
    return stack[--*count];
}

static inline bool pushFreeVertexInputBuffer(Renderer* r, u32 handle) {
    return pushFreeHandle(r->freeVertexInputBuffers, &r->freeVertexInputBufferCount, handle);
}
static inline u32 popFreeVertexInputBuffer(Renderer* r) {
    return popFreeHandle(r->freeVertexInputBuffers, &r->freeVertexInputBufferCount);
}
static inline bool pushFreeIndexBuffer(Renderer* r, u32 handle) {
    return pushFreeHandle(r->freeIndexBuffers, &r->freeIndexBufferCount, handle);
}
static inline u32 popFreeIndexBuffer(Renderer* r) {
    return popFreeHandle(r->freeIndexBuffers, &r->freeIndexBufferCount);
}
