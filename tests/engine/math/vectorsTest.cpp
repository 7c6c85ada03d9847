/*
 * Checks the basic vector operations, among them normalising in place and the handedness of the
 * cross product, against results worked out by hand.
 */
#include "engine/math/vectors.h"

#include <gtest/gtest.h>

#include "mathTestSupport.h"

namespace {

TEST(Vector3D, NormalizeDividesByLength) {
    struct Case {
        Vector3D in, out;
    };
    const Case cases[] = {
        {Vector3D(3, 0, 4), Vector3D(0.6f, 0, 0.8f)},
        {Vector3D(0, -2, 0), Vector3D(0, -1, 0)},
        {Vector3D(1, 1, 1), Vector3D(0.57735026f, 0.57735026f, 0.57735026f)},
    };
    for (const Case& c : cases) {
        Vector3D v = c.in;
        v.normalize();
        expectVectorNear(v, c.out);
    }
}

// Dividing by a length of 0 would give NaN, which equals nothing and would fail these comparisons.
TEST(Vector3D, NormalizeLeavesTheZeroVector) {
    Vector3D v(0, 0, 0);
    v.normalize();
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
}

TEST(Vector3D, CrossIsRightHanded) {
    expectVectorNear(cross(Vector3D(1, 0, 0), Vector3D(0, 1, 0)), Vector3D(0, 0, 1));
    expectVectorNear(cross(Vector3D(0, 1, 0), Vector3D(0, 0, 1)), Vector3D(1, 0, 0));
    expectVectorNear(cross(Vector3D(0, 0, 1), Vector3D(1, 0, 0)), Vector3D(0, 1, 0));
    // (2 × 6 − 3 × 5, 3 × 4 − 1 × 6, 1 × 5 − 2 × 4).
    expectVectorNear(cross(Vector3D(1, 2, 3), Vector3D(4, 5, 6)), Vector3D(-3, 6, -3));
}

TEST(Vector3D, ComponentOperations) {
    Vector3D a(1, 2, 3), b(4, -5, 6);
    expectVectorNear(a + b, Vector3D(5, -3, 9));
    expectVectorNear(a - b, Vector3D(-3, 7, -3));
    expectVectorNear(-a, Vector3D(-1, -2, -3));
    expectVectorNear(a * 2.0f, Vector3D(2, 4, 6));
    // 4 − 10 + 18 = 12, where the negative component shows a lost sign. The length below is √(4 +
    // 9 + 36) = 7.
    EXPECT_FLOAT_EQ(dot(a, b), 12.0f);
    EXPECT_FLOAT_EQ(length(Vector3D(2, 3, 6)), 7.0f);
}

}  // namespace
