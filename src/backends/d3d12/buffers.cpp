// Vertex-input and index buffers: upload-heap resources that the CPU writes
// through a map and the GPU reads in place. Handles index the resource and view
// arrays and are reused last in, first out through the Renderer's free stacks.
// A buffer of no data holds no resource and its draws draw nothing.
#include <string.h>

#include "backends/d3d12/backendState.h"
#include "backends/d3d12/buffers.h"
#include "backends/d3d12/submissions.h"
#include "backends/d3d12/vertexLayouts.h"
#include "engine/render/freeHandles.h"

// After the Windows headers that backendState.h brings in.
#include <directx/d3dx12.h>

bool createUploadBuffer(ID3D12Device* device, u64 byteSize, ComRef<ID3D12Resource>& out) {
    out.Reset();
    if (!device || byteSize == 0) return false;
    const CD3DX12_HEAP_PROPERTIES heap(D3D12_HEAP_TYPE_UPLOAD);
    const CD3DX12_RESOURCE_DESC desc = CD3DX12_RESOURCE_DESC::Buffer(byteSize);
    return SUCCEEDED(device->CreateCommittedResource(&heap, D3D12_HEAP_FLAG_NONE, &desc,
                                                     D3D12_RESOURCE_STATE_GENERIC_READ, nullptr, IID_PPV_ARGS(&out)));
}

// Copies byteCount bytes into the start of an upload buffer.
static bool writeUploadBuffer(ID3D12Resource* buffer, const void* data, u64 byteCount) {
    if (!buffer || !data || byteCount == 0) return false;
    const D3D12_RANGE nothingRead = {0, 0};
    void* mapped = nullptr;
    if (FAILED(buffer->Map(0, &nothingRead, &mapped)) || !mapped) return false;
    memcpy(mapped, data, size_t(byteCount));
    buffer->Unmap(0, nullptr);
    return true;
}

// A buffer re-made while the open frame may already have recorded a draw from it
// stays alive until that frame has run; the next bind must pick up the new view.
static void retireBuffer(Renderer* r, ComRef<ID3D12Resource>& resource, u32* boundHandle, u32 handle) {
    retireResource(backendState(r), resource);
    if (*boundHandle == handle) *boundHandle = RENDERER_NO_HANDLE;
}

// Both kinds of buffer grow their views array to hold handle + 1 entries.
template <typename Entry>
static Entry& viewEntry(DynamicArray<Entry>& views, u32 handle) {
    if (handle >= views.count) {
        const u32 oldCount = views.count;
        views.resize(handle + 1);
        for (u32 i = oldCount; i < views.count; ++i) views[i] = Entry{};
    }
    return views[handle];
}

// The handle of a new buffer: the most recently freed one, else a new entry.
static u32 takeHandle(u32 freeHandle, DynamicArray<ComRef<ID3D12Resource>>& resources) {
    if (freeHandle != RENDERER_NO_HANDLE && freeHandle < resources.count) return freeHandle;
    resources.resize(resources.count + 1);
    return resources.count - 1;
}

// Bytes of vertexCount vertices of a format; 0 for a format without a layout.
static u64 vertexBytes(u32 vertexCount, VertexFormat format) {
    return u64(vertexCount) * vertexFormatStride(format);
}

static bool fitsView(u64 byteSize) { return byteSize <= 0xFFFFFFFFu; }

static u32 createVertexBuffer(Renderer* r, u32 vertexCount, const f32* data, VertexFormat format, u32 handle) {
    D3D12RendererState& state = backendState(r);
    const u64 byteSize = vertexBytes(vertexCount, format);
    ComRef<ID3D12Resource>& resource = state.vertexBuffers[handle];
    retireBuffer(r, resource, &r->boundVertexBuffer, handle);
    VertexViewEntry& entry = viewEntry(state.vertexBufferViews, handle);
    entry = VertexViewEntry{};
    entry.view.StrideInBytes = vertexFormatStride(format);
    if (byteSize > 0 && createUploadBuffer(state.device.Get(), byteSize, resource)) {
        if (data) writeUploadBuffer(resource.Get(), data, byteSize);
        entry.view.BufferLocation = resource->GetGPUVirtualAddress();
        entry.view.SizeInBytes = u32(byteSize);
        entry.dataSize = u32(byteSize);
    }
    return handle;
}

