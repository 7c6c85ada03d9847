/*
 * Finds the closest triangle a ray hits by testing every one in world space. Each corner is
 * scaled, rotated and moved before the test, so the ray needs no conversion and the distance stays
 * in world terms. The nearest hit so far is kept while the loop runs.
 */
#include "engine/mesh/rayMesh.h"

#include "engine/mesh/vertexFormats.h"

namespace {

const f64 EPSILON = 0.00001;

}  // namespace

bool intersectRayMesh(const Vector3D& origin, const Vector3D& direction, const Vector3D& position,
                      const Vector3D& scale, const Quaternion& rotation, f32& distance, const f32* vertices,
                      const u32* indices, u32 indexCount, VertexFormat vertexFormat) {
    distance = -1.0f;
    if (indexCount == 0 || !isKnownVertexFormat(vertexFormat)) {
        return false;
    }
    const u32 stride = u32(floatsPerVertex[vertexFormat]);
    const bool hasZ = positionComponents[vertexFormat] == 3;
    f32 best = 10000000.0f;

    for (u32 t = 0; t + 3 <= indexCount; t += 3) {
        Vector3D w[3];
        for (u32 k = 0; k < 3; ++k) {
            const f32* p = vertices + u64(indices[t + k]) * stride;
            Vector3D placed(scale.x * p[0], scale.y * p[1], hasZ ? scale.z * p[2] : 0.0f);
            rotation.rotate(placed);
            w[k] = position + placed;
        }
        // For corners (0,0,0), (1,0,0), (0,1,0), origin (0.25,0.25,1) and direction (0,0,-1), det
        // is 1, u and v are 0.25 and hit is 1.
        const Vector3D e1 = w[1] - w[0];
        const Vector3D e2 = w[2] - w[0];
        const Vector3D h = cross(direction, e2);
        const f32 det = dot(e1, h);
        // A determinant near 0 means the ray runs along the triangle's plane or the triangle has
        // no area; dividing by it would be meaningless.
        if (f64(det) > -EPSILON && f64(det) < EPSILON) {
            continue;
        }
        const Vector3D s = origin - w[0];
        const f32 u = dot(s, h) / det;
        if (u < 0.0f || u > 1.0f) {
            continue;
        }
        const Vector3D k = cross(s, e1);
        const f32 v = dot(direction, k) / det;
        if (v < 0.0f || u + v > 1.0f) {
            continue;
        }
        const f32 hit = dot(e2, k) / det;
        if (f64(hit) > EPSILON && hit < best) {
            best = hit;
            distance = hit;
        }
    }
    // Without a hit the distance is still -1, so this is false.
    return f64(distance) > EPSILON;
}
