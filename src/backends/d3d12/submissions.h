#pragma once
// Submissions, fences and retired objects (submissions.cpp).
#include "backends/d3d12/backendState.h"

// Submits the resource and compute lists, waits for both and reopens them; then
// makes the textures whose levels the compute list made readable by pixel
// shaders, on the resource list, submitted and awaited on the direct queue.
void flushResourceCommandLists(D3D12RendererState& state);
// Releases the upload buffers of the flushed (or abandoned) uploads.
void releaseStagingBuffers(D3D12RendererState& state);
// Moves what the open frame may still use into retiredObjects, which the next
// beginFrameInRenderer empties: a resource (a buffer re-made by an update, a
// texture replaced by a new upload) or a pipeline state (dropped by a compile).
void retireResource(D3D12RendererState& state, ComRef<ID3D12Resource>& resource);
void retirePipelineState(D3D12RendererState& state, ComRef<ID3D12PipelineState>& pipelineState);
// A new fence, counting from 1, and its event: made before the old ones go, so
// that a refused one leaves the old fence to count on. False when refused.
bool replaceFence(D3D12RendererState& state);
// Signals the direct queue and waits until the GPU has passed that value.
void waitForGpu(D3D12RendererState& state);
// Waits for fence to reach value; a removed device ends the wait.
void waitForFenceValue(D3D12RendererState& state, u64 value);