extern "C" u32 createVertexInputBufferInRenderer(Renderer* r, u32 vertexCount, const f32* data, VertexFormat format) {
    if (!fitsView(vertexBytes(vertexCount, format))) return RENDERER_NO_HANDLE;
    const u32 handle = takeHandle(popFreeVertexInputBuffer(r), backendState(r).vertexBuffers);
    return createVertexBuffer(r, vertexCount, data, format, handle);
}

extern "C" u32 updateVertexInputBufferInRenderer(Renderer* r, u32 handle, u32 vertexCount, const f32* data,
                                                 VertexFormat format) {
    D3D12RendererState& state = backendState(r);
    if (handle >= state.vertexBufferViews.count || handle >= state.vertexBuffers.count) return RENDERER_NO_HANDLE;
    if (!fitsView(vertexBytes(vertexCount, format))) return RENDERER_NO_HANDLE;
    const u64 byteSize = vertexBytes(vertexCount, format);
    VertexViewEntry& entry = state.vertexBufferViews[handle];
    // Data that outgrow the buffer get a new one under the same handle.
    if (byteSize > entry.view.SizeInBytes) return createVertexBuffer(r, vertexCount, data, format, handle);
    entry.dataSize = u32(byteSize);
    writeUploadBuffer(state.vertexBuffers[handle].Get(), data, byteSize);
    return handle;
}

static u32 createIndexBuffer(Renderer* r, u32 indexCount, const u32* indices, u32 handle) {
    D3D12RendererState& state = backendState(r);
    const u64 byteSize = u64(indexCount) * sizeof(u32);
    ComRef<ID3D12Resource>& resource = state.indexBuffers[handle];
    retireBuffer(r, resource, &r->boundIndexBuffer, handle);
    IndexViewEntry& entry = viewEntry(state.indexBufferViews, handle);
    entry = IndexViewEntry{};
    entry.view.Format = DXGI_FORMAT_R32_UINT;
    if (byteSize > 0 && createUploadBuffer(state.device.Get(), byteSize, resource)) {
        if (indices) writeUploadBuffer(resource.Get(), indices, byteSize);
        entry.view.BufferLocation = resource->GetGPUVirtualAddress();
        entry.view.SizeInBytes = u32(byteSize);
        entry.indexCount = indexCount;
    }
    return handle;
}

extern "C" u32 createIndexBufferInRendererWithData(Renderer* r, u32 indexCount, const u32* indices) {
    if (!fitsView(u64(indexCount) * sizeof(u32))) return RENDERER_NO_HANDLE;
    const u32 handle = takeHandle(popFreeIndexBuffer(r), backendState(r).indexBuffers);
    return createIndexBuffer(r, indexCount, indices, handle);
}

extern "C" u32 updateIndexBufferInRenderer(Renderer* r, u32 handle, u32 indexCount, const u32* indices) {
    D3D12RendererState& state = backendState(r);
    if (handle >= state.indexBufferViews.count || handle >= state.indexBuffers.count) return RENDERER_NO_HANDLE;
    const u64 byteSize = u64(indexCount) * sizeof(u32);
    if (!fitsView(byteSize)) return RENDERER_NO_HANDLE;
    IndexViewEntry& entry = state.indexBufferViews[handle];
    if (byteSize > entry.view.SizeInBytes) return createIndexBuffer(r, indexCount, indices, handle);
    entry.indexCount = indexCount;
    writeUploadBuffer(state.indexBuffers[handle].Get(), indices, byteSize);
    return handle;
}
