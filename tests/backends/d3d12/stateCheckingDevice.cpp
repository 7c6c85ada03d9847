// The checker's wrapping: a program linked with -Wl,--wrap=D3D12CreateDevice
// gets, from every D3D12CreateDevice, a device that passes each call on to the
// real one and tells the checker (stateChecker.h) what it makes; the lists and
// queues it makes are wrapped alike. A queue hands the real lists under the
// wrapped ones to the real queue, which takes its own structures from them.
#include <utility>

#include "passThroughCommandList.h"
#include "passThroughCommandQueue.h"
#include "passThroughDevice.h"
#include "stateChecker.h"

namespace {

// {0f4a7d2c-93b1-4e65-8a0c-5d2e71b9c346}: asked of a list, answers with the
// checking list itself (a list of Wine's own answers no).
const GUID CHECKING_LIST_GUID = {0x0f4a7d2c, 0x93b1, 0x4e65, {0x8a, 0x0c, 0x5d, 0x2e, 0x71, 0xb9, 0xc3, 0x46}};

// Commands that touch resource states or bindings are first noted in the recording, then passed to
// the real list with the same arguments. Nothing is judged here: the notes stay with the list
// until a CheckingCommandQueue executes it and hands them to the checker.
struct CheckingCommandList final : PassThroughCommandList {
    ListRecording recording;

