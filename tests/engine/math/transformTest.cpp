/*
 * Checks how a position, scale and rotation become a matrix and are read back from one. applyTo
 * multiplies onto the matrix it is given, so the tests start from the identity or from a parent.
 * fromMatrix splits such a product up again, which works for positive scales.
 */
#include "engine/math/transform.h"

#include <gtest/gtest.h>

#include "mathTestSupport.h"

namespace {

// Different scales on each axis and a quarter turn make the result depend on the order of the
// steps.
Transform sampleTransform() {
    Transform t;
    t.position = Vector3D(1, 2, 3);
    t.scale = Vector3D(2, 3, 4);
    t.rotation = axisAngle(0, 0, 1, 90);
    return t;
}

TEST(Transform, SetIdentity) {
    Transform t = sampleTransform();
    t.setIdentity();
    expectVectorNear(t.position, Vector3D(0, 0, 0), 0.0f);
    expectVectorNear(t.scale, Vector3D(1, 1, 1), 0.0f);
    expectQuaternionNear(t.rotation, {0, 0, 0, 1}, 0.0f);
}

TEST(Transform, ApplyToScalesThenRotatesThenMoves) {
    Matrix4x4 m = identityMatrix();
    sampleTransform().applyTo(m);
    // (1, 1, 1) scaled is (2, 3, 4), turned 90° about z is (−3, 2, 4), moved is (−2, 4, 7).
    expectVectorNear(transformPoint(m, Vector3D(1, 1, 1)), Vector3D(-2, 4, 7));
    EXPECT_FLOAT_EQ(m[15], 1.0f);
    // Elements 3 and 15 belong to the bottom row, which must stay affine.
    EXPECT_FLOAT_EQ(m[3], 0.0f);
}

TEST(Transform, ApplyToMultipliesOnTheRight) {
    Matrix4x4 parent = identityMatrix();
    parent.translate(Vector3D(0, 0, 5));
    parent[0] = 10;  // stretch x after the child's own placement
    sampleTransform().applyTo(parent);
    // The child alone gives (−2, 4, 7). The parent then stretches x to −20 and moves z to 12.
    expectVectorNear(transformPoint(parent, Vector3D(1, 1, 1)), Vector3D(-20, 4, 12));
}

TEST(Transform, ApplyTranslationAndApplyScale) {
    Transform t = sampleTransform();
    Matrix4x4 m = identityMatrix();
    t.applyTranslation(m);
    t.applyScale(m);
    // m = T × S: (1, 1, 1) becomes (2, 3, 4) + (1, 2, 3).
    expectVectorNear(transformPoint(m, Vector3D(1, 1, 1)), Vector3D(3, 5, 7));

    Matrix4x4 s = identityMatrix();
    t.applyScale(s);
    // The scale is already in s, so the position (1, 2, 3) is multiplied by (2, 3, 4).
    t.applyTranslation(s);
    // m = S × T: the move is scaled too.
    expectVectorNear(transformPoint(s, Vector3D(0, 0, 0)), Vector3D(2, 6, 12));
}

TEST(Transform, FromMatrixUndoesApplyTo) {
    // Scales are positive here, since fromMatrix cannot return a negative one.
    const Transform cases[] = {
        sampleTransform(),
        {Vector3D(-5, 0.5f, 8), Vector3D(1, 1, 1), axisAngle(1, 1, 0, 30)},
        {Vector3D(0, 0, 0), Vector3D(0.25f, 7, 1), axisAngle(2, -1, 3, 160)},
        {Vector3D(3, 3, 3), Vector3D(1, 2, 1), axisAngle(0, 1, 0, 200)},
    };
    for (const Transform& t : cases) {
        Matrix4x4 m = identityMatrix();
        t.applyTo(m);
        Transform out;
        Transform::fromMatrix(out, m);
        expectVectorNear(out.position, t.position, 1e-5f);
        expectVectorNear(out.scale, t.scale, 1e-5f);
        // 200° has a negative w, so the quaternion read back may be the negated one.
        expectSameRotation(out.rotation, t.rotation, 1e-5f);
    }
}

TEST(Transform, FromMatrixGivesANegativeScalePositive) {
    Matrix4x4 m = identityMatrix();
    m[0] = -2;  // mirrored x
    m[13] = 4;
    Transform out;
    // Scale comes from column lengths, so −2 is read as 2 and applying the result again would not
    // restore the mirror.
    Transform::fromMatrix(out, m);
    expectVectorNear(out.position, Vector3D(0, 4, 0));
    expectVectorNear(out.scale, Vector3D(2, 1, 1));
    // No quaternion holds a mirror: the block diag(−1, 1, 1) has trace 1 and comes out unturned.
    expectQuaternionNear(out.rotation, {0, 0, 0, 1});
}

}  // namespace
