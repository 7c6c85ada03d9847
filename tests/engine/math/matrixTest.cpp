/*
 * Checks 4×4 and 3×3 matrices: products, translation, scale, inverses and the way back to a
 * quaternion. Results are held against slow reference products written here, or against values
 * worked out by hand. Both sizes are stored by columns, so element (row r, column c) is at c × 4 +
 * r or c × 3 + r. Several tests pass the same object as input and output, since callers may do so.
 */
#include "engine/math/matrix3x3.h"
#include "engine/math/matrix4x4.h"

#include <gtest/gtest.h>

#include "mathTestSupport.h"

namespace {

// A matrix with no zero and no symmetry, so that order mistakes show.
Matrix4x4 sample() {
    Matrix4x4 m;
    // Each group of four is a column, so the last group holds the translation (5, −6, 7).
    const f32 values[16] = {2, 1, 0.5f, 0, -1, 3, 1, 0, 0.25f, -2, 4, 0, 5, -6, 7, 1};
    for (u32 i = 0; i < 16; ++i) {
        m[i] = values[i];
    }
    return m;
}

// Gives the bottom row (0.5, −0.25, 1, 2), so code that takes it to be (0, 0, 0, 1) gets a wrong
// answer.
Matrix4x4 sampleProjective() {
    Matrix4x4 m = sample();
    m[3] = 0.5f;
    m[7] = -0.25f;
    m[11] = 1.0f;
    m[15] = 2.0f;
    return m;
}

// (row r, column c) of the product, written the long way.
Matrix4x4 naiveProduct(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 out;
    for (u32 r = 0; r < 4; ++r) {
        for (u32 c = 0; c < 4; ++c) {
            f32 sum = 0;
            for (u32 k = 0; k < 4; ++k) {
                // a supplies row r and b supplies column c. Writing to a local result keeps both
                // inputs whole while they are read.
                sum += a[k * 4 + r] * b[c * 4 + k];
            }
            out[c * 4 + r] = sum;
        }
    }
    return out;
}

Matrix4x4 transposed(const Matrix4x4& m) {
    Matrix4x4 out;
    for (u32 r = 0; r < 4; ++r) {
        for (u32 c = 0; c < 4; ++c) {
            out[c * 4 + r] = m[r * 4 + c];
        }
    }
    return out;
}

TEST(Matrix4x4, SetIdentity) {
    Matrix4x4 m = sample();
    m.setIdentity();
    for (u32 i = 0; i < 16; ++i) {
        // Multiples of 5 are the diagonal: 0, 5, 10 and 15.
        EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f);
    }
}

TEST(Matrix4x4, MultiplyAppliesTheRightMatrixFirst) {
    Matrix4x4 translation = identityMatrix();
    translation.translate(Vector3D(10, 0, 0));
    Matrix4x4 scaling = identityMatrix();
    scaling[0] = 2;
    scaling[5] = 2;
    scaling[10] = 2;
    Matrix4x4 out;
    // (1, 1, 1) scales to (2, 2, 2) and moves to (12, 2, 2). In the other order it moves to (11,
    // 1, 1) and scales to (22, 2, 2).
    translation.multiply(scaling, out);  // scale, then move
    expectVectorNear(transformPoint(out, Vector3D(1, 1, 1)), Vector3D(12, 2, 2));
    scaling.multiply(translation, out);  // move, then scale
    expectVectorNear(transformPoint(out, Vector3D(1, 1, 1)), Vector3D(22, 2, 2));
}

TEST(Matrix4x4, MultiplyMatchesTheRowByColumnProduct) {
    Matrix4x4 a = sampleProjective();
    // Transposing moves the translation into the bottom row, so neither operand is affine and the
    // whole 4×4 product is tested.
    Matrix4x4 b = transposed(sample());
    Matrix4x4 out;
    a.multiply(b, out);
    expectMatrixNear(out, naiveProduct(a, b), 1e-4f);
}

