#pragma once
// Rotations as quaternions (x, y, z, w): the vector part first, the scalar w last.
// The identity is (0, 0, 0, 1).
#include "engine/math/vectors.h"

struct Matrix4x4;

struct Quaternion {
    f32 x, y, z, w;

    // Writes the rotation into the upper-left 3x3 block of `out` only; the other
    // seven elements keep what they held, so callers start from the identity.
    // The quaternion is not normalised first.
    void toMatrix(Matrix4x4& out) const;

    // v becomes the vector part of q ⊗ (v, 0) ⊗ (conjugate(q) / |q|): a unit
    // quaternion rotates v, one of length L also scales it by L.
    void rotate(Vector3D& v) const;

    // out = b ⊗ a: the rotation a followed by the rotation b. `out` may be a or b.
    static Quaternion& multiply(Quaternion& out, const Quaternion& a, const Quaternion& b);
};

// Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc; the
// result is not normalised, and any t >= 1 gives b exactly. `out` may be a or b.
Quaternion& slerp(Quaternion& out, const Quaternion& a, const Quaternion& b, f32 t);