    CheckingCommandList(ComRef<ID3D12GraphicsCommandList> list, D3D12_COMMAND_LIST_TYPE type)
        : PassThroughCommandList(std::move(list)) {
        // Direct3D 12 makes a list already open for recording, so its notes begin with the wrapper
        // and do not wait for a first Reset.
        startRecording(recording, type);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        // The private GUID has to be caught before the base sees it. The pointer stored is a
        // CheckingCommandList*, the very type checkingListOf casts the void* back to; a base class
        // pointer here would make that cast wrong.
        if (riid != CHECKING_LIST_GUID) return PassThroughCommandList::QueryInterface(riid, out);
        *out = this;
        // As COM asks of QueryInterface, the answer carries a reference; checkingListOf gives it
        // back.
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reset(ID3D12CommandAllocator* allocator, ID3D12PipelineState* initial) override {
        // Reset is not told the list's type, so it comes from the recording itself. The notes of
        // the previous recording must go, or the next execution would count its commands again.
        startRecording(recording, recording.type);
        return real->Reset(allocator, initial);
    }
    void STDMETHODCALLTYPE ClearState(ID3D12PipelineState* pipelineState) override {
        // ClearState drops what is bound, but barriers and copies recorded earlier still run, so
        // the recording is not started afresh as in Reset.
        clearBindings(recording);
        real->ClearState(pipelineState);
    }
    void STDMETHODCALLTYPE ResourceBarrier(UINT count, const D3D12_RESOURCE_BARRIER* barriers) override {
        recordBarriers(recording, count, barriers);
        real->ResourceBarrier(count, barriers);
    }
    void STDMETHODCALLTYPE CopyBufferRegion(ID3D12Resource* destination, UINT64 destinationOffset,
                                            ID3D12Resource* source, UINT64 sourceOffset, UINT64 byteCount) override {
        // A buffer has the single subresource 0 and one state for all its bytes, so the offsets
        // and the byte count do not matter to the checker.
        recordCopy(recording, destination, 0, source, 0);
        real->CopyBufferRegion(destination, destinationOffset, source, sourceOffset, byteCount);
    }
    void STDMETHODCALLTYPE CopyTextureRegion(const D3D12_TEXTURE_COPY_LOCATION* destination, UINT x, UINT y, UINT z,
                                             const D3D12_TEXTURE_COPY_LOCATION* source,
                                             const D3D12_BOX* sourceBox) override {
        // States are held per subresource, so the box and the x, y, z position are left out.
        // Either side may be a buffer footprint, which is why both go through subresourceOf.
        recordCopy(recording, destination->pResource, subresourceOf(*destination), source->pResource,
                   subresourceOf(*source));
        real->CopyTextureRegion(destination, x, y, z, source, sourceBox);
    }
    void STDMETHODCALLTYPE CopyResource(ID3D12Resource* destination, ID3D12Resource* source) override {
        // CopyResource touches every subresource of both resources, hence the all-subresources
        // value on each side instead of an index.
        recordCopy(recording, destination, D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES, source,
                   D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES);
        real->CopyResource(destination, source);
    }
    void STDMETHODCALLTYPE SetComputeRootSignature(ID3D12RootSignature* rootSignature) override {
        // The flag is true for compute and false for graphics, here and in recordTable: a list
        // holds a separate root signature and separate tables for each, and setting one leaves the
        // other alone.
        recordRootSignature(recording, true, rootSignature);
        real->SetComputeRootSignature(rootSignature);
    }
    void STDMETHODCALLTYPE SetGraphicsRootSignature(ID3D12RootSignature* rootSignature) override {
        recordRootSignature(recording, false, rootSignature);
        real->SetGraphicsRootSignature(rootSignature);
    }
    void STDMETHODCALLTYPE SetComputeRootDescriptorTable(UINT parameter, D3D12_GPU_DESCRIPTOR_HANDLE base) override {
        // A table is given as a bare GPU handle; what lies behind it has to be found from the
        // heaps and views that CheckingDevice reported.
        recordTable(recording, true, parameter, base);
        real->SetComputeRootDescriptorTable(parameter, base);
    }
    void STDMETHODCALLTYPE SetGraphicsRootDescriptorTable(UINT parameter, D3D12_GPU_DESCRIPTOR_HANDLE base) override {
        recordTable(recording, false, parameter, base);
        real->SetGraphicsRootDescriptorTable(parameter, base);
    }
    void STDMETHODCALLTYPE OMSetRenderTargets(UINT count, const D3D12_CPU_DESCRIPTOR_HANDLE* renderTargets,
                                              BOOL singleHandleToRange,
                                              const D3D12_CPU_DESCRIPTOR_HANDLE* depthStencil) override {
        // singleHandleToRange must go along, since it changes how the array is read: with count 3
        // and TRUE, renderTargets points to one handle that starts a run of three, and reading
        // renderTargets[1] would go past it.
        recordTargets(recording, count, renderTargets, singleHandleToRange, depthStencil);
        real->OMSetRenderTargets(count, renderTargets, singleHandleToRange, depthStencil);
    }
    void STDMETHODCALLTYPE ClearDepthStencilView(D3D12_CPU_DESCRIPTOR_HANDLE view, D3D12_CLEAR_FLAGS flags,
                                                 FLOAT depth, UINT8 stencil, UINT rectCount,
                                                 const D3D12_RECT* rects) override {
        // A clear names its view directly, whether or not it is bound as a target, so the view is
        // passed together with the state that Direct3D 12 demands for the clear.
        recordClear(recording, view, D3D12_RESOURCE_STATE_DEPTH_WRITE);
        real->ClearDepthStencilView(view, flags, depth, stencil, rectCount, rects);
    }
    void STDMETHODCALLTYPE ClearRenderTargetView(D3D12_CPU_DESCRIPTOR_HANDLE view, const FLOAT colour[4],
                                                 UINT rectCount, const D3D12_RECT* rects) override {
        recordClear(recording, view, D3D12_RESOURCE_STATE_RENDER_TARGET);
        real->ClearRenderTargetView(view, colour, rectCount, rects);
    }
    void STDMETHODCALLTYPE DrawInstanced(UINT vertexCount, UINT instanceCount, UINT startVertex,
                                         UINT startInstance) override {
        // The counts do not matter, but the moment does: a draw uses what is bound when it is
        // recorded, so it has to be noted in order with the binding calls around it.
        recordDraw(recording);
        real->DrawInstanced(vertexCount, instanceCount, startVertex, startInstance);
    }
    void STDMETHODCALLTYPE DrawIndexedInstanced(UINT indexCount, UINT instanceCount, UINT startIndex, INT baseVertex,
                                                UINT startInstance) override {
        recordDraw(recording);
        real->DrawIndexedInstanced(indexCount, instanceCount, startIndex, baseVertex, startInstance);
    }
    void STDMETHODCALLTYPE Dispatch(UINT x, UINT y, UINT z) override {
        // The compute counterpart of recordDraw: a dispatch works with the compute root signature
        // and tables, not with the graphics ones or the render targets.
        recordDispatch(recording);
        real->Dispatch(x, y, z);
    }

    // A placed footprint lies in a buffer, whose one subresource is 0.
    static u32 subresourceOf(const D3D12_TEXTURE_COPY_LOCATION& location) {
        // SubresourceIndex shares a union with the footprint, so the type has to be tested first:
        // a footprint at offset 512 would otherwise read as subresource 512.
        return location.Type == D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX ? location.SubresourceIndex : 0;
    }
};

// The checking list under a list, or null for a list of another maker.
CheckingCommandList* checkingListOf(ID3D12CommandList* list) {
    void* found = nullptr;
    // A list that does not know the GUID fails the query and counts as foreign, so the caller has
    // to be ready for null.
    if (!list || FAILED(list->QueryInterface(CHECKING_LIST_GUID, &found))) return nullptr;
    CheckingCommandList* checking = static_cast<CheckingCommandList*>(found);
    checking->Release(); // the caller's own reference keeps it
    return checking;
}

// Unwraps the lists for the real queue and gathers their recordings for the checker. The type is
// kept from creation because the checker is told which kind of queue runs the recordings.
struct CheckingCommandQueue final : PassThroughCommandQueue {
    D3D12_COMMAND_LIST_TYPE type;

