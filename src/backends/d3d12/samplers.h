#pragma once
// Samplers (samplers.cpp).
#include "backends/d3d12/backendState.h"

// The 32 sampler heaps, descriptions 0 to 7 and their samplers.
bool createSamplers(D3D12RendererState& state);
u32 findSamplerIndex(const D3D12RendererState& state, const D3D12_SAMPLER_DESC* desc);
