/*
 * Wraps the state's device in one that fails chosen creations with E_OUTOFMEMORY and forwards the
 * others. The test and the device share the Refusals counters by pointer, so they must outlive the
 * installation. Each matching creation uses up one refusal, and restoreDevice unwraps the real
 * device again.
 */
#include "refusingDevice.h"

#include <utility>

#include "passThroughDevice.h"

namespace {

struct RefusingDevice final : PassThroughDevice {
    Refusals* refusals;
    std::function<void()> whileWaiting;

    RefusingDevice(ComRef<ID3D12Device> device, Refusals* refusals, std::function<void()> whileWaiting)
        : PassThroughDevice(std::move(device)), refusals(refusals), whileWaiting(std::move(whileWaiting)) {}

    // Uses up one refusal if one is left: a count of 2 fails two calls and lets the third through.
    // The zero test keeps the unsigned count from wrapping.
    static bool take(u32& count) {
        if (count == 0) return false;
        --count;
        return true;
    }

    HRESULT STDMETHODCALLTYPE CreateFence(UINT64 initial, D3D12_FENCE_FLAGS flags, REFIID riid, void** out) override {
        if (take(refusals->fences)) return E_OUTOFMEMORY;
        return real->CreateFence(initial, flags, riid, out);
    }
    HRESULT STDMETHODCALLTYPE CreateDescriptorHeap(const D3D12_DESCRIPTOR_HEAP_DESC* desc, REFIID riid,
                                                   void** out) override {
        // take comes last in the condition, so heaps of other kinds leave the count alone.
        if (desc->Type == D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV &&
            (desc->Flags & D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE) && take(refusals->shaderVisibleHeaps)) {
            return E_OUTOFMEMORY;
        }
        return real->CreateDescriptorHeap(desc, riid, out);
    }
    HRESULT STDMETHODCALLTYPE CreateCommittedResource(const D3D12_HEAP_PROPERTIES* heap, D3D12_HEAP_FLAGS heapFlags,
                                                      const D3D12_RESOURCE_DESC* desc, D3D12_RESOURCE_STATES state,
                                                      const D3D12_CLEAR_VALUE* clear, REFIID riid,
                                                      void** out) override {
        if ((desc->Flags & D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL) && take(refusals->depthBuffers)) {
            return E_OUTOFMEMORY;
        }
        if (heap->Type == D3D12_HEAP_TYPE_UPLOAD && desc->Dimension == D3D12_RESOURCE_DIMENSION_BUFFER &&
            take(refusals->uploadBuffers)) {
            return E_OUTOFMEMORY;
        }
        return real->CreateCommittedResource(heap, heapFlags, desc, state, clear, riid, out);
    }
    HRESULT STDMETHODCALLTYPE GetDeviceRemovedReason() override {
        // Runs before the real device is asked, so whatever the callback does has happened by the
        // time the caller gets its answer.
        if (whileWaiting) whileWaiting();
        return real->GetDeviceRemovedReason();
    }
};

} // namespace

void installRefusingDevice(D3D12RendererState& state, Refusals* refusals, std::function<void()> whileWaiting) {
    // The wrapper gets its own reference to the real device before Attach replaces the state's
    // pointer.
    state.device.Attach(new RefusingDevice(state.device, refusals, std::move(whileWaiting)));
}

void restoreDevice(D3D12RendererState& state) {
    // The cast is unchecked: the state must still hold the refusing device. The local reference
    // keeps the real device alive while the assignment lets go of the wrapper.
    ComRef<ID3D12Device> real = static_cast<RefusingDevice*>(state.device.Get())->real;
    state.device = real;
}
