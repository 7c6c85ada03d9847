#pragma once
// How each VertexFormat reaches an HLSL vertex shader: the elements of the
// engine's layout table under their semantic names, for the formats that
// D3D12_DRAWS_FORMAT marks.
#include "backends/d3d12/backendState.h"
#include "engine/render/vertexFormatLayouts.h"

// The layout of a format this backend draws, or null.
const VertexFormatLayout* inputLayoutOf(VertexFormat format);
// Bytes between two vertices of a format this backend draws; 0 for any other.
u32 vertexFormatStride(VertexFormat format);
// The element's DXGI format: floats or 32-bit integers per component, or four
// normalised bytes for the packed colour.
DXGI_FORMAT vertexElementFormat(const VertexElement& element);