    CheckingCommandQueue(ComRef<ID3D12CommandQueue> queue, D3D12_COMMAND_LIST_TYPE type)
        : PassThroughCommandQueue(std::move(queue)), type(type) {}

    void STDMETHODCALLTYPE ExecuteCommandLists(UINT count, ID3D12CommandList* const* lists) override {
        // realLists keeps one entry per list given, while recordings holds just those of checking
        // lists, in the order of submission. For a checking list A, a foreign B and a checking C,
        // that makes three real lists and the recordings of A and C.
        std::vector<ID3D12CommandList*> realLists(count);
        std::vector<const ListRecording*> recordings;
        for (UINT i = 0; i < count; ++i) {
            CheckingCommandList* checking = checkingListOf(lists[i]);
            realLists[i] = checking ? checking->real.Get() : lists[i];
            if (checking) recordings.push_back(&checking->recording);
        }
        // The recordings are borrowed from the caller's lists, which stay alive during this call.
        // One call covers the whole batch, so the checker sees its lists together and in order.
        executeRecordings(type, recordings.data(), u32(recordings.size()));
        real->ExecuteCommandLists(count, realLists.data());
    }
};

// Hands the caller the interface it asked for on a new wrapper, whose own
// reference then goes.
template <typename Wrapper>
HRESULT handOver(Wrapper* wrapper, REFIID riid, void** out) {
    // The query comes before the Release: on success the caller's new reference keeps the wrapper
    // alive, and on failure the Release drops the last one, so the wrapper goes and the caller
    // gets the query's error.
    const HRESULT result = wrapper->QueryInterface(riid, out);
    wrapper->Release();
    return result;
}

// Wraps queues and lists, but hands out resources, heaps and root signatures as the real device
// made them, reporting them to the checker by pointer. Views are reported by the CPU handle they
// are written at, which is how a handle used later in a list leads back to a resource.
struct CheckingDevice final : PassThroughDevice {
    using PassThroughDevice::PassThroughDevice;

