#pragma once
// The quads the draw tests build from: four vertices of VERTEX_POS2_UV_RGBA
// (position, texture coordinate, colour) and the indices of their two triangles.
#include <vector>

#include "engine/math/vectors.h"
#include "engine/render/renderer.h"

// From (x0, y0) to (x1, y1) in clip space, in one colour; u runs from 0 at x0 to
// 1 at x1, v from 1 at y0 to 0 at y1.
std::vector<f32> quad(f32 x0, f32 y0, f32 x1, f32 y1, const Vector4D& colour);

// Counter-clockwise when x0 < x1 and y0 < y1.
extern const u32 QUAD_INDICES[6];

// A vertex buffer of quad(x0, -1, x1, 1, colour): a band over the whole height.
u32 fullHeightQuad(Renderer* r, f32 x0, f32 x1, const Vector4D& colour);
