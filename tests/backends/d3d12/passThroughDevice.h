#pragma once
// A device that passes every call on to a real one: the base of the tests'
// stand-in devices, which override only the calls they change. The objects it
// makes are the real device's own.
#include "passThroughObject.h"

// Covers ID3D12Device itself and no later version. A caller that asks for a newer device interface
// gets the real device's, and calls through it do not reach a derived class.
struct PassThroughDevice : PassThroughObject<ID3D12Device> {
    using PassThroughObject::PassThroughObject;
    // Defined in the .cpp, which gives the virtual table a single home, as for the pass-through
    // list.
    ~PassThroughDevice() override;

    // IUnknown and ID3D12Object: this object answers for the device's own
    // interfaces, the real device for any other.
    bool answersFor(REFIID riid) const override;

    HRESULT STDMETHODCALLTYPE SetName(LPCWSTR name) override { return real->SetName(name); }

    UINT STDMETHODCALLTYPE GetNodeCount() override { return real->GetNodeCount(); }
    // A derived device that wants to watch a queue can call this first and then put its own object
    // in `out`, minding the reference the caller is to own.
    HRESULT STDMETHODCALLTYPE CreateCommandQueue(const D3D12_COMMAND_QUEUE_DESC* desc, REFIID riid,
                                                 void** out) override {
        return real->CreateCommandQueue(desc, riid, out);
    }
    HRESULT STDMETHODCALLTYPE CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE type, REFIID riid, void** out) override {
        return real->CreateCommandAllocator(type, riid, out);
    }
    // `desc` holds pointers to shader code and input layouts, which must stay valid until the call
    // returns.
    HRESULT STDMETHODCALLTYPE CreateGraphicsPipelineState(const D3D12_GRAPHICS_PIPELINE_STATE_DESC* desc, REFIID riid,
                                                          void** out) override {
        return real->CreateGraphicsPipelineState(desc, riid, out);
    }
    HRESULT STDMETHODCALLTYPE CreateComputePipelineState(const D3D12_COMPUTE_PIPELINE_STATE_DESC* desc, REFIID riid,
                                                         void** out) override {
        return real->CreateComputePipelineState(desc, riid, out);
    }
    // The new list starts out open, so it must be closed before its first Reset. `type` has to
    // match the type `allocator` was made with, and `initial` may be null.
    HRESULT STDMETHODCALLTYPE CreateCommandList(UINT nodeMask, D3D12_COMMAND_LIST_TYPE type,
                                                ID3D12CommandAllocator* allocator, ID3D12PipelineState* initial,
                                                REFIID riid, void** out) override {
        return real->CreateCommandList(nodeMask, type, allocator, initial, riid, out);
    }
    // `data` is read as well as written for many features: the caller fills in the question and
    // the device the answer. `size` must be that of the structure belonging to `feature`.
    HRESULT STDMETHODCALLTYPE CheckFeatureSupport(D3D12_FEATURE feature, void* data, UINT size) override {
        return real->CheckFeatureSupport(feature, data, size);
    }
    HRESULT STDMETHODCALLTYPE CreateDescriptorHeap(const D3D12_DESCRIPTOR_HEAP_DESC* desc, REFIID riid,
                                                   void** out) override {
        return real->CreateDescriptorHeap(desc, riid, out);
    }
    // Callers step through a heap with this value: at an increment of 32, the third descriptor
    // lies 64 past the start. It must remain the real device's, since the handles worked out from
    // it go back to the real heaps.
    UINT STDMETHODCALLTYPE GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE type) override {
        return real->GetDescriptorHandleIncrementSize(type);
    }
    HRESULT STDMETHODCALLTYPE CreateRootSignature(UINT nodeMask, const void* blob, SIZE_T size, REFIID riid,
                                                  void** out) override {
        return real->CreateRootSignature(nodeMask, blob, size, riid, out);
    }
    // The view methods write a descriptor at `at` and return nothing, so a failure cannot be seen
    // from the call itself.
    void STDMETHODCALLTYPE CreateConstantBufferView(const D3D12_CONSTANT_BUFFER_VIEW_DESC* desc,
                                                    D3D12_CPU_DESCRIPTOR_HANDLE at) override {
        real->CreateConstantBufferView(desc, at);
    }
    // A null `resource` with a `desc` writes a null descriptor, and a null `desc` asks for the
    // resource's default view. An override must not treat either as an error.
    void STDMETHODCALLTYPE CreateShaderResourceView(ID3D12Resource* resource, const D3D12_SHADER_RESOURCE_VIEW_DESC* desc,
                                                    D3D12_CPU_DESCRIPTOR_HANDLE at) override {
        real->CreateShaderResourceView(resource, desc, at);
    }
    // `counter` is null unless the view has a hidden counter. It has the same type as `resource`,
    // so the order of the two matters.
    void STDMETHODCALLTYPE CreateUnorderedAccessView(ID3D12Resource* resource, ID3D12Resource* counter,
                                                     const D3D12_UNORDERED_ACCESS_VIEW_DESC* desc,
                                                     D3D12_CPU_DESCRIPTOR_HANDLE at) override {
        real->CreateUnorderedAccessView(resource, counter, desc, at);
    }
    void STDMETHODCALLTYPE CreateRenderTargetView(ID3D12Resource* resource, const D3D12_RENDER_TARGET_VIEW_DESC* desc,
                                                  D3D12_CPU_DESCRIPTOR_HANDLE at) override {
        real->CreateRenderTargetView(resource, desc, at);
    }
    void STDMETHODCALLTYPE CreateDepthStencilView(ID3D12Resource* resource, const D3D12_DEPTH_STENCIL_VIEW_DESC* desc,
                                                  D3D12_CPU_DESCRIPTOR_HANDLE at) override {
        real->CreateDepthStencilView(resource, desc, at);
    }
    void STDMETHODCALLTYPE CreateSampler(const D3D12_SAMPLER_DESC* desc, D3D12_CPU_DESCRIPTOR_HANDLE at) override {
        real->CreateSampler(desc, at);
    }
    // The ranges on the two sides may be cut differently, but must hold the same total: one
    // destination range of 4 can be filled from four source ranges of 1. A null size array means
    // that each range holds one descriptor.
    void STDMETHODCALLTYPE CopyDescriptors(UINT destCount, const D3D12_CPU_DESCRIPTOR_HANDLE* destStarts,
                                           const UINT* destSizes, UINT sourceCount,
                                           const D3D12_CPU_DESCRIPTOR_HANDLE* sourceStarts, const UINT* sourceSizes,
                                           D3D12_DESCRIPTOR_HEAP_TYPE type) override {
        real->CopyDescriptors(destCount, destStarts, destSizes, sourceCount, sourceStarts, sourceSizes, type);
    }
    // The destination comes first. Both handles have one type, so the compiler would not notice a
    // swap.
    void STDMETHODCALLTYPE CopyDescriptorsSimple(UINT count, D3D12_CPU_DESCRIPTOR_HANDLE dest,
                                                 D3D12_CPU_DESCRIPTOR_HANDLE source,
                                                 D3D12_DESCRIPTOR_HEAP_TYPE type) override {
        real->CopyDescriptorsSimple(count, dest, source, type);
    }
    // Under mingw-w64 the methods that return a structure take its address.
    D3D12_RESOURCE_ALLOCATION_INFO* STDMETHODCALLTYPE GetResourceAllocationInfo(
        D3D12_RESOURCE_ALLOCATION_INFO* result, UINT visibleMask, UINT count,
        const D3D12_RESOURCE_DESC* descs) override {
        // The real device fills `result` and returns that same address, so the caller gets its own
        // structure back.
        return real->GetResourceAllocationInfo(result, visibleMask, count, descs);
    }
    D3D12_HEAP_PROPERTIES* STDMETHODCALLTYPE GetCustomHeapProperties(D3D12_HEAP_PROPERTIES* result, UINT nodeMask,
                                                                     D3D12_HEAP_TYPE type) override {
        return real->GetCustomHeapProperties(result, nodeMask, type);
    }
    // `clear` is for render targets and depth buffers and must be null for a buffer. `state` is
    // where the caller's first barrier has to start from.
    HRESULT STDMETHODCALLTYPE CreateCommittedResource(const D3D12_HEAP_PROPERTIES* heap, D3D12_HEAP_FLAGS heapFlags,
                                                      const D3D12_RESOURCE_DESC* desc, D3D12_RESOURCE_STATES state,
                                                      const D3D12_CLEAR_VALUE* clear, REFIID riid,
                                                      void** out) override {
        return real->CreateCommittedResource(heap, heapFlags, desc, state, clear, riid, out);
    }
    HRESULT STDMETHODCALLTYPE CreateHeap(const D3D12_HEAP_DESC* desc, REFIID riid, void** out) override {
        return real->CreateHeap(desc, riid, out);
    }
    // `offset` is in bytes from the start of `heap` and must meet the resource's alignment.
    // GetResourceAllocationInfo tells the size and alignment to plan with.
    HRESULT STDMETHODCALLTYPE CreatePlacedResource(ID3D12Heap* heap, UINT64 offset, const D3D12_RESOURCE_DESC* desc,
                                                   D3D12_RESOURCE_STATES state, const D3D12_CLEAR_VALUE* clear,
                                                   REFIID riid, void** out) override {
        return real->CreatePlacedResource(heap, offset, desc, state, clear, riid, out);
    }
    // The resource has no memory behind it until tiles are mapped to it with UpdateTileMappings on
    // a queue.
    HRESULT STDMETHODCALLTYPE CreateReservedResource(const D3D12_RESOURCE_DESC* desc, D3D12_RESOURCE_STATES state,
                                                     const D3D12_CLEAR_VALUE* clear, REFIID riid,
                                                     void** out) override {
        return real->CreateReservedResource(desc, state, clear, riid, out);
    }
    // The caller owns the resulting handle and has to close it; releasing `object` does not do
    // that.
    HRESULT STDMETHODCALLTYPE CreateSharedHandle(ID3D12DeviceChild* object, const SECURITY_ATTRIBUTES* attributes,
                                                 DWORD access, LPCWSTR name, HANDLE* handle) override {
        return real->CreateSharedHandle(object, attributes, access, name, handle);
    }
    HRESULT STDMETHODCALLTYPE OpenSharedHandle(HANDLE handle, REFIID riid, void** out) override {
        return real->OpenSharedHandle(handle, riid, out);
    }
    HRESULT STDMETHODCALLTYPE OpenSharedHandleByName(LPCWSTR name, DWORD access, HANDLE* handle) override {
        return real->OpenSharedHandleByName(name, access, handle);
    }
    HRESULT STDMETHODCALLTYPE MakeResident(UINT count, ID3D12Pageable* const* objects) override {
        return real->MakeResident(count, objects);
    }
    HRESULT STDMETHODCALLTYPE Evict(UINT count, ID3D12Pageable* const* objects) override {
        return real->Evict(count, objects);
    }
    // The fence begins at `initial`, so a wait for that value or a lower one is over at once.
    HRESULT STDMETHODCALLTYPE CreateFence(UINT64 initial, D3D12_FENCE_FLAGS flags, REFIID riid, void** out) override {
        return real->CreateFence(initial, flags, riid, out);
    }
    // Gives S_OK while the device works. An override can report a removal here without the real
    // device being lost.
    HRESULT STDMETHODCALLTYPE GetDeviceRemovedReason() override { return real->GetDeviceRemovedReason(); }
    // The four output pointers are optional, and null ones are passed on, so an override must
    // check them before reading results. With a `count` of 3, `layouts`, `rows` and `rowSizes`
    // need room for 3 entries, while `totalBytes` is a single value.
    void STDMETHODCALLTYPE GetCopyableFootprints(const D3D12_RESOURCE_DESC* desc, UINT first, UINT count,
                                                 UINT64 baseOffset, D3D12_PLACED_SUBRESOURCE_FOOTPRINT* layouts,
                                                 UINT* rows, UINT64* rowSizes, UINT64* totalBytes) override {
        real->GetCopyableFootprints(desc, first, count, baseOffset, layouts, rows, rowSizes, totalBytes);
    }
    HRESULT STDMETHODCALLTYPE CreateQueryHeap(const D3D12_QUERY_HEAP_DESC* desc, REFIID riid, void** out) override {
        return real->CreateQueryHeap(desc, riid, out);
    }
    HRESULT STDMETHODCALLTYPE SetStablePowerState(BOOL enable) override { return real->SetStablePowerState(enable); }
    // `rootSignature` is needed only if the indirect commands change root arguments, and is null
    // otherwise.
    HRESULT STDMETHODCALLTYPE CreateCommandSignature(const D3D12_COMMAND_SIGNATURE_DESC* desc,
                                                     ID3D12RootSignature* rootSignature, REFIID riid,
                                                     void** out) override {
        return real->CreateCommandSignature(desc, rootSignature, riid, out);
    }
    // `tilingCount` works both ways: it brings in the room in `tilings` and takes back the number
    // of entries written.
    void STDMETHODCALLTYPE GetResourceTiling(ID3D12Resource* resource, UINT* tileCount, D3D12_PACKED_MIP_INFO* packed,
                                             D3D12_TILE_SHAPE* shape, UINT* tilingCount, UINT firstTiling,
                                             D3D12_SUBRESOURCE_TILING* tilings) override {
        real->GetResourceTiling(resource, tileCount, packed, shape, tilingCount, firstTiling, tilings);
    }
    LUID* STDMETHODCALLTYPE GetAdapterLuid(LUID* result) override { return real->GetAdapterLuid(result); }
};
