#pragma once
// Textures (textures.cpp).
#include "backends/d3d12/backendState.h"

// Makes the neutral texture; its copy is recorded on the resource list.
bool createNeutralTexture(D3D12RendererState& state);