    HRESULT STDMETHODCALLTYPE CreateCommandQueue(const D3D12_COMMAND_QUEUE_DESC* desc, REFIID riid,
                                                 void** out) override {
        ComRef<ID3D12CommandQueue> queue;
        // The real queue is asked for as ID3D12CommandQueue whatever riid says, since that is what
        // the wrapper holds; riid is answered afterwards, from the wrapper.
        const HRESULT result = real->CreateCommandQueue(desc, IID_PPV_ARGS(&queue));
        if (FAILED(result) || !out) return result;
        CheckingCommandQueue* wrapper = new CheckingCommandQueue(queue, desc->Type);
        // The queue's own interface, asked of the wrapper, is the real queue's
        // (passThroughCommandQueue.h): the one who makes it gets the wrapper.
        if (riid == __uuidof(ID3D12CommandQueue)) {
            *out = static_cast<ID3D12CommandQueue*>(wrapper);
            // The wrapper's starting reference becomes the caller's, so there is no Release here
            // as there is in handOver.
            return result;
        }
        return handOver(wrapper, riid, out);
    }
    HRESULT STDMETHODCALLTYPE CreateCommandList(UINT nodeMask, D3D12_COMMAND_LIST_TYPE type,
                                                ID3D12CommandAllocator* allocator, ID3D12PipelineState* initial,
                                                REFIID riid, void** out) override {
        ComRef<ID3D12GraphicsCommandList> list;
        // As with queues, the real list is fetched under the interface the wrapper needs, and riid
        // is left to handOver.
        const HRESULT result = real->CreateCommandList(nodeMask, type, allocator, initial, IID_PPV_ARGS(&list));
        if (FAILED(result) || !out) return result;
        return handOver(new CheckingCommandList(list, type), riid, out);
    }
    HRESULT STDMETHODCALLTYPE CreateCommittedResource(const D3D12_HEAP_PROPERTIES* heap, D3D12_HEAP_FLAGS heapFlags,
                                                      const D3D12_RESOURCE_DESC* desc, D3D12_RESOURCE_STATES state,
                                                      const D3D12_CLEAR_VALUE* clear, REFIID riid,
                                                      void** out) override {
        const HRESULT result = real->CreateCommittedResource(heap, heapFlags, desc, state, clear, riid, out);
        // The state asked for at creation is where the resource's tracking starts, so it is
        // reported before the caller can record any barrier for it.
        trackMade(result, out, state);
        return result;
    }
    HRESULT STDMETHODCALLTYPE CreatePlacedResource(ID3D12Heap* heap, UINT64 offset, const D3D12_RESOURCE_DESC* desc,
                                                   D3D12_RESOURCE_STATES state, const D3D12_CLEAR_VALUE* clear,
                                                   REFIID riid, void** out) override {
        const HRESULT result = real->CreatePlacedResource(heap, offset, desc, state, clear, riid, out);
        // Resources placed over the same heap memory are reported one by one, each with its own
        // starting state.
        trackMade(result, out, state);
        return result;
    }
    HRESULT STDMETHODCALLTYPE CreateReservedResource(const D3D12_RESOURCE_DESC* desc, D3D12_RESOURCE_STATES state,
                                                     const D3D12_CLEAR_VALUE* clear, REFIID riid,
                                                     void** out) override {
        const HRESULT result = real->CreateReservedResource(desc, state, clear, riid, out);
        trackMade(result, out, state);
        return result;
    }
    HRESULT STDMETHODCALLTYPE CreateDescriptorHeap(const D3D12_DESCRIPTOR_HEAP_DESC* desc, REFIID riid,
                                                   void** out) override {
        const HRESULT result = real->CreateDescriptorHeap(desc, riid, out);
        ComRef<ID3D12DescriptorHeap> heap;
        // The caller may have asked for any interface of the heap, so *out is taken as IUnknown,
        // which every COM interface starts with, and queried for the one needed. The extra
        // reference ends with the ComRef.
        if (SUCCEEDED(result) && out && *out &&
            SUCCEEDED(static_cast<IUnknown*>(*out)->QueryInterface(IID_PPV_ARGS(&heap)))) {
            // The step between descriptors depends on the device and the heap type, and without it
            // a handle cannot be turned into a slot: with a step of 32, a handle 96 bytes past the
            // start is slot 3.
            trackDescriptorHeap(heap.Get(), *desc, real->GetDescriptorHandleIncrementSize(desc->Type));
        }
        return result;
    }
    HRESULT STDMETHODCALLTYPE CreateRootSignature(UINT nodeMask, const void* blob, SIZE_T size, REFIID riid,
                                                  void** out) override {
        const HRESULT result = real->CreateRootSignature(nodeMask, blob, size, riid, out);
        ComRef<ID3D12RootSignature> rootSignature;
        if (SUCCEEDED(result) && out && *out &&
            SUCCEEDED(static_cast<IUnknown*>(*out)->QueryInterface(IID_PPV_ARGS(&rootSignature)))) {
            // A root signature object cannot be asked for its parameters, so the serialized blob
            // goes along. It belongs to the caller and is sure to be there just for this call.
            trackRootSignature(rootSignature.Get(), blob, size);
        }
        return result;
    }
    void STDMETHODCALLTYPE CreateConstantBufferView(const D3D12_CONSTANT_BUFFER_VIEW_DESC* desc,
                                                    D3D12_CPU_DESCRIPTOR_HANDLE at) override {
        real->CreateConstantBufferView(desc, at);
        // A constant buffer view is given a GPU address and no resource. The slot is still
        // reported, so that a view written there earlier is not taken for the present one.
        noteViewOfNoResource(at);
    }
    void STDMETHODCALLTYPE CreateShaderResourceView(ID3D12Resource* resource, const D3D12_SHADER_RESOURCE_VIEW_DESC* desc,
                                                    D3D12_CPU_DESCRIPTOR_HANDLE at) override {
        real->CreateShaderResourceView(resource, desc, at);
        // Both pointers may be null in Direct3D 12: no resource makes a null descriptor, and no
        // desc asks for the default view of the whole resource. They are passed on as they came.
        noteShaderResourceView(resource, desc, at);
    }
    void STDMETHODCALLTYPE CreateUnorderedAccessView(ID3D12Resource* resource, ID3D12Resource* counter,
                                                     const D3D12_UNORDERED_ACCESS_VIEW_DESC* desc,
                                                     D3D12_CPU_DESCRIPTOR_HANDLE at) override {
        real->CreateUnorderedAccessView(resource, counter, desc, at);
        noteUnorderedAccessView(resource, desc, at);
    }
    void STDMETHODCALLTYPE CreateRenderTargetView(ID3D12Resource* resource, const D3D12_RENDER_TARGET_VIEW_DESC* desc,
                                                  D3D12_CPU_DESCRIPTOR_HANDLE at) override {
        real->CreateRenderTargetView(resource, desc, at);
        // Clears and OMSetRenderTargets name a target by CPU handle alone, so this note is what
        // ties that handle to a resource and its subresources.
        noteRenderTargetView(resource, desc, at);
    }
    void STDMETHODCALLTYPE CreateDepthStencilView(ID3D12Resource* resource, const D3D12_DEPTH_STENCIL_VIEW_DESC* desc,
                                                  D3D12_CPU_DESCRIPTOR_HANDLE at) override {
        real->CreateDepthStencilView(resource, desc, at);
        noteDepthStencilView(resource, desc, at);
    }
    void STDMETHODCALLTYPE CreateSampler(const D3D12_SAMPLER_DESC* desc, D3D12_CPU_DESCRIPTOR_HANDLE at) override {
        real->CreateSampler(desc, at);
        // Samplers have no resource either, and so no state to check.
        noteViewOfNoResource(at);
    }
    void STDMETHODCALLTYPE CopyDescriptors(UINT destCount, const D3D12_CPU_DESCRIPTOR_HANDLE* destStarts,
                                           const UINT* destSizes, UINT sourceCount,
                                           const D3D12_CPU_DESCRIPTOR_HANDLE* sourceStarts, const UINT* sourceSizes,
                                           D3D12_DESCRIPTOR_HEAP_TYPE type) override {
        real->CopyDescriptors(destCount, destStarts, destSizes, sourceCount, sourceStarts, sourceSizes, type);
        noteCopiedRanges(destCount, destStarts, destSizes, sourceCount, sourceStarts, sourceSizes, type);
    }
    void STDMETHODCALLTYPE CopyDescriptorsSimple(UINT count, D3D12_CPU_DESCRIPTOR_HANDLE dest,
                                                 D3D12_CPU_DESCRIPTOR_HANDLE source,
                                                 D3D12_DESCRIPTOR_HEAP_TYPE type) override {
        real->CopyDescriptorsSimple(count, dest, source, type);
        // Both sides are single unbroken runs here, so one call covers all count descriptors, with
        // the step that belongs to this heap type.
        noteCopiedViews(dest, source, count, real->GetDescriptorHandleIncrementSize(type));
    }

