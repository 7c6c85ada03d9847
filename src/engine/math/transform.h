#pragma once
// Position, scale and rotation of a thing; its matrix is T(position) × R(rotation)
// × S(scale): scaled first, then rotated, then moved. Also the animation key of
// one joint in one frame.
#include "engine/math/quaternion.h"
#include "engine/math/vectors.h"

struct Matrix4x4;

struct Transform {
    Vector3D position;
    Vector3D scale;
    Quaternion rotation;

    // Position (0, 0, 0), scale (1, 1, 1), rotation (0, 0, 0, 1).
    void setIdentity();

    // m = m × T(position).
    void applyTranslation(Matrix4x4& m) const;
    // m = m × S(scale).
    void applyScale(Matrix4x4& m) const;
    // m = m × T(position) × R(rotation) × S(scale).
    void applyTo(Matrix4x4& m) const;

    // Splits an affine matrix into position, scale and rotation. A shear is not
    // detected; a negative scale comes out positive with the mirror left in the
    // rotation. A zero scale column gives a rotation that is not a number.
    static void fromMatrix(Transform& out, const Matrix4x4& m);
};
