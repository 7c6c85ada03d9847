/*
 * Converts between a matrix and separate position, scale and rotation. Both directions depend on
 * the order T × R × S, in which scale belongs to the columns of the rotation.
 */
#include "engine/math/transform.h"

#include <math.h>

#include "engine/math/matrix3x3.h"
#include "engine/math/matrix4x4.h"

void Transform::setIdentity() {
    position = Vector3D(0.0f, 0.0f, 0.0f);
    scale = Vector3D(1.0f, 1.0f, 1.0f);
    rotation = {0.0f, 0.0f, 0.0f, 1.0f};
}

void Transform::applyTranslation(Matrix4x4& m) const {
    m.translate(position);
}

void Transform::applyScale(Matrix4x4& m) const {
    const f32 factors[3] = {scale.x, scale.y, scale.z};
    for (u32 c = 0; c < 3; ++c) {
        for (u32 r = 0; r < 4; ++r) {
            // Multiplying on the right by a scale stretches whole columns and leaves the
            // translation column alone.
            m.elements[c * 4 + r] *= factors[c];
        }
    }
}

void Transform::applyTo(Matrix4x4& m) const {
    Matrix4x4 local;
    local.setIdentity();
    // Translating while `local` is still the identity stores the position unrotated and unscaled.
    applyTranslation(local);
    Matrix4x4 turn;
    turn.setIdentity();
    rotation.toMatrix(turn);
    local.multiply(turn, local);
    applyScale(local);
    m.multiply(local, m);
}

void Transform::fromMatrix(Transform& out, const Matrix4x4& m) {
    out.position = Vector3D(m[12], m[13], m[14]);
    m.getScale(out.scale);
    const f32 factors[3] = {out.scale.x, out.scale.y, out.scale.z};
    Matrix3x3 turn;
    for (u32 c = 0; c < 3; ++c) {
        for (u32 r = 0; r < 3; ++r) {
            // The scale has to be divided out first, because toQuaternion expects columns of unit
            // length.
            turn.elements[c * 3 + r] = m.elements[c * 4 + r] / factors[c];
        }
    }
    turn.toQuaternion(out.rotation);
}
