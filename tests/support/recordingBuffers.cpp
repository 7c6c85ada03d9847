// The recording backend's vertex-input, index and plain buffers.
#include <string.h>

#include "engine/render/freeHandles.h"
#include "engine/render/vertexFormatLayouts.h"
#include "recordingLog.h"

namespace {

// Unknown formats count as none.
u32 slotsOf(VertexFormat format, u32 vertexCount) { return vertexStride(format) / 4 * vertexCount; }

// A free handle first (last freed first), else a new entry at the end.
u32 takeHandle(std::vector<RecordedBuffer>& list, u32 handle) {
    // RENDERER_NO_HANDLE means no freed handle was waiting, so the list grows by one: with 3
    // entries the new handle is 3.
    if (handle == RENDERER_NO_HANDLE) {
        list.push_back(RecordedBuffer());
        handle = u32(list.size() - 1);
    }
    // A handle from the free list may lie past the end of this list, which is then filled up with
    // default entries.
    if (handle >= list.size()) list.resize(size_t(handle) + 1);
    list[handle].live = true;
    return handle;
}

// Replaces the contents whole and takes the new format. Null data leaves `floats` empty, while the
// capacity, set by the callers, still counts the space asked for.
void fillVertices(RecordedBuffer& buffer, u32 vertexCount, const f32* data, VertexFormat format) {
    const u32 slots = slotsOf(format, vertexCount);
    buffer.format = format;
    buffer.floats.assign(data, data + (data ? slots : 0));
}

} // namespace

