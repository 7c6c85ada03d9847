/*
 * Builds the vertices of a one-colour rectangle and uploads them as a renderer vertex buffer.
 */
#include "quads.h"

#include "engine/render/vertexFormatLayouts.h"

std::vector<f32> quad(f32 x0, f32 y0, f32 x1, f32 y1, const Vector4D& colour) {
    // Bottom left, bottom right, top left, top right when x0 < x1 and y0 < y1; QUAD_INDICES relies
    // on this order.
    const f32 corners[4][4] = {{x0, y0, 0, 1}, {x1, y0, 1, 1}, {x0, y1, 0, 0}, {x1, y1, 1, 0}};
    std::vector<f32> vertices;
    for (const auto& c : corners) vertices.insert(vertices.end(), {c[0], c[1], c[2], c[3], colour.x, colour.y, colour.z, colour.w});
    return vertices;
}

const u32 QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};

u32 fullHeightQuad(Renderer* r, f32 x0, f32 x1, const Vector4D& colour) {
    const std::vector<f32> vertices = quad(x0, -1, x1, 1, colour);
    return createVertexInputBufferInRenderer(r, 4, vertices.data(), VERTEX_POS2_UV_RGBA);
}
