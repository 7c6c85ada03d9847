/*
 * Checks the view matrix that lookAt builds from an eye, a target and an up vector. Known points
 * are sent through the matrix, its rotation rows are tested against each other, and one case has
 * an up vector that gives no sideways direction.
 */
#include "engine/math/lookAt.h"

#include <gtest/gtest.h>

#include "mathTestSupport.h"

namespace {

TEST(LookAt, AlongMinusZGivesTheIdentityRotation) {
    Matrix4x4 out = {};
    lookAt(out, Vector3D(0, 0, 5), Vector3D(0, 0, 0), Vector3D(0, 1, 0));
    Matrix4x4 expected = identityMatrix();
    expected[14] = -5;
    expectMatrixNear(out, expected, 0.0f);
}

TEST(LookAt, MapsEyeToOriginAndTargetOntoMinusZ) {
    Vector3D eye(39.826656f, 20.62184f, 46.000019f);
    Vector3D target(0, 0, 0);
    Vector3D up(0, 0, 1);
    Matrix4x4 view;
    lookAt(view, eye, target, up);
    expectVectorNear(transformPoint(view, eye), Vector3D(0, 0, 0), 1e-4f);
    expectVectorNear(transformPoint(view, target), Vector3D(0, 0, -length(target - eye)), 1e-4f);
    // The world's up stays above the view axis, and a point to the right of the
    // view direction lands on +x.
    Vector3D above = transformPoint(view, eye + up, 0.0f);
    // With w = 0 the translation drops out and eye + up is turned as a direction. The target is
    // the origin, so eye lies on the view axis and adds nothing to x or y.
    EXPECT_GT(above.y, 0.0f);
    EXPECT_NEAR(above.x, 0.0f, 1e-6f);
    Vector3D right = cross(target - eye, up);
    EXPECT_GT(transformPoint(view, eye + right).x, 0.0f);
    // The rotation rows are orthonormal.
    for (u32 a = 0; a < 3; ++a) {
        for (u32 b = 0; b < 3; ++b) {
            // Row a of the rotation is elements a, 4 + a and 8 + a, as the matrix is stored by
            // columns.
            f32 d = view[a] * view[b] + view[4 + a] * view[4 + b] + view[8 + a] * view[8 + b];
            EXPECT_NEAR(d, a == b ? 1.0f : 0.0f, 1e-5f);
        }
    }
    EXPECT_EQ(view[3], 0.0f);
    EXPECT_EQ(view[7], 0.0f);
    EXPECT_EQ(view[11], 0.0f);
    EXPECT_EQ(view[15], 1.0f);
}

TEST(LookAt, UpAlongTheViewLeavesSideAndUpRowsZero) {
    Matrix4x4 out;
    for (u32 i = 0; i < 16; ++i) {
        out[i] = 9.0f;
    }
    // View direction and up are parallel, so their cross product is zero and there is no side
    // vector to normalise.
    lookAt(out, Vector3D(1, 2, 3), Vector3D(1, 2, 0), Vector3D(0, 0, 2));
    const u32 zero[8] = {0, 4, 8, 1, 5, 9, 12, 13};
    for (u32 i : zero) {
        EXPECT_EQ(out[i], 0.0f) << "element " << i;
    }
    // The forward row is still there: f = (0, 0, −1).
    EXPECT_EQ(out[10], 1.0f);
    // The eye's distance along the forward row: f · eye = −1 × 3.
    EXPECT_EQ(out[14], -3.0f);
}

}  // namespace
