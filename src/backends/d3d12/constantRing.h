#pragma once
// The constant ring (constantRing.cpp).
#include "backends/d3d12/backendState.h"

// Places one constant block for the next draw and binds its view as root table 0;
// false when its size class is full this frame (the draw is then skipped).
bool allocateConstantBuffer(D3D12RendererState& state, const void* block, u64 byteCount);
// (Re)creates constantBuffer (mapped) and cbvSrvHeap with the texture views.
bool createConstantBufferHeap(Renderer* r, u64 byteSize);
// The constant ring's preparation at the start of a frame.
void prepareConstantRing(Renderer* r);
