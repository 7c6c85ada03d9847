#pragma once
// The resize callbacks as every backend calls them: at the start of the first
// frame after the back buffers changed size.
#include "engine/containers/dynamicArray.h"
#include "engine/render/renderer.h"

// Calls each callback with (user data, the Renderer's width and height). The
// count and the size are read again before each call: a callback may register
// another or resize. Static: the Renderer's form differs between sources.
static inline void callResizeCallbacks(const DynamicArray<ResizeCallback>& callbacks, const Renderer* r) {
    for (u32 i = 0; i < callbacks.count; ++i) {
        const ResizeCallback callback = callbacks[i];
        callback.function(callback.userData, r->width, r->height);
    }
}
