#pragma once
// The quads of a finished line, appended to the page meshes.
#include "engine/containers/dynamicArray.h"
#include "engine/math/vectors.h"
#include "engine/mesh/meshData.h"
#include "engine/text/lineGlyph.h"

// Appends one textured quad per glyph of the line (line feeds and carriage
// returns draw nothing) to the mesh of the glyph's page: corners at the pen
// position plus the bearing, sized by the glyph's metrics, coloured `color`.
// Each mesh's index list is first cut to whole triangles.
void buildTextMeshes(const u32* line, const LineGlyph* glyphs, u32 count, DynamicArray<MeshData>* pages,
                     const Vector4D* color);
