#include "passThroughCommandQueue.h"

PassThroughCommandQueue::~PassThroughCommandQueue() = default;

HRESULT STDMETHODCALLTYPE PassThroughCommandQueue::QueryInterface(REFIID riid, void** out) {
    if (riid == __uuidof(IUnknown) || riid == __uuidof(ID3D12Object) || riid == __uuidof(ID3D12DeviceChild) ||
        riid == __uuidof(ID3D12Pageable)) {
        *out = static_cast<ID3D12CommandQueue*>(this);
        AddRef();
        return S_OK;
    }
    return real->QueryInterface(riid, out);
}

ULONG STDMETHODCALLTYPE PassThroughCommandQueue::AddRef() { return ++references; }

ULONG STDMETHODCALLTYPE PassThroughCommandQueue::Release() {
    const ULONG left = --references;
    if (left == 0) delete this;
    return left;
}
