#pragma once
// Initialisation (start.cpp): what the screen-mode switch shares with it.
#include "backends/d3d12/backendState.h"

// The swap chain of the back-buffer size (the viewport's), windowed.
DXGI_SWAP_CHAIN_DESC1 swapChainDescOf(const D3D12RendererState& state);
