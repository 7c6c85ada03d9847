/*
 * Turns each command list method into one call on `real` with the same arguments, so what gets
 * recorded is what the caller asked for. No recording state is kept here: whether the list is
 * open, and what is bound to it, is known to the real list alone. The order D3D12 asks for
 * therefore still holds: record while the list is open, Close it before it is executed, and Reset
 * it to record again. A derived list that overrides a method must still call this version or
 * `real`, or the command is missing from the recording.
 */
#pragma once
// A graphics command list that passes every call on to a real one: the base of
// the tests' stand-in lists, which override only the calls they watch. A queue
// must be handed the real list (Wine's d3d12 takes its own structure from it).
#include "passThroughObject.h"

// The interface's methods are pure virtual, so one left without an override here or in the base
// would keep derived lists from being created. Newer list interfaces are not answered for: a
// caller that asks for one gets the real list, and its calls then bypass the overrides.
struct PassThroughCommandList : PassThroughObject<ID3D12GraphicsCommandList> {
    using PassThroughObject::PassThroughObject;
    // Defined in the .cpp as the first virtual that is not inline. Under the C++ ABI mingw-w64
    // uses, the virtual table is then emitted there and not in each file that includes this
    // header.
    ~PassThroughCommandList() override;

    // IUnknown, ID3D12Object, ID3D12DeviceChild and ID3D12CommandList: this
    // object answers for the list's own interfaces, the real list for any other.
    bool answersFor(REFIID riid) const override;

    HRESULT STDMETHODCALLTYPE SetName(LPCWSTR name) override { return real->SetName(name); }
    // Gives the device the real list belongs to, which is not a PassThroughDevice that may have
    // passed on the list's creation.
    HRESULT STDMETHODCALLTYPE GetDevice(REFIID riid, void** out) override { return real->GetDevice(riid, out); }
    D3D12_COMMAND_LIST_TYPE STDMETHODCALLTYPE GetType() override { return real->GetType(); }

