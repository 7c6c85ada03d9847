/*
 * Composes, takes apart and inverts column-major matrices held in 16 floats. Methods that write to
 * another matrix gather their results in local storage first, which is what lets the output alias
 * an input. The rotation is extracted by handing the upper-left block to the 3x3 matrix, and the
 * inverse transpose is made from cofactors and one determinant.
 */
#include "engine/math/matrix4x4.h"

#include <math.h>

#include "engine/math/matrix3x3.h"
#include "engine/math/quaternion.h"

void Matrix4x4::setIdentity() {
    for (u32 i = 0; i < 16; ++i) {
        // The diagonal sits at 0, 5, 10 and 15, the multiples of 5.
        elements[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
}

void Matrix4x4::multiply(const Matrix4x4& right, Matrix4x4& out) const {
    // Built aside so that `out` may alias either operand.
    f32 result[16];
    // Column c of the product is this matrix applied to column c of `right`.
    for (u32 c = 0; c < 4; ++c) {
        for (u32 r = 0; r < 4; ++r) {
            result[c * 4 + r] = elements[r] * right.elements[c * 4] + elements[4 + r] * right.elements[c * 4 + 1] +
                                elements[8 + r] * right.elements[c * 4 + 2] + elements[12 + r] * right.elements[c * 4 + 3];
        }
    }
    for (u32 i = 0; i < 16; ++i) {
        out.elements[i] = result[i];
    }
}

void Matrix4x4::translate(const Vector3D& v) {
    for (u32 r = 0; r < 4; ++r) {
        // T(v) differs from the identity only in its last column, so only that column changes, and
        // the three columns read here stay intact while it is updated. The move is along this
        // matrix's own axes: with a scale of 2 in x, v = (1, 0, 0) adds 2 to element 12.
        elements[12 + r] += elements[r] * v.x + elements[4 + r] * v.y + elements[8 + r] * v.z;
    }
}

void Matrix4x4::getScale(Vector3D& out) const {
    // Squaring loses the sign, so a column scaled by -2 reports 2.
    out.x = sqrtf(elements[0] * elements[0] + elements[1] * elements[1] + elements[2] * elements[2]);
    out.y = sqrtf(elements[4] * elements[4] + elements[5] * elements[5] + elements[6] * elements[6]);
    out.z = sqrtf(elements[8] * elements[8] + elements[9] * elements[9] + elements[10] * elements[10]);
}

void Matrix4x4::toQuaternion(Quaternion& out) const {
    // Going from a stride of 4 to 3 drops the fourth row and the translation. Scale is not removed
    // here; Transform::fromMatrix divides it out of its own block before converting.
    Matrix3x3 block;
    for (u32 c = 0; c < 3; ++c) {
        for (u32 r = 0; r < 3; ++r) {
            block.elements[c * 3 + r] = elements[c * 4 + r];
        }
    }
    block.toQuaternion(out);
}

void Matrix4x4::inverseTranspose(Matrix4x4& out, const Matrix4x4& matrix) {
    const f32* m = matrix.elements;
    // inv[] is the adjugate in storage order; inv[0], inv[4], inv[8], inv[12] are
    // the cofactors of the first column, which give the determinant.
    f32 inv[16];
    // The cofactor of the element stored at c·4 + r goes to inv[r·4 + c], so inv[4] leaves out row
    // 1 and column 0. All sixteen are finished before `out` is touched, since `out` may be the
    // matrix that `m` points into.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // Expansion along the first column, m[0] to m[3], with the matching cofactors.
    f32 det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only an exact 0 takes this way out; a tiny determinant still divides and gives very large
    // elements.
    if (det == 0.0f) {
        out.setIdentity();
        return;
    }
    f32 invDet = 1.0f / det;
    for (u32 c = 0; c < 4; ++c) {
        for (u32 r = 0; r < 4; ++r) {
            // Reading with r and c swapped does the transposing. A pure translation with 5 in
            // element 12 has determinant 1 and inv[12] = -5, which lands in element 3, the bottom
            // row, instead of element 12.
            out.elements[c * 4 + r] = inv[r * 4 + c] * invDet;
        }
    }
}
