/*
 * Checks how quaternions turn vectors, fill matrices, combine and blend. The same turns go through
 * toMatrix and rotate, so the two must agree on direction. Products and blends are then checked by
 * the vectors they turn or by their components, including calls that write into one of their own
 * inputs.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include "mathTestSupport.h"

namespace {

TEST(Quaternion, IdentityToMatrixWritesOnlyTheRotationBlock) {
    Matrix4x4 m;
    for (u32 i = 0; i < 16; ++i) {
        // Marks each element, so that the ones toMatrix must leave alone can be told from the ones
        // it sets.
        m[i] = 7.0f;
    }
    Quaternion{0, 0, 0, 1}.toMatrix(m);
    const u32 block[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (u32 i : block) {
        EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << "element " << i;
    }
    const u32 untouched[7] = {3, 7, 11, 12, 13, 14, 15};
    for (u32 i : untouched) {
        EXPECT_EQ(m[i], 7.0f) << "element " << i;
    }
}

TEST(Quaternion, ToMatrixTurnsCounterClockwise) {
    struct Case {
        Quaternion q;
        Vector3D in, out;
    };
    // One quarter turn about each axis, then 120° about (1, 1, 1), which carries x to y, y to z
    // and z to x.
    const Case cases[] = {
        {axisAngle(0, 0, 1, 90), Vector3D(1, 0, 0), Vector3D(0, 1, 0)},
        {axisAngle(1, 0, 0, 90), Vector3D(0, 1, 0), Vector3D(0, 0, 1)},
        {axisAngle(0, 1, 0, 90), Vector3D(0, 0, 1), Vector3D(1, 0, 0)},
        {axisAngle(1, 1, 1, 120), Vector3D(1, 0, 0), Vector3D(0, 1, 0)},
    };
    for (const Case& c : cases) {
        Matrix4x4 m = identityMatrix();
        c.q.toMatrix(m);
        expectVectorNear(transformPoint(m, c.in), c.out);
        Vector3D v = c.in;
        c.q.rotate(v);
        expectVectorNear(v, c.out);
    }
}

TEST(Quaternion, RotateScalesByTheLength) {
    Vector3D v(1, -2, 3);
    // The factor is the length itself: length 2 doubles the vector, where the plain product q v q*
    // would multiply it by 4.
    Quaternion{0, 0, 0, 2}.rotate(v);
    expectVectorNear(v, Vector3D(2, -4, 6));

    // A turn of length 3 turns and triples.
    Quaternion q = axisAngle(0, 0, 1, 90);
    q = {q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    Vector3D x(1, 0, 0);
    q.rotate(x);
    expectVectorNear(x, Vector3D(0, 3, 0), 1e-5f);
}

TEST(Quaternion, MultiplyAppliesTheFirstArgumentFirst) {
    Quaternion a = axisAngle(0, 0, 1, 90);  // x -> y
    Quaternion b = axisAngle(1, 0, 0, 90);  // y -> z
    Quaternion out;
    Quaternion& returned = Quaternion::multiply(out, a, b);
    EXPECT_EQ(&returned, &out);
    // a takes x to y, then b takes y to z.
    Vector3D v(1, 0, 0);
    out.rotate(v);
    expectVectorNear(v, Vector3D(0, 0, 1));

    // The other order turns x into y and leaves it there.
    Quaternion reversed;
    Quaternion::multiply(reversed, b, a);
    Vector3D w(1, 0, 0);
    reversed.rotate(w);
    expectVectorNear(w, Vector3D(0, 1, 0));
}

TEST(Quaternion, MultiplyMayWriteIntoEitherInput) {
    Quaternion a = axisAngle(0, 0, 1, 90);
    Quaternion b = axisAngle(1, 2, 3, 40);
    Quaternion expected;
    // The reference for the aliased calls below, which must match it exactly. They fail if a
    // component is stored before the inputs have been read.
    Quaternion::multiply(expected, a, b);

    Quaternion intoA = a;
    Quaternion::multiply(intoA, intoA, b);
    expectQuaternionNear(intoA, expected, 0.0f);

    Quaternion intoB = b;
    Quaternion::multiply(intoB, a, intoB);
    expectQuaternionNear(intoB, expected, 0.0f);

    Quaternion square = a;
    Quaternion::multiply(square, square, square);
    // Two quarter turns make a half turn. The sign is left open, as either one is the same
    // rotation.
    expectSameRotation(square, axisAngle(0, 0, 1, 180));
}

TEST(Slerp, TAtOrPastOneGivesBExactly) {
    Quaternion a = axisAngle(0, 0, 1, 30);
    // Its squared length is 0.95, so the exact comparison also shows that b is neither negated nor
    // normalised on the way out.
    Quaternion b = {-0.1f, -0.2f, -0.3f, -0.9f};  // a·b < 0
    for (f32 t : {1.0f, 1.5f}) {
        Quaternion out;
        slerp(out, a, b, t);
        EXPECT_EQ(out.x, b.x);
        EXPECT_EQ(out.y, b.y);
        EXPECT_EQ(out.z, b.z);
        EXPECT_EQ(out.w, b.w);
    }
}

TEST(Slerp, TZeroGivesA) {
    Quaternion a = axisAngle(0, 1, 0, 20);
    Quaternion b = axisAngle(1, 0, 0, 130);
    Quaternion out;
    slerp(out, a, b, 0.0f);
    // Here a · b is positive, about 0.42, so the components can be compared without regard to
    // sign.
    expectQuaternionNear(out, a, 1e-6f);
}

TEST(Slerp, EqualEndsTakeTheLinearBranch) {
    Quaternion a = axisAngle(1, 1, 0, 70);
    Quaternion out;
    // The angle between equal ends is 0, and the spherical weights would divide by its sine.
    slerp(out, a, a, 0.3f);
    expectQuaternionNear(out, a, 1e-6f);
}

TEST(Slerp, MidpointIsHalfTheTurn) {
    Quaternion a = {0, 0, 0, 1};
    Quaternion b = axisAngle(0, 0, 1, 90);
    Quaternion& out = slerp(a, a, b, 0.5f);  // written into a
    EXPECT_EQ(&out, &a);
    expectQuaternionNear(a, axisAngle(0, 0, 1, 45));
}

TEST(Slerp, TakesTheShorterArc) {
    Quaternion a = {0, 0, 0, 1};
    Quaternion b = axisAngle(0, 0, 1, 90);
    // The same rotation as b, but its dot product with a is negative. Blending without a sign
    // change would go the long way round, through 270°.
    Quaternion negated = {-b.x, -b.y, -b.z, -b.w};
    for (f32 t : {0.25f, 0.5f, 0.75f}) {
        Quaternion out;
        slerp(out, a, negated, t);
        expectQuaternionNear(out, axisAngle(0, 0, 1, 90 * t));
    }
}

TEST(Slerp, ResultIsNotNormalised) {
    // Nearly equal ends are blended linearly: two different lengths give a length between them.
    Quaternion a = {0, 0, 0, 1};
    Quaternion b = {0, 0, 0, 3};
    Quaternion out;
    slerp(out, a, b, 0.5f);
    // 0.5 × 1 + 0.5 × 3 = 2.
    EXPECT_FLOAT_EQ(out.w, 2.0f);
}

}  // namespace
