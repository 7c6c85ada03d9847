/*
 * Builds rotations and matrices for the math tests and compares results within a tolerance. The
 * helpers fix the conventions that the tests share: matrices stored by columns, and quaternions as
 * x, y, z, w with w the cosine of half the angle.
 */
#pragma once
// Small helpers shared by the math tests.
#include <gtest/gtest.h>
#include <math.h>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vectors.h"

// The axis may have any length except zero, which would divide by zero. 90° about (0, 0, 1) gives
// (0, 0, 0.7071, 0.7071).
inline Quaternion axisAngle(f32 ax, f32 ay, f32 az, f32 degrees) {
    f32 half = degrees * 0.5f * 3.14159265358979f / 180.0f;
    f32 len = sqrtf(ax * ax + ay * ay + az * az);
    f32 s = sinf(half) / len;
    return {ax * s, ay * s, az * s, cosf(half)};
}

// M × (p, w), returned as its x, y, z.
inline Vector3D transformPoint(const Matrix4x4& m, const Vector3D& p, f32 w = 1.0f) {
    // Elements 12 to 14 are the translation, so w = 0 turns p as a direction. The result's own
    // fourth component is not returned, and a projective matrix needs it worked out by the caller.
    return Vector3D(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12] * w, m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13] * w,
                    m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14] * w);
}

inline Matrix4x4 identityMatrix() {
    Matrix4x4 m;
    m.setIdentity();
    return m;
}

inline void expectVectorNear(const Vector3D& actual, const Vector3D& expected, f32 tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectQuaternionNear(const Quaternion& actual, const Quaternion& expected, f32 tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Equal as rotations: q and −q are the same turn.
inline void expectSameRotation(const Quaternion& actual, const Quaternion& expected, f32 tolerance = 1e-5f) {
    // A negative dot product means the two lie in opposite halves, so the expected value is
    // negated before comparing.
    f32 d = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w;
    f32 sign = d < 0.0f ? -1.0f : 1.0f;
    expectQuaternionNear(actual, {sign * expected.x, sign * expected.y, sign * expected.z, sign * expected.w},
                         tolerance);
}

// A tolerance of 0 asks for equal values, though 0 and −0 still match.
inline void expectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, f32 tolerance = 1e-5f) {
    for (u32 i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
    }
}
