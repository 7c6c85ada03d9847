#pragma once
// Texture slots (textureSlots.cpp): freed slots form a list through their
// nextFree link and are reused last in, first out; a freed slot keeps its
// resource until its next upload.
#include "backends/d3d12/backendState.h"

// A new slot with sampler 0, or RENDERER_NO_HANDLE when all are live.
u32 allocateTextureSlot(D3D12RendererState& state);
// The slot of a live handle, or null for a free, never-used or invalid one.
TextureSlot* liveTextureSlot(D3D12RendererState& state, u32 handle);
// Writes the slot's stored view at its descriptor; with no resource, the neutral
// texture's view (its description stored too), so that a draw never reads a view
// of a released texture. A slot whose view the frame being recorded has bound
// takes another descriptor first.
void writeTextureView(D3D12RendererState& state, u32 handle, ID3D12Resource* resource);
// Slot i's view at descriptor i, every other texture view descriptor free.
void resetTextureViews(D3D12RendererState& state);
// At the start of a frame, once the last one has run: the descriptors that slots
// gave up are free again, and no view counts as bound.
void releaseRetiredTextureViews(D3D12RendererState& state);
// Writes the neutral texture's view at NEUTRAL_TEXTURE_DESCRIPTOR (a null view
// while there is no neutral texture).
void writeNeutralTextureView(D3D12RendererState& state);
