#pragma once
// The frame cycle and resize (frame.cpp): what start-up and the screen-mode
// switch share with it.
#include "backends/d3d12/backendState.h"

// (Re)creates the depth buffer and its view at the DSV heap start.
bool createDepthBuffer(ComRef<ID3D12Resource>& depthBuffer, ID3D12Device* device, ID3D12DescriptorHeap* dsvHeap,
                       u32 width, u32 height);
// The back buffers' size as the Renderer records it: its width and height, a
// scissor of the whole target, and the viewport.
void recordBackBufferSize(Renderer* r, D3D12RendererState& state, u32 width, u32 height);
// GetBuffer and a default render-target view for each back buffer; false when one failed.
bool createBackBufferViews(D3D12RendererState& state);
// Records a transition of the current back buffer on the frame's list.
void recordBackBufferTransition(D3D12RendererState& state, D3D12_RESOURCE_STATES before,
                                D3D12_RESOURCE_STATES after);
// Points the window target and the clears' target at a back buffer's view, with
// the Renderer's scissor and size.
void targetWindow(Renderer* r, D3D12RendererState& state, D3D12_CPU_DESCRIPTOR_HANDLE rtv);
