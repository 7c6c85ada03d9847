#pragma once
// A view, a projection and the six planes of the view volume they make together.
// Clip depth runs from −w (near) to +w (far). A camera has no constructor: the
// game's cameras live in its zero-filled record.
#include "engine/math/matrix4x4.h"
#include "engine/math/vectors.h"

struct Camera {
    Matrix4x4 view;        // world to view space
    Matrix4x4 projection;  // view space to clip space
    // World-space planes (a, b, c, d) in the order left, right, top, bottom, far,
    // near. Each normal has unit length and points into the view volume, so d plus
    // the dot product with a point is its signed distance, >= 0 inside.
    Vector4D frustumPlanes[6];
};

// Writes the perspective terms of the projection (elements 0, 5, 10, 11, 14, 15)
// from a vertical field of view in degrees. The other ten elements must already
// be 0, as in a zero-filled or identity matrix. Nothing is written when
// zNear == zFar, the half angle's sine is 0, or aspect is 0.
void setPerspective(Camera& camera, f32 fovDegrees, f32 aspect, f32 zNear, f32 zFar);

// Derives `frustumPlanes` from projection × view.
void computeFrustumPlanes(Camera& camera);
