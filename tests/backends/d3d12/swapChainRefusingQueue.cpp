/*
 * Puts a wrapper around the renderer's queue and takes it off again. Restoring casts the state's
 * queue without a check, so it must follow an install.
 */
#include "swapChainRefusingQueue.h"

#include <utility>

#include "passThroughCommandQueue.h"

namespace {

struct SwapChainRefusingQueue final : PassThroughCommandQueue {
    explicit SwapChainRefusingQueue(ComRef<ID3D12CommandQueue> queue) : PassThroughCommandQueue(std::move(queue)) {}

    // What DXGI asks; everything else as the queue does it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid == __uuidof(ID3D12CommandQueue)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        return PassThroughCommandQueue::QueryInterface(riid, out);
    }
};

} // namespace

void installSwapChainRefusingQueue(D3D12RendererState& state) {
    state.commandQueue.Attach(new SwapChainRefusingQueue(state.commandQueue));
}

void restoreQueue(D3D12RendererState& state) {
    // Takes its own reference first: the assignment below releases the wrapper, and with it the
    // wrapper's hold on the real queue.
    ComRef<ID3D12CommandQueue> real = static_cast<SwapChainRefusingQueue*>(state.commandQueue.Get())->real;
    state.commandQueue = real;
}
