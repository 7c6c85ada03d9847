#pragma once
// The nearest hit of a ray on a placed mesh.
#include "engine/core/types.h"
#include "engine/math/quaternion.h"
#include "engine/math/vectors.h"
#include "engine/render/rendererTypes.h"

// Each whole triangle of the index list is placed in the world (scaled per axis,
// rotated, then moved to `position`) and tested by Möller–Trumbore; both faces
// count. `distance` is in units of `direction` (the distance along the ray for a
// unit direction), -1 on a miss. Hits at 0.00001 or closer, and beyond 10000000,
// are not reported. The indices must be below the mesh's vertex count, as every
// mesh reader ensures.
bool intersectRayMesh(const Vector3D& origin, const Vector3D& direction, const Vector3D& position,
                      const Vector3D& scale, const Quaternion& rotation, f32& distance, const f32* vertices,
                      const u32* indices, u32 indexCount, VertexFormat vertexFormat);
