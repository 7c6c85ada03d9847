#pragma once
// A 3x3 matrix of floats, column-major: element (row r, column c) is at c·3 + r.
#include "engine/core/types.h"

struct Quaternion;

struct Matrix3x3 {
    f32 elements[9];

    f32& operator[](u32 i) { return elements[i]; }
    const f32& operator[](u32 i) const { return elements[i]; }

    // The rotation of a rotation matrix by Shoemake's method, normalised.
    void toQuaternion(Quaternion& out) const;

    // The inverse. When the determinant is exactly 0, `out` is not written.
    // `out` may be this matrix.
    void inverse(Matrix3x3& out) const;
};
