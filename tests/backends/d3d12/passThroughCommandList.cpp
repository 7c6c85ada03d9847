#include "passThroughCommandList.h"

PassThroughCommandList::~PassThroughCommandList() = default;

HRESULT STDMETHODCALLTYPE PassThroughCommandList::QueryInterface(REFIID riid, void** out) {
    if (riid == __uuidof(IUnknown) || riid == __uuidof(ID3D12Object) || riid == __uuidof(ID3D12DeviceChild) ||
        riid == __uuidof(ID3D12CommandList) || riid == __uuidof(ID3D12GraphicsCommandList)) {
        *out = static_cast<ID3D12GraphicsCommandList*>(this);
        AddRef();
        return S_OK;
    }
    return real->QueryInterface(riid, out);
}

ULONG STDMETHODCALLTYPE PassThroughCommandList::AddRef() { return ++references; }

ULONG STDMETHODCALLTYPE PassThroughCommandList::Release() {
    const ULONG left = --references;
    if (left == 0) delete this;
    return left;
}