extern "C" {

// `makes` is not reset when a freed handle is reused, so it counts how often storage was made
// under this handle over its whole life. The call is logged last because the log names the handle
// given out.
u32 createVertexInputBufferInRenderer(Renderer* r, u32 vertexCount, const f32* data, VertexFormat format) {
    RendererInternal* in = recordingInternal(r);
    const u32 handle = takeHandle(in->vertexInputBuffers, popFreeVertexInputBuffer(r));
    // Taken only after takeHandle, which can move the entries when the list grows.
    RecordedBuffer& buffer = in->vertexInputBuffers[handle];
    fillVertices(buffer, vertexCount, data, format);
    buffer.capacity = slotsOf(format, vertexCount);
    ++buffer.makes;
    recordCall("createVertexInputBufferInRenderer", "%u %u -> %u", vertexCount, format, handle);
    return handle;
}

// Contents that fit the capacity are replaced in place; larger ones count as a new make. With 8
// floats per vertex, 3 vertices give capacity 24: an update to 4 needs 32 and makes the buffer
// anew, and a later one to 2 needs 16 and leaves capacity and `makes` alone. The log has the
// handle passed in; an unknown handle is logged and then returned unchanged.
u32 updateVertexInputBufferInRenderer(Renderer* r, u32 handle, u32 vertexCount, const f32* data,
                                      VertexFormat format) {
    RendererInternal* in = recordingInternal(r);
    recordCall("updateVertexInputBufferInRenderer", "%u %u %u", handle, vertexCount, format);
    if (handle >= in->vertexInputBuffers.size()) return handle;
    const u32 slots = slotsOf(format, vertexCount);
    if (slots > in->vertexInputBuffers[handle].capacity) {
        // Made anew under the same handle: pushed, then popped at once.
        pushFreeVertexInputBuffer(r, handle);
        handle = takeHandle(in->vertexInputBuffers, popFreeVertexInputBuffer(r));
        in->vertexInputBuffers[handle].capacity = slots;
        ++in->vertexInputBuffers[handle].makes;
    }
    fillVertices(in->vertexInputBuffers[handle], vertexCount, data, format);
    return handle;
}

// Overwrites from `firstVertex` on and leaves the rest. With 8 floats per vertex, firstVertex 2
// and vertexCount 1 write slots 16 to 23. A list too short for that is lengthened, with zeros in
// any gap, which changes neither `capacity` nor `makes`; the stored format stays too.
u32 updateVertexInputBufferFromIndexInRenderer(Renderer* r, u32 handle, u32 firstVertex, u32 vertexCount,
                                               const f32* data, VertexFormat format) {
    recordCall("updateVertexInputBufferFromIndexInRenderer", "%u %u %u %u", handle, firstVertex, vertexCount, format);
    RendererInternal* in = recordingInternal(r);
    if (handle >= in->vertexInputBuffers.size() || !data) return handle;
    RecordedBuffer& buffer = in->vertexInputBuffers[handle];
    const u32 first = slotsOf(format, firstVertex), slots = slotsOf(format, vertexCount);
    if (buffer.floats.size() < size_t(first) + slots) buffer.floats.resize(size_t(first) + slots);
    for (u32 i = 0; i < slots; ++i) buffer.floats[first + i] = data[i];
    return handle;
}

void deleteVertexInputBufferInRenderer(Renderer* r, u32 handle) {
    recordCall("deleteVertexInputBufferInRenderer", "%u", handle);
    RendererInternal* in = recordingInternal(r);
    // The `live` test turns a second delete into a logged no-op. Without it the handle would be
    // pushed twice and two later creates could share it.
    if (handle >= in->vertexInputBuffers.size() || !in->vertexInputBuffers[handle].live) return;
    in->vertexInputBuffers[handle].live = false;
    in->vertexInputBuffers[handle].floats.clear();
    pushFreeVertexInputBuffer(r, handle);
}

// Only logged: no buffer is opened and 0 is a fixed answer.
u32 openVertexInputBufferInRenderer(Renderer*) {
    recordCall("openVertexInputBufferInRenderer");
    return 0;
}

void closeVertexInputBufferInRenderer(Renderer*) { recordCall("closeVertexInputBufferInRenderer"); }

u32 createIndexBufferInRendererWithData(Renderer* r, u32 indexCount, const u32* indices) {
    RendererInternal* in = recordingInternal(r);
    const u32 handle = takeHandle(in->indexBuffers, popFreeIndexBuffer(r));
    RecordedBuffer& buffer = in->indexBuffers[handle];
    buffer.indices.assign(indices, indices + (indices ? indexCount : 0));
    buffer.capacity = indexCount;
    ++buffer.makes;
    recordCall("createIndexBufferInRendererWithData", "%u -> %u", indexCount, handle);
    return handle;
}

// The same scheme as for vertices, counted in indices: capacity 6 takes 3 or 6 in place, while 12
// makes the buffer anew and raises the capacity to 12.
u32 updateIndexBufferInRenderer(Renderer* r, u32 handle, u32 indexCount, const u32* indices) {
    RendererInternal* in = recordingInternal(r);
    recordCall("updateIndexBufferInRenderer", "%u %u", handle, indexCount);
    if (handle >= in->indexBuffers.size()) return handle;
    if (indexCount > in->indexBuffers[handle].capacity) {
        pushFreeIndexBuffer(r, handle);
        handle = takeHandle(in->indexBuffers, popFreeIndexBuffer(r));
        in->indexBuffers[handle].capacity = indexCount;
        ++in->indexBuffers[handle].makes;
    }
    in->indexBuffers[handle].indices.assign(indices, indices + (indices ? indexCount : 0));
    return handle;
}

// Appends an entry even when freed handles are waiting, unlike
// createIndexBufferInRendererWithData. The indices stay empty until an update fills them.
u32 createIndexBufferInRenderer(Renderer* r, u32 indexCount) {
    RendererInternal* in = recordingInternal(r);
    in->indexBuffers.push_back(RecordedBuffer());
    in->indexBuffers.back().capacity = indexCount;
    in->indexBuffers.back().makes = 1;
    in->indexBuffers.back().live = true;
    const u32 handle = u32(in->indexBuffers.size() - 1);
    recordCall("createIndexBufferInRenderer", "%u -> %u", indexCount, handle);
    return handle;
}

void deleteIndexBufferInRenderer(Renderer* r, u32 handle) {
    recordCall("deleteIndexBufferInRenderer", "%u", handle);
    RendererInternal* in = recordingInternal(r);
    if (handle >= in->indexBuffers.size() || !in->indexBuffers[handle].live) return;
    in->indexBuffers[handle].live = false;
    in->indexBuffers[handle].indices.clear();
    pushFreeIndexBuffer(r, handle);
}

void bindIndexBufferInRenderer(Renderer* r, u32 handle) {
    recordCall("bindIndexBufferInRenderer", "%u", handle);
    r->boundIndexBuffer = handle;
}

u32 openIndexBufferInRenderer(Renderer*) {
    recordCall("openIndexBufferInRenderer");
    return 0;
}

void closeIndexBufferInRenderer(Renderer*) { recordCall("closeIndexBufferInRenderer"); }

// Plain buffers are numbered apart from vertex-input and index buffers; the handle is the position
// in plainBuffers.
u32 createBufferInRenderer(Renderer* r) {
    RendererInternal* in = recordingInternal(r);
    in->plainBuffers.push_back({});
    recordCall("createBufferInRenderer", "-> %u", u32(in->plainBuffers.size() - 1));
    return u32(in->plainBuffers.size() - 1);
}

u32 createVertexBufferInRenderer(Renderer* r) {
    RendererInternal* in = recordingInternal(r);
    in->plainBuffers.push_back({});
    recordCall("createVertexBufferInRenderer", "-> %u", u32(in->plainBuffers.size() - 1));
    return u32(in->plainBuffers.size() - 1);
}

// Indices are kept as their bit patterns in the float slots.
static void fillPlain(Renderer* r, u32 buffer, const void* data, u32 count) {
    RendererInternal* in = recordingInternal(r);
    // Null data leaves the old contents in place, whereas count 0 with data empties the buffer.
    if (buffer >= in->plainBuffers.size() || !data) return;
    in->plainBuffers[buffer].resize(count);
    if (count) memcpy(in->plainBuffers[buffer].data(), data, size_t(count) * 4);
}

void sendVerticesToBufferInRenderer(Renderer* r, u32 buffer, const f32* data, u32 count) {
    recordCall("sendVerticesToBufferInRenderer", "%u %u", buffer, count);
    fillPlain(r, buffer, data, count);
}

void sendDataToBufferInRenderer(Renderer* r, u32 buffer, const f32* data, u32 count) {
    recordCall("sendDataToBufferInRenderer", "%u %u", buffer, count);
    fillPlain(r, buffer, data, count);
}

void sendIndicesToBufferInRenderer(Renderer* r, u32 buffer, const u32* indices, u32 count) {
    recordCall("sendIndicesToBufferInRenderer", "%u %u", buffer, count);
    fillPlain(r, buffer, indices, count);
}

// Empties the entry but keeps its place, because removing it would shift the handles after it. The
// number is not given out again.
void deleteBufferInRenderer(Renderer* r, u32 buffer) {
    recordCall("deleteBufferInRenderer", "%u", buffer);
    RendererInternal* in = recordingInternal(r);
    if (buffer < in->plainBuffers.size()) in->plainBuffers[buffer].clear();
}

void bindVertexBufferInRenderer(Renderer* r, u32 buffer) {
    recordCall("bindVertexBufferInRenderer", "%u", buffer);
    r->boundVertexBuffer = buffer;
}

} // extern "C"
