#include <math.h>
#include <string.h>

#include "engine/math/vectors.h"
#include "engine/mesh/meshData.h"
#include "engine/mesh/vertexFormats.h"

namespace {

// A two-component position lies in the plane z = 0.
Vector3D positionOf(const f32* vertex, i32 components) {
    return Vector3D(vertex[0], vertex[1], components == 3 ? vertex[2] : 0.0f);
}

void normalizeUnlessZero(Vector3D& v) {
    const f32 squared = v.x * v.x + v.y * v.y + v.z * v.z;
    if (squared != 0.0f) {
        const f32 len = sqrtf(squared);
        v = Vector3D(v.x / len, v.y / len, v.z / len);
    }
}

}  // namespace

void MeshData::computeNormals() {
    if (!isKnownVertexFormat(vertexFormat) || normalOffset[vertexFormat] < 0) {
        return;
    }
    const u32 stride = u32(floatsPerVertex[vertexFormat]);
    const i32 normal = normalOffset[vertexFormat];
    const i32 components = positionComponents[vertexFormat];
    const u32 n = vertexCount();
    if (n == 0) {
        return;
    }

    // One pass over the triangles in order adds each face normal to its vertices,
    // which gives every vertex the same sum, in the same order, as scanning the
    // whole index list once per vertex. A triangle counts once per vertex even
    // when it names the vertex twice.
    DynamicArray<Vector3D> sums;
    DynamicArray<u8> used;
    sums.resize(n);
    used.resize(n);
    memset(used.data, 0, n);
    for (u32 v = 0; v < n; ++v) {
        sums[v] = Vector3D(0.0f, 0.0f, 0.0f);
    }

    for (u32 t = 0; t + 3 <= indices.count; t += 3) {
        const u32 a = indices[t];
        const u32 b = indices[t + 1];
        const u32 c = indices[t + 2];
        if (a >= n || b >= n || c >= n) {
            continue;
        }
        const Vector3D p0 = positionOf(vertices.data + u64(a) * stride, components);
        const Vector3D p1 = positionOf(vertices.data + u64(b) * stride, components);
        const Vector3D p2 = positionOf(vertices.data + u64(c) * stride, components);
        Vector3D face = cross(p1 - p0, p2 - p1);
        normalizeUnlessZero(face);
        sums[a] = sums[a] + face;
        used[a] = 1;
        if (b != a) {
            sums[b] = sums[b] + face;
            used[b] = 1;
        }
        if (c != a && c != b) {
            sums[c] = sums[c] + face;
            used[c] = 1;
        }
    }

    for (u32 v = 0; v < n; ++v) {
        Vector3D result(0.0f, 0.0f, 1.0f);
        if (used[v]) {
            result = sums[v];
            normalizeUnlessZero(result);
        }
        f32* slot = vertices.data + u64(v) * stride + normal;
        slot[0] = result.x;
        slot[1] = result.y;
        slot[2] = result.z;
    }
}
