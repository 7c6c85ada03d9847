#pragma once
// Set as a Direct3D 12 or DXGI object's private data, a probe learns when the
// object is destroyed: the object then releases its private data. So a test sees
// when Direct3D 12 itself lets an object go, not when the backend says it does.
#include <gtest/gtest.h>

#include <functional>

#include "backends/d3d12/rendererInternal.h"

struct DestructionProbe : IUnknown {
    ULONG references = 1; // the test's own, which outlives the object
    bool destroyed = false;
    std::function<void()> whenDestroyed; // runs as the object goes, when set

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid != __uuidof(IUnknown)) return E_NOINTERFACE;
        *out = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override {
        if (--references == 1 && !destroyed) {
            destroyed = true;
            if (whenDestroyed) whenDestroyed();
        }
        return references;
    }
};

// {5b1f2c1e-8d8f-4a36-9a4e-3f0d7c2b9e11}
static const GUID DESTRUCTION_PROBE_GUID = {
    0x5b1f2c1e, 0x8d8f, 0x4a36, {0x9a, 0x4e, 0x3f, 0x0d, 0x7c, 0x2b, 0x9e, 0x11}};

// Direct3D 12 objects and DXGI objects (the swap chain) alike.
template <typename Object>
void watchDestruction(Object* object, DestructionProbe* probe) {
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(SUCCEEDED(object->SetPrivateDataInterface(DESTRUCTION_PROBE_GUID, probe)));
}
