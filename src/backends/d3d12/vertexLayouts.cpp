// Input layouts from the engine's one table of vertex layouts, as the OpenGL
// backend's attributes are, so the two can never disagree on an offset.
#include "backends/d3d12/vertexLayouts.h"

const VertexFormatLayout* inputLayoutOf(VertexFormat format) {
    return format < VERTEX_FORMAT_COUNT && D3D12_DRAWS_FORMAT[format] ? &VERTEX_FORMAT_LAYOUTS[format] : nullptr;
}

u32 vertexFormatStride(VertexFormat format) {
    return inputLayoutOf(format) ? vertexStride(format) : 0;
}

DXGI_FORMAT vertexElementFormat(const VertexElement& element) {
    static const DXGI_FORMAT floats[] = {DXGI_FORMAT_R32_FLOAT, DXGI_FORMAT_R32G32_FLOAT, DXGI_FORMAT_R32G32B32_FLOAT,
                                         DXGI_FORMAT_R32G32B32A32_FLOAT};
    static const DXGI_FORMAT integers[] = {DXGI_FORMAT_R32_SINT, DXGI_FORMAT_R32G32_SINT, DXGI_FORMAT_R32G32B32_SINT,
                                           DXGI_FORMAT_R32G32B32A32_SINT};
    if (element.kind == ATTRIBUTE_PACKED_BYTES) return DXGI_FORMAT_R8G8B8A8_UNORM;
    if (element.components < 1 || element.components > 4) return DXGI_FORMAT_UNKNOWN;
    return element.kind == ATTRIBUTE_INTEGER ? integers[element.components - 1] : floats[element.components - 1];
}
