#pragma once
// A 4x4 matrix of floats, column-major: element (row r, column c) is at c·4 + r.
// The translation of an affine matrix is at 12, 13, 14 and element 15 is 1.
// Products apply right to left: A × B applies B first.
#include "engine/core/types.h"
#include "engine/math/vectors.h"

struct Quaternion;

struct Matrix4x4 {
    f32 elements[16];

    f32& operator[](u32 i) { return elements[i]; }
    const f32& operator[](u32 i) const { return elements[i]; }

    void setIdentity();

    // out = this × right. `out` may be either operand.
    void multiply(const Matrix4x4& right, Matrix4x4& out) const;

    // this = this × T(v).
    void translate(const Vector3D& v);

    // The lengths of the x, y, z parts of columns 0, 1 and 2.
    void getScale(Vector3D& out) const;

    // The rotation of the upper-left 3x3 block (Matrix3x3::toQuaternion).
    void toQuaternion(Quaternion& out) const;

    // out = the transpose of the inverse of m: read in storage order, it is the
    // inverse written row by row. A matrix whose determinant is exactly 0 gives
    // the identity. `out` may be m.
    static void inverseTranspose(Matrix4x4& out, const Matrix4x4& m);
};
