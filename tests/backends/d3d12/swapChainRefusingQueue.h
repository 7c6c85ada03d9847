#pragma once
// A direct queue that DXGI makes no swap chain for, so that a test can fail a
// swap chain's creation on demand. Put in the backend's state in place of its
// own queue, it passes every call on to that queue, but asked whether it is an
// ID3D12CommandQueue, which is how DXGI tells a Direct3D 12 queue from a
// device, it says no: CreateSwapChainForHwnd then refuses it.
#include "backends/d3d12/rendererInternal.h"

// Swaps the stand-in into the state; the state's own queue comes back with
// restoreQueue.
void installSwapChainRefusingQueue(D3D12RendererState& state);
void restoreQueue(D3D12RendererState& state);