TEST(Matrix4x4, MultiplyMayWriteIntoEitherOperand) {
    Matrix4x4 a = sampleProjective();
    Matrix4x4 b = transposed(sample());
    // Taken before any aliased call. A product that stored elements while still reading its
    // operands would differ from it.
    Matrix4x4 expected = naiveProduct(a, b);

    Matrix4x4 intoRight = b;
    a.multiply(intoRight, intoRight);
    expectMatrixNear(intoRight, expected, 1e-4f);

    Matrix4x4 intoLeft = a;
    intoLeft.multiply(b, intoLeft);
    expectMatrixNear(intoLeft, expected, 1e-4f);

    Matrix4x4 square = a;
    // Here both operands and the output are one object.
    square.multiply(square, square);
    expectMatrixNear(square, naiveProduct(a, a), 1e-4f);
}

TEST(Matrix4x4, TranslateMultipliesOnTheRight) {
    Matrix4x4 m = identityMatrix();
    m[0] = 2;  // scale x by 2
    m.translate(Vector3D(1, 2, 3));
    // The x move of 1 passes through the scale of 2. Multiplying on the left would leave it at 1.
    EXPECT_FLOAT_EQ(m[12], 2);
    EXPECT_FLOAT_EQ(m[13], 2);
    EXPECT_FLOAT_EQ(m[14], 3);

    Matrix4x4 general = sampleProjective();
    Matrix4x4 t = identityMatrix();
    t[12] = -1;
    t[13] = 0.5f;
    t[14] = 2;
    // Must be computed first, because translate changes general in place.
    Matrix4x4 expected = naiveProduct(general, t);
    general.translate(Vector3D(-1, 0.5f, 2));
    expectMatrixNear(general, expected, 1e-4f);
}

TEST(Matrix4x4, GetScaleGivesColumnLengths) {
    Matrix4x4 m = identityMatrix();
    Quaternion q = axisAngle(1, 2, 3, 50);
    q.toMatrix(m);
    for (u32 r = 0; r < 3; ++r) {
        m[r] *= 2;
        // A column's length has no sign, so the factor −3 is read back as 3.
        m[4 + r] *= -3;
        m[8 + r] *= 0.5f;
    }
    m[12] = 100;  // the translation does not count
    Vector3D scale;
    m.getScale(scale);
    expectVectorNear(scale, Vector3D(2, 3, 0.5f));
}

TEST(Matrix4x4, ToQuaternionReadsTheUpperLeftBlock) {
    Quaternion q = axisAngle(0, 1, 0, 60);
    // toMatrix replaces just the 3×3 block. The translation and the odd bottom row stay, and must
    // not affect the quaternion.
    Matrix4x4 m = sampleProjective();
    q.toMatrix(m);
    Quaternion out;
    m.toQuaternion(out);
    expectSameRotation(out, q);
}

TEST(Matrix4x4, InverseTransposeOfATranslationIsRowMajor) {
    Matrix4x4 m = identityMatrix();
    m.translate(Vector3D(1, 2, 3));
    Matrix4x4 out;
    Matrix4x4::inverseTranspose(out, m);
    Matrix4x4 expected = identityMatrix();
    // The plain inverse would hold −1, −2, −3 in elements 12 to 14. The transpose moves them to 3,
    // 7 and 11.
    expected[3] = -1;
    expected[7] = -2;
    expected[11] = -3;
    expectMatrixNear(out, expected, 0.0f);
}

TEST(Matrix4x4, InverseTransposeTimesTheMatrixIsTheIdentity) {
    for (const Matrix4x4& m : {sample(), sampleProjective()}) {
        Matrix4x4 out;
        Matrix4x4::inverseTranspose(out, m);
        // Undoing the transpose gives the plain inverse, which must give the identity from both
        // sides.
        Matrix4x4 inverse = transposed(out);
        expectMatrixNear(naiveProduct(inverse, m), identityMatrix(), 1e-5f);
        expectMatrixNear(naiveProduct(m, inverse), identityMatrix(), 1e-5f);

        Matrix4x4 inPlace = m;
        // Reading and writing one object must give exactly the result of the separate call.
        Matrix4x4::inverseTranspose(inPlace, inPlace);
        expectMatrixNear(inPlace, out, 0.0f);
    }
}