    // The recording methods return nothing, so D3D12 reports mistakes made while recording here.
    // An override must hand this result on, or they go unnoticed.
    HRESULT STDMETHODCALLTYPE Close() override { return real->Close(); }
    // Opens the closed list again over `allocator`, whose earlier commands the GPU may still be
    // reading if the allocator itself is reset too soon. `initial` may be null.
    HRESULT STDMETHODCALLTYPE Reset(ID3D12CommandAllocator* allocator, ID3D12PipelineState* initial) override {
        return real->Reset(allocator, initial);
    }
    void STDMETHODCALLTYPE ClearState(ID3D12PipelineState* pipelineState) override { real->ClearState(pipelineState); }
    void STDMETHODCALLTYPE DrawInstanced(UINT vertexCount, UINT instanceCount, UINT startVertex,
                                         UINT startInstance) override {
        real->DrawInstanced(vertexCount, instanceCount, startVertex, startInstance);
    }
    // `baseVertex` is signed and is added to each index read: index 5 with a base of -2 fetches
    // vertex 3. Keep it an INT, unlike its unsigned neighbours.
    void STDMETHODCALLTYPE DrawIndexedInstanced(UINT indexCount, UINT instanceCount, UINT startIndex, INT baseVertex,
                                                UINT startInstance) override {
        real->DrawIndexedInstanced(indexCount, instanceCount, startIndex, baseVertex, startInstance);
    }
    void STDMETHODCALLTYPE Dispatch(UINT x, UINT y, UINT z) override { real->Dispatch(x, y, z); }
    // Offsets and count are in bytes. Destination comes before source, and both have the same
    // type, so swapping them would still compile.
    void STDMETHODCALLTYPE CopyBufferRegion(ID3D12Resource* destination, UINT64 destinationOffset,
                                            ID3D12Resource* source, UINT64 sourceOffset, UINT64 byteCount) override {
        real->CopyBufferRegion(destination, destinationOffset, source, sourceOffset, byteCount);
    }
    // `x`, `y` and `z` place the copy within the destination, while `sourceBox` limits what is
    // read. A null box means the whole source subresource and is passed on as null.
    void STDMETHODCALLTYPE CopyTextureRegion(const D3D12_TEXTURE_COPY_LOCATION* destination, UINT x, UINT y, UINT z,
                                             const D3D12_TEXTURE_COPY_LOCATION* source,
                                             const D3D12_BOX* sourceBox) override {
        real->CopyTextureRegion(destination, x, y, z, source, sourceBox);
    }
    void STDMETHODCALLTYPE CopyResource(ID3D12Resource* destination, ID3D12Resource* source) override {
        real->CopyResource(destination, source);
    }
    // `flags` gives the direction, so `buffer` can be either the source or the destination of the
    // copy.
    void STDMETHODCALLTYPE CopyTiles(ID3D12Resource* tiled, const D3D12_TILED_RESOURCE_COORDINATE* start,
                                     const D3D12_TILE_REGION_SIZE* size, ID3D12Resource* buffer, UINT64 bufferOffset,
                                     D3D12_TILE_COPY_FLAGS flags) override {
        real->CopyTiles(tiled, start, size, buffer, bufferOffset, flags);
    }
    void STDMETHODCALLTYPE ResolveSubresource(ID3D12Resource* destination, UINT destinationSubresource,
                                              ID3D12Resource* source, UINT sourceSubresource,
                                              DXGI_FORMAT format) override {
        real->ResolveSubresource(destination, destinationSubresource, source, sourceSubresource, format);
    }
    void STDMETHODCALLTYPE IASetPrimitiveTopology(D3D12_PRIMITIVE_TOPOLOGY topology) override {
        real->IASetPrimitiveTopology(topology);
    }
    // `count` is the length of the array, which is read during the call and need not outlive it.
    void STDMETHODCALLTYPE RSSetViewports(UINT count, const D3D12_VIEWPORT* viewports) override {
        real->RSSetViewports(count, viewports);
    }
    void STDMETHODCALLTYPE RSSetScissorRects(UINT count, const D3D12_RECT* rects) override {
        real->RSSetScissorRects(count, rects);
    }
    // The array parameter is really a pointer, so null can arrive and is passed on; D3D12 takes it
    // as a factor of 1 in all four channels.
    void STDMETHODCALLTYPE OMSetBlendFactor(const FLOAT factor[4]) override { real->OMSetBlendFactor(factor); }
    void STDMETHODCALLTYPE OMSetStencilRef(UINT reference) override { real->OMSetStencilRef(reference); }
    void STDMETHODCALLTYPE SetPipelineState(ID3D12PipelineState* pipelineState) override {
        real->SetPipelineState(pipelineState);
    }
    // The barriers go on as one batch in the caller's order. Splitting or reordering them in an
    // override could change the state a later barrier expects.
    void STDMETHODCALLTYPE ResourceBarrier(UINT count, const D3D12_RESOURCE_BARRIER* barriers) override {
        real->ResourceBarrier(count, barriers);
    }
    void STDMETHODCALLTYPE ExecuteBundle(ID3D12GraphicsCommandList* bundle) override { real->ExecuteBundle(bundle); }
    // The call replaces the heaps set before it and does not add to them, so the heaps needed
    // together must come in one array.
    void STDMETHODCALLTYPE SetDescriptorHeaps(UINT count, ID3D12DescriptorHeap* const* heaps) override {
        real->SetDescriptorHeaps(count, heaps);
    }
    // Compute and graphics have separate root signatures and arguments. The paired methods have
    // the same parameters, so forwarding to the wrong one would compile and bind the wrong side.
    void STDMETHODCALLTYPE SetComputeRootSignature(ID3D12RootSignature* rootSignature) override {
        real->SetComputeRootSignature(rootSignature);
    }
    void STDMETHODCALLTYPE SetGraphicsRootSignature(ID3D12RootSignature* rootSignature) override {
        real->SetGraphicsRootSignature(rootSignature);
    }
    void STDMETHODCALLTYPE SetComputeRootDescriptorTable(UINT parameter, D3D12_GPU_DESCRIPTOR_HANDLE base) override {
        real->SetComputeRootDescriptorTable(parameter, base);
    }
    // `base` points into a heap given to SetDescriptorHeaps, which therefore has to be called
    // first.
    void STDMETHODCALLTYPE SetGraphicsRootDescriptorTable(UINT parameter, D3D12_GPU_DESCRIPTOR_HANDLE base) override {
        real->SetGraphicsRootDescriptorTable(parameter, base);
    }
    void STDMETHODCALLTYPE SetComputeRoot32BitConstant(UINT parameter, UINT value, UINT offset) override {
        real->SetComputeRoot32BitConstant(parameter, value, offset);
    }
    // `offset` counts 32-bit values, not bytes: offset 4 starts at byte 16. `value` carries raw
    // bits, so a float has to be passed by its bit pattern.
    void STDMETHODCALLTYPE SetGraphicsRoot32BitConstant(UINT parameter, UINT value, UINT offset) override {
        real->SetGraphicsRoot32BitConstant(parameter, value, offset);
    }
    void STDMETHODCALLTYPE SetComputeRoot32BitConstants(UINT parameter, UINT count, const void* values,
                                                        UINT offset) override {
        real->SetComputeRoot32BitConstants(parameter, count, values, offset);
    }
    // `values` must hold `count` 32-bit values: a 4x4 float matrix is a count of 16, or 64 bytes.
    void STDMETHODCALLTYPE SetGraphicsRoot32BitConstants(UINT parameter, UINT count, const void* values,
                                                         UINT offset) override {
        real->SetGraphicsRoot32BitConstants(parameter, count, values, offset);
    }
    void STDMETHODCALLTYPE SetComputeRootConstantBufferView(UINT parameter, D3D12_GPU_VIRTUAL_ADDRESS at) override {
        real->SetComputeRootConstantBufferView(parameter, at);
    }
    // Root views take a GPU address directly, so no descriptor is involved. D3D12 gets no size
    // with it, and the resource must stay alive until the GPU has finished.
    void STDMETHODCALLTYPE SetGraphicsRootConstantBufferView(UINT parameter, D3D12_GPU_VIRTUAL_ADDRESS at) override {
        real->SetGraphicsRootConstantBufferView(parameter, at);
    }
    void STDMETHODCALLTYPE SetComputeRootShaderResourceView(UINT parameter, D3D12_GPU_VIRTUAL_ADDRESS at) override {
        real->SetComputeRootShaderResourceView(parameter, at);
    }
    void STDMETHODCALLTYPE SetGraphicsRootShaderResourceView(UINT parameter, D3D12_GPU_VIRTUAL_ADDRESS at) override {
        real->SetGraphicsRootShaderResourceView(parameter, at);
    }
    void STDMETHODCALLTYPE SetComputeRootUnorderedAccessView(UINT parameter, D3D12_GPU_VIRTUAL_ADDRESS at) override {
        real->SetComputeRootUnorderedAccessView(parameter, at);
    }
    void STDMETHODCALLTYPE SetGraphicsRootUnorderedAccessView(UINT parameter, D3D12_GPU_VIRTUAL_ADDRESS at) override {
        real->SetGraphicsRootUnorderedAccessView(parameter, at);
    }
    void STDMETHODCALLTYPE IASetIndexBuffer(const D3D12_INDEX_BUFFER_VIEW* view) override {
        real->IASetIndexBuffer(view);
    }
    // Slots from `startSlot` on are set: a start of 1 with a count of 2 sets slots 1 and 2 and
    // leaves slot 0 as it was.
    void STDMETHODCALLTYPE IASetVertexBuffers(UINT startSlot, UINT count,
                                              const D3D12_VERTEX_BUFFER_VIEW* views) override {
        real->IASetVertexBuffers(startSlot, count, views);
    }
    void STDMETHODCALLTYPE SOSetTargets(UINT startSlot, UINT count,
                                        const D3D12_STREAM_OUTPUT_BUFFER_VIEW* views) override {
        real->SOSetTargets(startSlot, count, views);
    }
    // If `singleHandleToRange` is true, `renderTargets` points to one handle and the others follow
    // it in the heap; if false, it points to `count` handles. An override that reads the array
    // must check this first: with a count of 3 and true, only one handle may be read.
    // `depthStencil` may be null.
    void STDMETHODCALLTYPE OMSetRenderTargets(UINT count, const D3D12_CPU_DESCRIPTOR_HANDLE* renderTargets,
                                              BOOL singleHandleToRange,
                                              const D3D12_CPU_DESCRIPTOR_HANDLE* depthStencil) override {
        real->OMSetRenderTargets(count, renderTargets, singleHandleToRange, depthStencil);
    }
    // `flags` selects depth, stencil or both. With a `rectCount` of 0 the whole view is cleared.
    void STDMETHODCALLTYPE ClearDepthStencilView(D3D12_CPU_DESCRIPTOR_HANDLE view, D3D12_CLEAR_FLAGS flags,
                                                 FLOAT depth, UINT8 stencil, UINT rectCount,
                                                 const D3D12_RECT* rects) override {
        real->ClearDepthStencilView(view, flags, depth, stencil, rectCount, rects);
    }
    void STDMETHODCALLTYPE ClearRenderTargetView(D3D12_CPU_DESCRIPTOR_HANDLE view, const FLOAT colour[4],
                                                 UINT rectCount, const D3D12_RECT* rects) override {
        real->ClearRenderTargetView(view, colour, rectCount, rects);
    }
    // Both handles stand for the same view of `resource`, one through the GPU's heap and one
    // readable by the CPU, and D3D12 needs the two of them.
    void STDMETHODCALLTYPE ClearUnorderedAccessViewUint(D3D12_GPU_DESCRIPTOR_HANDLE gpuView,
                                                        D3D12_CPU_DESCRIPTOR_HANDLE cpuView, ID3D12Resource* resource,
                                                        const UINT values[4], UINT rectCount,
                                                        const D3D12_RECT* rects) override {
        real->ClearUnorderedAccessViewUint(gpuView, cpuView, resource, values, rectCount, rects);
    }
    void STDMETHODCALLTYPE ClearUnorderedAccessViewFloat(D3D12_GPU_DESCRIPTOR_HANDLE gpuView,
                                                         D3D12_CPU_DESCRIPTOR_HANDLE cpuView,
                                                         ID3D12Resource* resource, const FLOAT values[4],
                                                         UINT rectCount, const D3D12_RECT* rects) override {
        real->ClearUnorderedAccessViewFloat(gpuView, cpuView, resource, values, rectCount, rects);
    }
    void STDMETHODCALLTYPE DiscardResource(ID3D12Resource* resource, const D3D12_DISCARD_REGION* region) override {
        real->DiscardResource(resource, region);
    }
    void STDMETHODCALLTYPE BeginQuery(ID3D12QueryHeap* heap, D3D12_QUERY_TYPE type, UINT index) override {
        real->BeginQuery(heap, type, index);
    }
    // Timestamps use EndQuery alone, without a BeginQuery, so an override that pairs the two calls
    // must allow for that.
    void STDMETHODCALLTYPE EndQuery(ID3D12QueryHeap* heap, D3D12_QUERY_TYPE type, UINT index) override {
        real->EndQuery(heap, type, index);
    }
    void STDMETHODCALLTYPE ResolveQueryData(ID3D12QueryHeap* heap, D3D12_QUERY_TYPE type, UINT first, UINT count,
                                            ID3D12Resource* destination, UINT64 destinationOffset) override {
        real->ResolveQueryData(heap, type, first, count, destination, destinationOffset);
    }
    // A null `buffer` turns predication off, so null is a meaningful argument here.
    void STDMETHODCALLTYPE SetPredication(ID3D12Resource* buffer, UINT64 offset,
                                          D3D12_PREDICATION_OP operation) override {
        real->SetPredication(buffer, offset, operation);
    }
    void STDMETHODCALLTYPE SetMarker(UINT metadata, const void* data, UINT size) override {
        real->SetMarker(metadata, data, size);
    }
    // Events nest, and each one needs a matching EndEvent. An override that drops one of the two
    // would unbalance the real list.
    void STDMETHODCALLTYPE BeginEvent(UINT metadata, const void* data, UINT size) override {
        real->BeginEvent(metadata, data, size);
    }
    void STDMETHODCALLTYPE EndEvent() override { real->EndEvent(); }
    // With a null `countBuffer`, `maxCount` commands run. Otherwise the smaller of the two counts
    // holds: a maximum of 10 with 4 in the buffer runs 4.
    void STDMETHODCALLTYPE ExecuteIndirect(ID3D12CommandSignature* signature, UINT maxCount, ID3D12Resource* arguments,
                                           UINT64 argumentOffset, ID3D12Resource* countBuffer,
                                           UINT64 countOffset) override {
        real->ExecuteIndirect(signature, maxCount, arguments, argumentOffset, countBuffer, countOffset);
    }
};
