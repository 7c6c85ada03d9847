// The ray test against a placed mesh.
#include <gtest/gtest.h>

#include <math.h>

#include "engine/mesh/meshData.h"
#include "engine/mesh/rayMesh.h"

namespace {

// One row of the table. The distance counts lengths of the direction vector, not world units, and
// is -1 for a miss.
struct RayCase {
    const char* name;
    Vector3D origin, direction, position, scale;
    Quaternion rotation;
    bool hit;
    f32 distance;
};

const f32 kHalf = 0.70710678f;  // sin 45°, cos 45°

TEST(RayMesh, AgainstThePlacedUnitQuad) {
    MeshData quad;
    quad.makeQuad();
    const Vector3D zero(0, 0, 0), one(1, 1, 1);
    const Quaternion identity = {0, 0, 0, 1};
    // The moved quad shows the placement: x = 2.5 maps back to (2.5 - 1) / 2 = 0.75, inside the
    // unit quad, while 0.5 maps to -0.25, outside. The quarter turn about x takes the quad's y
    // axis to z, so it lies in y = 0. A ray that starts on the surface does not hit it, as a
    // distance of 0 does not count.
    const RayCase cases[] = {
        {"down onto it", {0.25f, 0.25f, 5}, {0, 0, -1}, zero, one, identity, true, 5},
        {"direction of length 2", {0.25f, 0.25f, 5}, {0, 0, -2}, zero, one, identity, true, 2.5f},
        {"away from it", {0.25f, 0.25f, 5}, {0, 0, 1}, zero, one, identity, false, -1},
        {"onto its back face", {0.25f, 0.25f, -5}, {0, 0, 1}, zero, one, identity, true, 5},
        {"moved and stretched, inside", {2.5f, 0.5f, 5}, {0, 0, -1}, {1, 0, 0}, {2, 2, 1}, identity, true, 5},
        {"moved and stretched, beside", {0.5f, 0.5f, 5}, {0, 0, -1}, {1, 0, 0}, {2, 2, 1}, identity, false, -1},
        {"turned into y = 0", {0.25f, 5, 0.25f}, {0, -1, 0}, zero, one, {kHalf, 0, 0, kHalf}, true, 5},
        {"from a point on it", {0.25f, 0.25f, 0}, {0, 0, -1}, zero, one, identity, false, -1},
        {"along its plane", {-1, 0.25f, 0}, {1, 0, 0}, zero, one, identity, false, -1},
    };
    for (const RayCase& c : cases) {
        // A start value that no row expects shows that the function sets the distance on a miss as
        // well.
        f32 distance = 123;
        const bool hit = intersectRayMesh(c.origin, c.direction, c.position, c.scale, c.rotation, distance,
                                          quad.vertices.data, quad.indices.data, quad.indices.count, quad.vertexFormat);
        EXPECT_EQ(hit, c.hit) << c.name;
        EXPECT_NEAR(distance, c.distance, 1e-5f) << c.name;
    }
}

TEST(RayMesh, TheNearestOfTwoHitsCountsAndATrailingIndexIsIgnored) {
    MeshData mesh;
    mesh.makeQuad();
    for (u32 v = 0; v < 4; ++v) {
        // Repeats the quad's corners at z = 2 as vertices 4 to 7.
        mesh.addVertex(mesh.vertices[v * 11], mesh.vertices[v * 11 + 1], 2);
    }
    // The upper quad's triangles follow the lower one's, so stopping at the first hit would give 5
    // instead of 5 - 2 = 3. The final 0 makes 13 indices, which is four triangles and one index
    // left over.
    const u32 upper[7] = {4, 6, 5, 5, 6, 7, 0};
    for (u32 i : upper) mesh.indices.push(i);
    f32 distance;
    ASSERT_TRUE(intersectRayMesh({0.25f, 0.25f, 5}, {0, 0, -1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0, 1}, distance,
                                 mesh.vertices.data, mesh.indices.data, mesh.indices.count, 0));
    EXPECT_NEAR(distance, 3, 1e-5f);
}

TEST(RayMesh, NoIndicesMeansNoHit) {
    f32 distance = 5;
    // With an index count of 0 neither null pointer may be read, and the distance must still
    // change from 5 to -1.
    EXPECT_FALSE(intersectRayMesh({0, 0, 0}, {0, 0, -1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0, 1}, distance, nullptr,
                                  nullptr, 0, 0));
    EXPECT_EQ(distance, -1.0f);
}

}  // namespace