TEST(Matrix4x4, InverseTransposeOfASingularMatrixIsTheIdentity) {
    Matrix4x4 m = sample();
    for (u32 r = 0; r < 4; ++r) {
        m[8 + r] = 2 * m[4 + r];  // column 2 = 2 × column 1
    }
    // Starting from other values proves that the identity is written, not left over.
    // Matrix3x3::inverse behaves differently and leaves its output alone.
    Matrix4x4 out = sample();
    Matrix4x4::inverseTranspose(out, m);
    expectMatrixNear(out, identityMatrix(), 0.0f);

    Matrix4x4 zero = {};
    Matrix4x4::inverseTranspose(out, zero);
    expectMatrixNear(out, identityMatrix(), 0.0f);
}

// The same numbers as the upper left block of sample().
Matrix3x3 sample3() {
    Matrix3x3 m;
    const f32 values[9] = {2, 1, 0.5f, -1, 3, 1, 0.25f, -2, 4};
    for (u32 i = 0; i < 9; ++i) {
        m[i] = values[i];
    }
    return m;
}

Matrix3x3 product3(const Matrix3x3& a, const Matrix3x3& b) {
    Matrix3x3 out;
    for (u32 r = 0; r < 3; ++r) {
        for (u32 c = 0; c < 3; ++c) {
            f32 sum = 0;
            for (u32 k = 0; k < 3; ++k) {
                sum += a[k * 3 + r] * b[c * 3 + k];
            }
            out[c * 3 + r] = sum;
        }
    }
    return out;
}

TEST(Matrix3x3, InverseTimesTheMatrixIsTheIdentity) {
    Matrix3x3 m = sample3();
    Matrix3x3 inverse;
    m.inverse(inverse);
    Matrix3x3 left = product3(inverse, m);
    Matrix3x3 right = product3(m, inverse);
    for (u32 i = 0; i < 9; ++i) {
        // In a 3×3 matrix the diagonal is 0, 4 and 8, the multiples of 4.
        f32 expected = (i % 4 == 0) ? 1.0f : 0.0f;
        EXPECT_NEAR(left[i], expected, 1e-5f) << "element " << i;
        EXPECT_NEAR(right[i], expected, 1e-5f) << "element " << i;
    }
}

TEST(Matrix3x3, InverseMayWriteIntoItself) {
    Matrix3x3 m = sample3();
    Matrix3x3 expected;
    // The separate result is needed first, since the next call overwrites m.
    m.inverse(expected);
    m.inverse(m);
    for (u32 i = 0; i < 9; ++i) {
        EXPECT_EQ(m[i], expected[i]);
    }
}

TEST(Matrix3x3, InverseOfASingularMatrixLeavesTheOutput) {
    Matrix3x3 m = sample3();
    for (u32 r = 0; r < 3; ++r) {
        // Column 2 becomes the sum of columns 0 and 1, so the determinant is zero.
        m[6 + r] = m[r] + m[3 + r];
    }
    Matrix3x3 out;
    for (u32 i = 0; i < 9; ++i) {
        out[i] = 42.0f + f32(i);
    }
    m.inverse(out);
    for (u32 i = 0; i < 9; ++i) {
        EXPECT_EQ(out[i], 42.0f + f32(i));
    }
}

// Copies from a column stride of 4 to one of 3: row 2 of column 1 goes from m[6] to block[5].
Matrix3x3 rotationBlock(const Quaternion& q) {
    Matrix4x4 m = identityMatrix();
    q.toMatrix(m);
    Matrix3x3 block;
    for (u32 c = 0; c < 3; ++c) {
        for (u32 r = 0; r < 3; ++r) {
            block[c * 3 + r] = m[c * 4 + r];
        }
    }
    return block;
}