    static void trackMade(HRESULT result, void** out, D3D12_RESOURCE_STATES state) {
        ComRef<ID3D12Resource> resource;
        // A failed creation, or a call without an out, leaves nothing to track. The query finds
        // the resource whichever interface the caller asked for.
        if (SUCCEEDED(result) && out && *out &&
            SUCCEEDED(static_cast<IUnknown*>(*out)->QueryInterface(IID_PPV_ARGS(&resource)))) {
            trackCreatedResource(resource.Get(), state);
        }
    }
    // CopyDescriptors' ranges on either side need not line up: walked together,
    // one descriptor at a time (a null size array means ranges of one).
    void noteCopiedRanges(UINT destCount, const D3D12_CPU_DESCRIPTOR_HANDLE* destStarts, const UINT* destSizes,
                          UINT sourceCount, const D3D12_CPU_DESCRIPTOR_HANDLE* sourceStarts, const UINT* sourceSizes,
                          D3D12_DESCRIPTOR_HEAP_TYPE type) {
        const u32 step = real->GetDescriptorHandleIncrementSize(type);
        // d and s number the current ranges; inDest and inSource count the descriptors already
        // used in them. With destination sizes {3, 1} and source sizes {2, 2}, the pairs are d0+0
        // with s0+0, d0+1 with s0+1, d0+2 with s1+0, and d1+0 with s1+1.
        UINT d = 0, s = 0, inDest = 0, inSource = 0;
        while (d < destCount && s < sourceCount) {
            const UINT destSize = destSizes ? destSizes[d] : 1;
            const UINT sourceSize = sourceSizes ? sourceSizes[s] : 1;
            // A used-up range is left before anything is read from it, and the continue tests the
            // loop's bounds again, so no start past the last range is read. A range of size 0 is
            // skipped the same way.
            if (inDest >= destSize) {
                ++d;
                inDest = 0;
                continue;
            }
            if (inSource >= sourceSize) {
                ++s;
                inSource = 0;
                continue;
            }
            // The cast makes the offset a pointer-sized product instead of a 32-bit one. With a
            // step of 32, inDest 2 lies 64 bytes past the range's start.
            noteCopiedViews({destStarts[d].ptr + SIZE_T(inDest) * step}, {sourceStarts[s].ptr + SIZE_T(inSource) * step},
                            1, step);
            ++inDest;
            ++inSource;
        }
    }
};

} // namespace

// The linker turns calls to D3D12CreateDevice into __wrap_D3D12CreateDevice and resolves this
// __real_ name to the genuine function. Both need C linkage, as a mangled C++ name would match
// neither.
extern "C" HRESULT WINAPI __real_D3D12CreateDevice(IUnknown* adapter, D3D_FEATURE_LEVEL minimumLevel, REFIID riid,
                                                   void** out);

// A device asked for is the checking one; a call that only asks whether a
// device can be made (no out) passes straight through.
extern "C" HRESULT WINAPI __wrap_D3D12CreateDevice(IUnknown* adapter, D3D_FEATURE_LEVEL minimumLevel, REFIID riid,
                                                   void** out) {
    const HRESULT result = __real_D3D12CreateDevice(adapter, minimumLevel, riid, out);
    if (FAILED(result) || !out || !*out) return result;
    IUnknown* made = static_cast<IUnknown*>(*out);
    ComRef<ID3D12Device> device;
    const HRESULT asked = made->QueryInterface(IID_PPV_ARGS(&device));
    // Something that is no ID3D12Device goes back as it came, with the caller's reference
    // untouched.
    if (FAILED(asked)) return result;
    // Gives up the reference that was meant for the caller; the one in device keeps the real
    // device alive, so the query has to come first. With *out cleared, a failure in handOver
    // cannot leave the unwrapped pointer behind.
    made->Release();
    *out = nullptr;
    return handOver(new CheckingDevice(device), riid, out);
}
