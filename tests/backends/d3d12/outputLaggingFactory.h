#pragma once
// DXGI as it is for a moment after a display mode change under Wine, whose
// display cache can lag behind the change: a swap chain for a window is refused
// with DXGI_ERROR_NOT_FOUND (no output under the window) until it catches up.
// A program linked with -Wl,--wrap=CreateDXGIFactory1 gets factories that pass
// every call on to DXGI's own, but refuse the next swap chains asked of them,
// as many as a test says, that way.
#include "backends/d3d12/rendererInternal.h"

// The next `count` swap chains asked of any factory are refused.
void refuseSwapChainsForLackOfOutput(u32 count);
// How many of those refusals have not been made yet.
u32 swapChainRefusalsLeft();
