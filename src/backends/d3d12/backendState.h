#pragma once
// The Direct3D 12 backend: the interface functions the programs call, plus
// rendererToWindowed and the resolution and frequency lists, over Direct3D 12,
// DXGI and the HLSL compiler (vs_5_0, ps_5_0, cs_5_0), with the program's
// window, its display lists and an initialisation log ("log.txt"). One frame is
// in flight: every submission is awaited on a fence. Shaders are one HLSL text
// with VSMain and PSMain, constants at b0, textures t0-t7 and samplers s0-s7.
// Vertex formats that D3D12_DRAWS_FORMAT leaves out have no input layout.
// Render textures, shadow maps, the plain buffers, screen-mode switches after
// start-up and the mouse lock are not provided. Mip levels that an upload lacks
// are made by a compute pass.
// Nothing here is thread-safe: every function runs on the thread that made the
// window.
//
// This header is what every file of the backend needs: the interface and the
// backend's own state. Each concern's functions have a header of their own.
#include "engine/render/renderer.h"
#include "backends/d3d12/rendererInternal.h"

static inline D3D12RendererState& backendState(Renderer* r) { return *rendererInternal(r); }
