#include "passThroughDevice.h"

PassThroughDevice::~PassThroughDevice() = default;

HRESULT STDMETHODCALLTYPE PassThroughDevice::QueryInterface(REFIID riid, void** out) {
    if (riid == __uuidof(IUnknown) || riid == __uuidof(ID3D12Object) || riid == __uuidof(ID3D12Device)) {
        *out = static_cast<ID3D12Device*>(this);
        AddRef();
        return S_OK;
    }
    return real->QueryInterface(riid, out);
}

ULONG STDMETHODCALLTYPE PassThroughDevice::AddRef() { return ++references; }

ULONG STDMETHODCALLTYPE PassThroughDevice::Release() {
    const ULONG left = --references;
    if (left == 0) delete this;
    return left;
}