// Half turns have a trace of −1 and take the largest diagonal element's branch.
TEST(Matrix3x3, ToQuaternionOfHalfTurns) {
    struct Case {
        Vector3D axis;
        Quaternion expected;
    };
    const f32 h = 0.70710678f;
    const Case cases[] = {
        {Vector3D(1, 0, 0), {1, 0, 0, 0}},
        {Vector3D(0, 1, 0), {0, 1, 0, 0}},
        {Vector3D(0, 0, 1), {0, 0, 1, 0}},
        {Vector3D(1, 1, 0), {h, h, 0, 0}},  // tie of m00 and m11 keeps i = 0
        {Vector3D(0, 1, 1), {0, h, h, 0}},
    };
    for (const Case& c : cases) {
        Quaternion out = {9, 9, 9, 9};
        rotationBlock(axisAngle(c.axis.x, c.axis.y, c.axis.z, 180)).toQuaternion(out);
        // Compared with the sign, although q and −q are the same turn: the main component must
        // come out positive.
        expectQuaternionNear(out, c.expected, 1e-5f);
    }
}

// Equal diagonal elements keep the lower index, which shows on a degenerate block.
TEST(Matrix3x3, ToQuaternionTiesKeepTheLowerIndex) {
    struct Case {
        f32 diagonal[3];
        Quaternion expected;
    };
    // The first case ties elements 0 and 1, the second ties 1 and 2, the third ties all three.
    // Taking the higher index in the first would give (0, 1, 0, 0).
    const Case cases[] = {
        {{0, 0, -1}, {1, 0, 0, 0}},
        {{-1, 0, 0}, {0, 1, 0, 0}},
        {{-1, -1, -1}, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Matrix3x3 m = {};
        m[0] = c.diagonal[0];
        m[4] = c.diagonal[1];
        m[8] = c.diagonal[2];
        Quaternion out;
        m.toQuaternion(out);
        expectQuaternionNear(out, c.expected, 0.0f);
    }
}

TEST(Matrix3x3, ToQuaternionRecoversTheRotation) {
    const Quaternion rotations[] = {
        {0, 0, 0, 1},
        axisAngle(1, 0, 0, 30),
        axisAngle(0, 1, 0, 170),   // trace below 0, largest element m11
        axisAngle(0, 0, 1, -150),  // trace below 0, largest element m22
        axisAngle(1, -2, 3, 100),
        axisAngle(-3, 1, 0.5f, 250),
    };
    for (const Quaternion& q : rotations) {
        Quaternion out;
        rotationBlock(q).toQuaternion(out);
        // The sign may differ from the input. A turn of 250° has w = cos 125°, below zero, but its
        // trace is positive and so w comes back positive.
        expectSameRotation(out, q);
        EXPECT_NEAR(out.x * out.x + out.y * out.y + out.z * out.z + out.w * out.w, 1.0f, 1e-5f);
    }
}

TEST(Matrix3x3, ToQuaternionHasPositiveWWhenTheTraceIsPositive) {
    Quaternion q = axisAngle(1, 1, 0, 40);
    Quaternion negated = {-q.x, -q.y, -q.z, -q.w};
    Quaternion out;
    rotationBlock(negated).toQuaternion(out);
    // q and its negative make the same matrix. The trace is 1 + 2 cos 40° ≈ 2.53, so the result is
    // q itself, with w = cos 20°.
    expectQuaternionNear(out, q);
}

TEST(Matrix3x3, ToQuaternionNormalisesAScaledRotation) {
    Matrix3x3 m = rotationBlock(axisAngle(0, 0, 1, 60));
    for (u32 i = 0; i < 9; ++i) {
        m[i] *= 1.5f;
    }
    Quaternion out;
    m.toQuaternion(out);
    EXPECT_NEAR(out.x * out.x + out.y * out.y + out.z * out.z + out.w * out.w, 1.0f, 1e-5f);
    // The axis stays on z because the scale keeps the other off-diagonal pairs at zero. The angle
    // is not compared.
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.y, 0.0f);
}

}  // namespace
