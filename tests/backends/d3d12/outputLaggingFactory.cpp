/*
 * Puts a wrapper in front of the factories the program makes through CreateDXGIFactory1, so that a
 * test can have swap chain creation for a window fail a chosen number of times. The linker sends
 * calls of CreateDXGIFactory1 to the `__wrap_` function, which makes the real factory through the
 * `__real_` one and hands out the wrapper instead. A test sets the count, CreateSwapChainForHwnd
 * uses it up one call at a time, and the test can read what is left. The count must be set before
 * the swap chain call that is to fail.
 */
#include "outputLaggingFactory.h"

#include "passThroughObject.h"

namespace {

// One count for all wrappers, so making a new factory between two attempts brings no fresh
// refusals. At 0, the starting value, swap chain calls go straight to DXGI.
u32 refusalsLeft = 0;

struct OutputLaggingFactory final : PassThroughObject<IDXGIFactory4> {
    using PassThroughObject::PassThroughObject;

    // The whole chain of interfaces under IDXGIFactory4 is listed. Were IDXGIFactory2 left out, a
    // caller asking for it would get the real factory, and its swap chain calls would miss the
    // count.
    bool answersFor(REFIID riid) const override {
        return riid == __uuidof(IUnknown) || riid == __uuidof(IDXGIObject) || riid == __uuidof(IDXGIFactory) ||
               riid == __uuidof(IDXGIFactory1) || riid == __uuidof(IDXGIFactory2) ||
               riid == __uuidof(IDXGIFactory3) || riid == __uuidof(IDXGIFactory4);
    }

    HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** parent) override { return real->GetParent(riid, parent); }

    // The adapter is DXGI's own, so its GetParent leads to the real factory and not back to this
    // wrapper.
    HRESULT STDMETHODCALLTYPE EnumAdapters(UINT index, IDXGIAdapter** adapter) override {
        return real->EnumAdapters(index, adapter);
    }
    HRESULT STDMETHODCALLTYPE MakeWindowAssociation(HWND window, UINT flags) override {
        return real->MakeWindowAssociation(window, flags);
    }
    HRESULT STDMETHODCALLTYPE GetWindowAssociation(HWND* window) override { return real->GetWindowAssociation(window); }
    // This older call takes its window from `desc`, but it neither checks nor lowers the count.
    HRESULT STDMETHODCALLTYPE CreateSwapChain(IUnknown* device, DXGI_SWAP_CHAIN_DESC* desc,
                                              IDXGISwapChain** swapChain) override {
        return real->CreateSwapChain(device, desc, swapChain);
    }
    HRESULT STDMETHODCALLTYPE CreateSoftwareAdapter(HMODULE module, IDXGIAdapter** adapter) override {
        return real->CreateSoftwareAdapter(module, adapter);
    }

    HRESULT STDMETHODCALLTYPE EnumAdapters1(UINT index, IDXGIAdapter1** adapter) override {
        return real->EnumAdapters1(index, adapter);
    }
    BOOL STDMETHODCALLTYPE IsCurrent() override { return real->IsCurrent(); }

