#pragma once
// A device for tests that make Direct3D 12 refuse something on demand. Put in
// the backend's state in place of its own device, it passes every call on to
// that device, except the creations that the test has asked it to refuse. The
// objects it makes are the real device's own, so the backend uses them as ever.
#include <functional>

#include "backends/d3d12/rendererInternal.h"

struct Refusals {
    u32 fences = 0;              // CreateFence calls to refuse, from the next one on
    u32 shaderVisibleHeaps = 0;  // shader-visible CBV/SRV/UAV heaps
    u32 depthBuffers = 0;        // committed resources that allow depth-stencil use
    u32 uploadBuffers = 0;       // committed buffers in an upload heap (staging, constants, vertex data)
};

// Swaps the refusing device into the state; the state's own device comes back
// with restoreDevice. While it is in, refusals counts down the refusals asked
// for, and whileWaiting, when set, runs each time the backend looks whether the
// device is still there (GetDeviceRemovedReason), as it does while it waits.
void installRefusingDevice(D3D12RendererState& state, Refusals* refusals,
                           std::function<void()> whileWaiting = nullptr);
void restoreDevice(D3D12RendererState& state);
