/*
 * Fills a projection from lens values, and turns projection and view into six normalised planes.
 * The planes are a snapshot: after either matrix changes, computeFrustumPlanes has to run again.
 */
#include "engine/math/camera.h"

#include <math.h>

#include "engine/math/angles.h"

void setPerspective(Camera& camera, f32 fovDegrees, f32 aspect, f32 zNear, f32 zFar) {
    f32 halfAngle = f32(f64(fovDegrees) * 0.5 * DEGREES_TO_RADIANS);
    f32 sine = sinf(halfAngle);
    if (zNear - zFar == 0.0f || sine == 0.0f || aspect == 0.0f) {
        return;
    }
    // The cotangent of the half angle: 90 degrees gives 1, and an aspect of 2 then makes p[0] 0.5.
    f32 c = cosf(halfAngle) / sine;
    Matrix4x4& p = camera.projection;
    p[11] = -1.0f;
    p[15] = 0.0f;
    p[5] = c;
    p[0] = c / aspect;
    // With near 1 and far 3 this is -3 and p[10] is -2, so z = -1 gives depth -1 and z = -3 gives
    // 3 / 3 = 1.
    p[14] = (2.0f * zNear) * zFar / (zNear - zFar);
    p[10] = (zNear + zFar) / (zNear - zFar);
}

void computeFrustumPlanes(Camera& camera) {
    Matrix4x4 m;
    camera.projection.multiply(camera.view, m);
    Vector4D rows[4];
    for (u32 k = 0; k < 4; ++k) {
        rows[k] = {m[k], m[4 + k], m[8 + k], m[12 + k]};
    }
    // Row 3 plus or minus the row of each clip axis, in the order left, right,
    // top, bottom, far, near.
    static const u32 axis[6] = {0, 0, 1, 1, 2, 2};
    static const f32 sign[6] = {1.0f, -1.0f, -1.0f, 1.0f, -1.0f, 1.0f};
    for (u32 i = 0; i < 6; ++i) {
        const Vector4D& a = rows[axis[i]];
        Vector4D plane = {rows[3].x + sign[i] * a.x, rows[3].y + sign[i] * a.y, rows[3].z + sign[i] * a.z,
                          rows[3].w + sign[i] * a.w};
        f32 len = sqrtf(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
        // The fourth term is divided too, or it would no longer be a distance.
        camera.frustumPlanes[i] = {plane.x / len, plane.y / len, plane.z / len, plane.w / len};
    }
}
