/*
 * Turns the glyphs of one finished line into textured quads in the meshes of their atlas pages.
 * Each page takes two passes over the line: the first counts its quads so that the arrays are
 * resized once, the second writes four vertices and six indices per glyph through putVertex. The
 * per-format tables decide where each attribute goes. Earlier contents stay in place and new
 * indices are offset past them, so successive lines can share a mesh.
 */
#include "engine/text/textMeshes.h"

#include "engine/mesh/vertexFormats.h"

namespace {

bool drawsSomething(u32 codePoint) {
    return codePoint != CODE_POINT_LINE_FEED && codePoint != CODE_POINT_CARRIAGE_RETURN;
}

// Writes one vertex in the mesh's layout; attributes the layout lacks are skipped.
void putVertex(f32* vertex, u32 format, f32 x, f32 y, f32 u, f32 v, const Vector4D* color) {
    vertex[positionOffset[format]] = x;
    vertex[positionOffset[format] + 1] = y;
    if (positionComponents[format] == 3) {
        vertex[positionOffset[format] + 2] = 0.0f;
    }
    if (texCoordOffset[format] >= 0) {
        vertex[texCoordOffset[format]] = u;
        vertex[texCoordOffset[format] + 1] = v;
    }
    // The packed colour of format 6 (one component) has no float form here.
    if (colorOffset[format] >= 0 && colorComponents[format] >= 3) {
        f32* c = vertex + colorOffset[format];
        c[0] = color->x;
        c[1] = color->y;
        c[2] = color->z;
        if (colorComponents[format] == 4) {
            c[3] = color->w;
        }
    }
}

} // namespace

void buildTextMeshes(const u32* line, const LineGlyph* glyphs, u32 count, DynamicArray<MeshData>* pages,
                     const Vector4D* color) {
    for (u32 page = 0; page < pages->count; ++page) {
        MeshData& mesh = (*pages)[page];
        if (!isKnownVertexFormat(mesh.vertexFormat)) {
            continue;
        }
        u32 quads = 0;
        // The same test as in the writing pass below; if the two differed, quads could be written
        // past the resized arrays.
        for (u32 g = 0; g < count; ++g) {
            quads += drawsSomething(line[g]) && glyphs[g].page == page;
        }
        if (quads == 0) {
            continue;
        }
        u32 format = mesh.vertexFormat;
        u32 stride = u32(floatsPerVertex[format]);
        u32 base = mesh.vertexCount();
        mesh.vertices.resize((base + 4 * quads) * stride);
        // A leftover part of a triangle is overwritten: with 7 indices the new ones start at 6. A
        // page without quads never gets here and keeps its list uncut.
        u32 index = mesh.indices.count - mesh.indices.count % 3;
        mesh.indices.resize(index + 6 * quads);
        u32 b = base;
        for (u32 g = 0; g < count; ++g) {
            const LineGlyph& glyph = glyphs[g];
            if (!drawsSomething(line[g]) || glyph.page != page) {
                continue;
            }
            // The shift drops six fractional bits, so an x of 200 becomes 3; the bearing is added
            // unshifted.
            f32 left = f32(glyph.x >> 6) + glyph.bearingX;
            f32 bottom = f32(glyph.y >> 6) + glyph.bearingY;
            f32 right = left + f32(glyph.width >> 6);
            f32 top = bottom + f32(glyph.height >> 6);
            f32* vertex = &mesh.vertices[b * stride];
            putVertex(vertex, format, left, bottom, glyph.u, glyph.v, color);
            putVertex(vertex + stride, format, left, top, glyph.u, glyph.v + glyph.vSize, color);
            putVertex(vertex + 2 * stride, format, right, bottom, glyph.u + glyph.uSize, glyph.v, color);
            putVertex(vertex + 3 * stride, format, right, top, glyph.u + glyph.uSize, glyph.v + glyph.vSize, color);
            u32* indices = &mesh.indices[index];
            // With b = 8 the triangles are 8, 10, 9 and 9, 10, 11, both counter-clockwise with y
            // up.
            indices[0] = b;
            indices[1] = b + 2;
            indices[2] = b + 1;
            indices[3] = b + 1;
            indices[4] = b + 2;
            indices[5] = b + 3;
            index += 6;
            b += 4;
        }
    }
}
