#pragma once
// A command queue that passes every call on to a real one: the base of the
// tests' stand-in queues, which override only the calls they watch.
#include "passThroughObject.h"

struct PassThroughCommandQueue : PassThroughObject<ID3D12CommandQueue> {
    using PassThroughObject::PassThroughObject;
    ~PassThroughCommandQueue() override;

    // IUnknown, ID3D12Object, ID3D12DeviceChild and ID3D12Pageable: this object
    // answers for them, the real queue for any other interface, the queue's own
    // among them. So DXGI, asked for a swap chain over this object, gets the
    // real queue, which it needs: Wine's takes its own structure from it.
    bool answersFor(REFIID riid) const override;

    HRESULT STDMETHODCALLTYPE SetName(LPCWSTR name) override { return real->SetName(name); }
    HRESULT STDMETHODCALLTYPE GetDevice(REFIID riid, void** out) override { return real->GetDevice(riid, out); }

    void STDMETHODCALLTYPE UpdateTileMappings(ID3D12Resource* resource, UINT regionCount,
                                              const D3D12_TILED_RESOURCE_COORDINATE* regionStarts,
                                              const D3D12_TILE_REGION_SIZE* regionSizes, ID3D12Heap* heap,
                                              UINT rangeCount, const D3D12_TILE_RANGE_FLAGS* rangeFlags,
                                              const UINT* heapRangeStarts, const UINT* rangeTileCounts,
                                              D3D12_TILE_MAPPING_FLAGS flags) override {
        real->UpdateTileMappings(resource, regionCount, regionStarts, regionSizes, heap, rangeCount, rangeFlags,
                                 heapRangeStarts, rangeTileCounts, flags);
    }
    void STDMETHODCALLTYPE CopyTileMappings(ID3D12Resource* destination,
                                            const D3D12_TILED_RESOURCE_COORDINATE* destinationStart,
                                            ID3D12Resource* source, const D3D12_TILED_RESOURCE_COORDINATE* sourceStart,
                                            const D3D12_TILE_REGION_SIZE* size, D3D12_TILE_MAPPING_FLAGS flags) override {
        real->CopyTileMappings(destination, destinationStart, source, sourceStart, size, flags);
    }
    void STDMETHODCALLTYPE ExecuteCommandLists(UINT count, ID3D12CommandList* const* lists) override {
        real->ExecuteCommandLists(count, lists);
    }
    void STDMETHODCALLTYPE SetMarker(UINT metadata, const void* data, UINT size) override {
        real->SetMarker(metadata, data, size);
    }
    void STDMETHODCALLTYPE BeginEvent(UINT metadata, const void* data, UINT size) override {
        real->BeginEvent(metadata, data, size);
    }
    void STDMETHODCALLTYPE EndEvent() override { real->EndEvent(); }
    HRESULT STDMETHODCALLTYPE Signal(ID3D12Fence* fence, UINT64 value) override { return real->Signal(fence, value); }
    HRESULT STDMETHODCALLTYPE Wait(ID3D12Fence* fence, UINT64 value) override { return real->Wait(fence, value); }
    HRESULT STDMETHODCALLTYPE GetTimestampFrequency(UINT64* frequency) override {
        return real->GetTimestampFrequency(frequency);
    }
    HRESULT STDMETHODCALLTYPE GetClockCalibration(UINT64* gpuTimestamp, UINT64* cpuTimestamp) override {
        return real->GetClockCalibration(gpuTimestamp, cpuTimestamp);
    }
    // Under mingw-w64 the methods that return a structure take its address.
    D3D12_COMMAND_QUEUE_DESC* STDMETHODCALLTYPE GetDesc(D3D12_COMMAND_QUEUE_DESC* result) override {
        return real->GetDesc(result);
    }
};