    BOOL STDMETHODCALLTYPE IsWindowedStereoEnabled() override { return real->IsWindowedStereoEnabled(); }
    HRESULT STDMETHODCALLTYPE CreateSwapChainForHwnd(IUnknown* device, HWND window, const DXGI_SWAP_CHAIN_DESC1* desc,
                                                     const DXGI_SWAP_CHAIN_FULLSCREEN_DESC* fullScreenDesc,
                                                     IDXGIOutput* restrictToOutput,
                                                     IDXGISwapChain1** swapChain) override {
        // The check also keeps the unsigned count from wrapping below 0. With a count of 2, the
        // first call leaves 1, the second leaves 0, and the third reaches DXGI.
        if (refusalsLeft > 0) {
            --refusalsLeft;
            // DXGI never sees a refused call and `swapChain` is not written, so the caller must go
            // by the result.
            return DXGI_ERROR_NOT_FOUND;
        }
        return real->CreateSwapChainForHwnd(device, window, desc, fullScreenDesc, restrictToOutput, swapChain);
    }
    HRESULT STDMETHODCALLTYPE CreateSwapChainForCoreWindow(IUnknown* device, IUnknown* window,
                                                           const DXGI_SWAP_CHAIN_DESC1* desc,
                                                           IDXGIOutput* restrictToOutput,
                                                           IDXGISwapChain1** swapChain) override {
        return real->CreateSwapChainForCoreWindow(device, window, desc, restrictToOutput, swapChain);
    }
    HRESULT STDMETHODCALLTYPE GetSharedResourceAdapterLuid(HANDLE resource, LUID* luid) override {
        return real->GetSharedResourceAdapterLuid(resource, luid);
    }
    HRESULT STDMETHODCALLTYPE RegisterStereoStatusWindow(HWND window, UINT message, DWORD* cookie) override {
        return real->RegisterStereoStatusWindow(window, message, cookie);
    }
    HRESULT STDMETHODCALLTYPE RegisterStereoStatusEvent(HANDLE event, DWORD* cookie) override {
        return real->RegisterStereoStatusEvent(event, cookie);
    }
    void STDMETHODCALLTYPE UnregisterStereoStatus(DWORD cookie) override { real->UnregisterStereoStatus(cookie); }
    HRESULT STDMETHODCALLTYPE RegisterOcclusionStatusWindow(HWND window, UINT message, DWORD* cookie) override {
        return real->RegisterOcclusionStatusWindow(window, message, cookie);
    }
    HRESULT STDMETHODCALLTYPE RegisterOcclusionStatusEvent(HANDLE event, DWORD* cookie) override {
        return real->RegisterOcclusionStatusEvent(event, cookie);
    }
    void STDMETHODCALLTYPE UnregisterOcclusionStatus(DWORD cookie) override { real->UnregisterOcclusionStatus(cookie); }
    HRESULT STDMETHODCALLTYPE CreateSwapChainForComposition(IUnknown* device, const DXGI_SWAP_CHAIN_DESC1* desc,
                                                            IDXGIOutput* restrictToOutput,
                                                            IDXGISwapChain1** swapChain) override {
        return real->CreateSwapChainForComposition(device, desc, restrictToOutput, swapChain);
    }

    UINT STDMETHODCALLTYPE GetCreationFlags() override { return real->GetCreationFlags(); }

    HRESULT STDMETHODCALLTYPE EnumAdapterByLuid(LUID luid, REFIID riid, void** adapter) override {
        return real->EnumAdapterByLuid(luid, riid, adapter);
    }
    HRESULT STDMETHODCALLTYPE EnumWarpAdapter(REFIID riid, void** adapter) override {
        return real->EnumWarpAdapter(riid, adapter);
    }
};

} // namespace

// Replaces the count and does not add to it: 3 followed by 1 leaves 1, and 0 cancels refusals
// still to come.
void refuseSwapChainsForLackOfOutput(u32 count) { refusalsLeft = count; }

u32 swapChainRefusalsLeft() { return refusalsLeft; }

extern "C" HRESULT WINAPI __real_CreateDXGIFactory1(REFIID riid, void** factory);

extern "C" HRESULT WINAPI __wrap_CreateDXGIFactory1(REFIID riid, void** factory) {
    ComRef<IDXGIFactory4> real;
    // IDXGIFactory4 is asked for whatever `riid` says, because the wrapper needs a real object
    // with all the methods it passes on.
    const HRESULT result = __real_CreateDXGIFactory1(IID_PPV_ARGS(&real));
    if (FAILED(result)) return result;
    OutputLaggingFactory* wrapper = new OutputLaggingFactory(real);
    const HRESULT asked = wrapper->QueryInterface(riid, factory);
    // Drops the reference held since `new`, after QueryInterface has taken the caller's. If that
    // request failed, no reference is left to keep the wrapper alive.
    wrapper->Release();
    return asked;
}
