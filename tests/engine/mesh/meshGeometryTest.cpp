// Builders and smooth normals.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include "engine/math/vectors.h"
#include "engine/mesh/meshData.h"
#include "engine/mesh/vertexFormats.h"
#include "meshTestSupport.h"

namespace {

// Finds the normal from the layout tables: vertex v starts at v times the slots per vertex, and
// the format's normal offset is added. The mesh's format must have normals, since a layout without
// them has a negative offset.
Vector3D normalOf(const MeshData& mesh, u32 v) {
    const f32* n = mesh.vertices.data + v * u32(floatsPerVertex[mesh.vertexFormat]) + normalOffset[mesh.vertexFormat];
    return Vector3D(n[0], n[1], n[2]);
}

void expectVector(const Vector3D& actual, f32 x, f32 y, f32 z) {
    EXPECT_NEAR(actual.x, x, 1e-6f);
    EXPECT_NEAR(actual.y, y, 1e-6f);
    EXPECT_NEAR(actual.z, z, 1e-6f);
}

TEST(MeshBuilders, QuadInFormat0HasWhiteColoursAndUntouchedNormals) {
    MeshData mesh;
    mesh.makeQuad();
    // Format 0 takes 11 slots per vertex: position in 0 to 2, texture coordinates in 3 and 4,
    // colour in 5 to 7 and normal in 8 to 10, so four vertices fill 44.
    ASSERT_EQ(mesh.vertices.count, 44u);
    // With corners (0,0), (0,1), (1,0), (1,1), the first triangle 0, 2, 1 runs counter-clockwise
    // seen from +z, which is what makes the computed normals point to +z.
    EXPECT_EQ(indicesOf(mesh), (std::vector<u32>{0, 2, 1, 1, 2, 3}));
    for (u32 v = 0; v < 4; ++v) {
        for (u32 c = 0; c < 3; ++c) EXPECT_EQ(mesh.vertices[v * 11 + 5 + c], 1.0f);
        expectVector(normalOf(mesh, v), 0, 0, 0);
    }
}

TEST(MeshBuilders, QuadInFormat8TakesItsTextureCoordinatesFromItsCorners) {
    MeshData mesh;
    mesh.vertexFormat = 8;
    mesh.makeQuad();
    // Format 8 has 8 slots: x, y, u, v and four colour components, with no z and no normal.
    ASSERT_EQ(mesh.vertices.count, 32u);
    const f32 corners[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (u32 v = 0; v < 4; ++v) {
        const std::vector<f32> expected = {corners[v][0], corners[v][1], corners[v][0], corners[v][1], 1, 1, 1, 1};
        EXPECT_EQ(std::vector<f32>(mesh.vertices.data + v * 8, mesh.vertices.data + v * 8 + 8), expected);
    }
}

TEST(MeshBuilders, CubeOfPositionsOnly) {
    MeshData mesh;
    mesh.vertexFormat = 3;
    mesh.makeCube();
    // Each of the six faces has four vertices of its own, 24 in all at 3 slots each, so that
    // corners shared in space can still have different normals.
    EXPECT_EQ(mesh.vertices.count, 72u);
    // Face f uses the vertices from 4f on. Even faces repeat the quad's order 0, 2, 1, 1, 2, 3 and
    // odd ones the reverse winding 0, 1, 2, 1, 3, 2, so both faces of an opposite pair can point
    // outward.
    EXPECT_EQ(indicesOf(mesh), (std::vector<u32>{0,  2,  1,  1,  2,  3,  4,  5,  6,  5,  7,  6,
                                                 8,  10, 9,  9,  10, 11, 12, 13, 14, 13, 15, 14,
                                                 16, 18, 17, 17, 18, 19, 20, 21, 22, 21, 23, 22}));
    EXPECT_EQ(std::vector<f32>(mesh.vertices.data + 12 * 3, mesh.vertices.data + 13 * 3), (std::vector<f32>{0, 0, 0}));
    EXPECT_EQ(std::vector<f32>(mesh.vertices.data + 23 * 3, mesh.vertices.data + 24 * 3), (std::vector<f32>{1, 1, 1}));
}

TEST(MeshBuilders, AQuadOverALargerMeshReusesItsBlocksAndZeroesThem) {
    MeshData mesh;
    mesh.makeCube();
    // Fills the normal slots with values other than zero. Without this the final check could pass
    // even if makeQuad left the cube's old data in the block.
    mesh.computeNormals();
    const f32* vertexBlock = mesh.vertices.data;
    const u32* indexBlock = mesh.indices.data;
    mesh.makeQuad();
    EXPECT_EQ(mesh.vertices.data, vertexBlock);
    EXPECT_EQ(mesh.indices.data, indexBlock);
    EXPECT_EQ(mesh.vertices.count, 44u);
    EXPECT_EQ(mesh.indices.count, 6u);
    for (u32 v = 0; v < 4; ++v) expectVector(normalOf(mesh, v), 0, 0, 0);
}

TEST(MeshBuilders, AddVertexWritesOnlyThePositionItsLayoutHas) {
    MeshData mesh;
    mesh.vertexFormat = 8;
    mesh.addVertex(1, 2, 3);
    EXPECT_EQ(slotsOf(mesh), (std::vector<f32>{1, 2, 0, 0, 0, 0, 0, 0}));
    mesh.vertexFormat = 3;
    // Empties the list before the next vertex, since the 8 slots written under format 8 would
    // otherwise be counted as vertices of 3 slots.
    mesh.vertices.count = 0;
    mesh.addVertex(1, 2, 3);
    EXPECT_EQ(slotsOf(mesh), (std::vector<f32>{1, 2, 3}));
}

TEST(MeshNormals, QuadNormalsFacePlusZ) {
    MeshData mesh;
    mesh.makeQuad();
    mesh.computeNormals();
    for (u32 v = 0; v < 4; ++v) expectVector(normalOf(mesh, v), 0, 0, 1);
}

TEST(MeshNormals, CubeVerticesGetTheirFacesOutwardNormal) {
    MeshData mesh;
    mesh.makeCube();
    mesh.computeNormals();
    const f32 outward[6][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    // Vertices come in groups of four per face, so v / 4 picks the row: vertex 13 gives row 3, the
    // face towards -x.
    for (u32 v = 0; v < 24; ++v) expectVector(normalOf(mesh, v), outward[v / 4][0], outward[v / 4][1], outward[v / 4][2]);
}

TEST(MeshNormals, AVertexNoTriangleUsesFacesPlusZ) {
    MeshData mesh;
    mesh.makeQuad();
    // The new vertex gets index 4, while the quad's six indices only reach 3, so no triangle names
    // it.
    mesh.addVertex(5, 5, 5);
    const u32 last = mesh.vertexCount() - 1;
    f32* n = mesh.vertices.data + last * 11 + 8;
    // A stale value in the normal shows that computeNormals overwrites it rather than leaving or
    // adding to it.
    n[0] = 9;
    mesh.computeNormals();
    expectVector(normalOf(mesh, last), 0, 0, 1);
}

TEST(MeshNormals, ALayoutWithoutNormalsIsLeftAlone) {
    MeshData mesh;
    mesh.vertexFormat = 3;
    mesh.makeQuad();
    const std::vector<f32> before = slotsOf(mesh);
    mesh.computeNormals();
    EXPECT_EQ(slotsOf(mesh), before);
}

// The normals equal those of the plain rule, scanning every triangle for every
// vertex, bit for bit: the same face normals added in the same order.
TEST(MeshNormals, MatchTheScanOfEveryTriangleForEveryVertex) {
    MeshData mesh;
    u32 seed = 12345;
    // A fixed seed and wrapping u32 arithmetic repeat the same sequence on each run. The low 8
    // bits are dropped because they repeat after short periods in a generator of this kind.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // The compiler may choose the order of the three next() calls. That does no harm here, as the
    // expected normals are worked out from the positions stored in the mesh.
    for (u32 v = 0; v < 40; ++v) mesh.addVertex(f32(next() % 1000) / 97.0f, f32(next() % 1000) / 89.0f, f32(next() % 1000) / 83.0f);
    for (u32 t = 0; t < 90; ++t) {
        // Indices stay below 38 while there are 40 vertices, so vertices 38 and 39 are named by no
        // triangle and reach the (0, 0, 1) case below.
        const u32 a = next() % 38;
        mesh.indices.push(a);
        mesh.indices.push(t % 7 == 0 ? a : next() % 38);  // some triangles name a vertex twice
        mesh.indices.push(next() % 38);
    }
    mesh.computeNormals();
    for (u32 v = 0; v < 40; ++v) {
        Vector3D sum(0, 0, 0);
        bool used = false;
        for (u32 t = 0; t + 3 <= mesh.indices.count; t += 3) {
            const u32 a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
            // A triangle that names v twice still adds its face normal once, because this tests
            // membership and does not count corners.
            if (a != v && b != v && c != v) continue;
            const f32* p0 = &mesh.vertices[a * 11];
            const f32* p1 = &mesh.vertices[b * 11];
            const f32* p2 = &mesh.vertices[c * 11];
            // The second edge runs from p1 to p2, not from p0. Both choices give the same cross
            // product on paper but round differently, and the exact comparison below depends on
            // this one.
            Vector3D face = cross(Vector3D(p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]),
                                  Vector3D(p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]));
            // Each face is normalised before it is added, so large and small triangles weigh the
            // same in the sum.
            face.normalize();
            sum = sum + face;
            used = true;
        }
        if (used) sum.normalize();
        else sum = Vector3D(0, 0, 1);
        const Vector3D n = normalOf(mesh, v);
        EXPECT_EQ(n.x, sum.x) << v;
        EXPECT_EQ(n.y, sum.y) << v;
        EXPECT_EQ(n.z, sum.z) << v;
    }
}

}  // namespace
