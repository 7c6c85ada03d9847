/*
 * Builds the matrix rows from the side, recomputed up and negated forward directions; the dot
 * products in the last column bring `eye` to the origin.
 */
#include "engine/math/lookAt.h"

void lookAt(Matrix4x4& out, const Vector3D& eye, const Vector3D& target, const Vector3D& up) {
    Vector3D f = target - eye;
    f.normalize();
    Vector3D s = cross(f, up);
    s.normalize();
    Vector3D u = cross(s, f);
    u.normalize();

    out[0] = s.x;
    out[4] = s.y;
    out[8] = s.z;
    out[1] = u.x;
    out[5] = u.y;
    out[9] = u.z;
    out[2] = -f.x;
    out[6] = -f.y;
    out[10] = -f.z;
    out[3] = 0.0f;
    out[7] = 0.0f;
    out[11] = 0.0f;
    out[12] = -dot(s, eye);
    out[13] = -dot(u, eye);
    out[14] = dot(f, eye);
    out[15] = 1.0f;
}
