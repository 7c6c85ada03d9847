#pragma once
// What every pass-through object of the tests shares, whatever the interface it
// stands in for: the real object, the object's own references, the answer to
// QueryInterface, and the private data (Direct3D 12 and DXGI objects alike)
// kept on the real object.
#include <utility>

#include "backends/d3d12/rendererInternal.h"

template <typename Interface>
struct PassThroughObject : Interface {
    ComRef<Interface> real;
    ULONG references = 1;

    explicit PassThroughObject(ComRef<Interface> object) : real(std::move(object)) {}
    virtual ~PassThroughObject() = default;

    // Whether this object answers for an interface itself; the real object
    // answers for every other.
    virtual bool answersFor(REFIID riid) const = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (answersFor(riid)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        return real->QueryInterface(riid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID guid, UINT* size, void* data) override {
        return real->GetPrivateData(guid, size, data);
    }
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID guid, UINT size, const void* data) override {
        return real->SetPrivateData(guid, size, data);
    }
    HRESULT STDMETHODCALLTYPE SetPrivateDataInterface(REFGUID guid, const IUnknown* data) override {
        return real->SetPrivateDataInterface(guid, data);
    }
};
