/*
 * Appends vertices to a mesh in its current layout and builds the quad and the cube from constant
 * tables. Both shapes go through build, which empties the mesh, adds each position with addVertex,
 * then fills texture coordinates and colour through the layout's offset tables. Indices are pushed
 * last and refer to table order, which matches vertex order because the mesh starts empty.
 */
#include <string.h>

#include "engine/mesh/meshData.h"
#include "engine/mesh/vertexFormats.h"

void MeshData::addVertex(f32 x, f32 y, f32 z) {
    if (!isKnownVertexFormat(vertexFormat)) {
        return;
    }
    const u32 stride = u32(floatsPerVertex[vertexFormat]);
    // Counting whole vertices drops leftover slots: with a stride of 8 and 17 slots in use, the
    // new vertex starts at 16 and the count becomes 24.
    const u32 first = vertexCount() * stride;
    vertices.resize(first + stride);
    f32* vertex = vertices.data + first;
    // A grown block holds undefined floats; a new vertex starts from zeros.
    memset(vertex, 0, stride * sizeof(f32));
    vertex[0] = x;
    vertex[1] = y;
    // In a two-component layout slot 2 is not part of the position, so z is dropped.
    if (positionComponents[vertexFormat] == 3) {
        vertex[2] = z;
    }
}

namespace {

struct BuilderVertex {
    f32 x, y, z, u, v;
};

const BuilderVertex QUAD_VERTICES[4] = {
    {0, 0, 0, 0, 0}, {0, 1, 0, 0, 1}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1},
};
// The first triangle runs (0,0), (1,0), (0,1), which is counter-clockwise seen from +z.
const u32 QUAD_INDICES[6] = {0, 2, 1, 1, 2, 3};

// Corners are repeated per face because their texture coordinates differ: (0,0,0) has u = 0 on the
// z = 0 face but u = 1 on the x = 0 face.
const BuilderVertex CUBE_VERTICES[24] = {
    // z = 1
    {0, 0, 1, 0, 0}, {0, 1, 1, 0, 1}, {1, 0, 1, 1, 0}, {1, 1, 1, 1, 1},
    // z = 0
    {0, 0, 0, 0, 0}, {0, 1, 0, 0, 1}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1},
    // x = 1
    {1, 0, 0, 0, 0}, {1, 0, 1, 0, 1}, {1, 1, 0, 1, 0}, {1, 1, 1, 1, 1},
    // x = 0
    {0, 0, 0, 1, 0}, {0, 0, 1, 1, 1}, {0, 1, 0, 0, 0}, {0, 1, 1, 0, 1},
    // y = 0
    {0, 0, 0, 0, 0}, {0, 0, 1, 0, 1}, {1, 0, 0, 1, 0}, {1, 0, 1, 1, 1},
    // y = 1
    {0, 1, 0, 1, 0}, {0, 1, 1, 1, 1}, {1, 1, 0, 0, 0}, {1, 1, 1, 0, 1},
};
// Six indices per face, in the order of the rows above. Opposite faces list their corners alike,
// so their winding is swapped: 0, 2, 1 for z = 1 but 4, 5, 6 for z = 0.
const u32 CUBE_INDICES[36] = {
    0,  2,  1,  1,  2,  3,  4,  5,  6,  5,  7,  6,  8,  10, 9,  9,  10, 11,
    12, 13, 14, 13, 15, 14, 16, 18, 17, 17, 18, 19, 20, 21, 22, 21, 23, 22,
};

void build(MeshData& mesh, const BuilderVertex* table, u32 vertexCount, const u32* indices, u32 indexCount) {
    if (!isKnownVertexFormat(mesh.vertexFormat)) {
        return;
    }
    // Empty the slots and indices in use; the blocks stay.
    if (mesh.vertices.count > 0) {
        memset(mesh.vertices.data, 0, mesh.vertices.count * sizeof(f32));
    }
    if (mesh.indices.count > 0) {
        memset(mesh.indices.data, 0, mesh.indices.count * sizeof(u32));
    }
    mesh.vertices.count = 0;
    mesh.indices.count = 0;

    const VertexFormat format = mesh.vertexFormat;
    const u32 stride = u32(floatsPerVertex[format]);
    for (u32 i = 0; i < vertexCount; ++i) {
        const BuilderVertex& source = table[i];
        mesh.addVertex(source.x, source.y, source.z);
        // Fetched after addVertex, since its resize may move the block.
        f32* vertex = mesh.vertices.data + i * stride;
        if (texCoordOffset[format] >= 0) {
            vertex[texCoordOffset[format]] = source.u;
            vertex[texCoordOffset[format] + 1] = source.v;
        }
        if (colorOffset[format] >= 0) {
            if (colorComponents[format] == 1) {
                // The packed colour is copied as bits; assigning the integer to a float slot would
                // convert its value instead.
                const u32 packedWhite = 0xFFFFFFFFu;
                memcpy(vertex + colorOffset[format], &packedWhite, sizeof(packedWhite));
            } else {
                for (i32 c = 0; c < colorComponents[format]; ++c) {
                    vertex[colorOffset[format] + c] = 1.0f;
                }
            }
        }
    }
    for (u32 i = 0; i < indexCount; ++i) {
        mesh.indices.push(indices[i]);
    }
}

}  // namespace

void MeshData::makeQuad() {
    build(*this, QUAD_VERTICES, 4, QUAD_INDICES, 6);
}

void MeshData::makeCube() {
    build(*this, CUBE_VERTICES, 24, CUBE_INDICES, 36);
}
