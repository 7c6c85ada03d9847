#include "engine/math/matrix3x3.h"

#include <math.h>

#include "engine/math/quaternion.h"

void Matrix3x3::toQuaternion(Quaternion& out) const {
    // m[r][c] is element (row r, column c).
    f32 m[3][3];
    for (u32 r = 0; r < 3; ++r) {
        for (u32 c = 0; c < 3; ++c) {
            m[r][c] = elements[c * 3 + r];
        }
    }
    f32 q[4];  // x, y, z, w
    f32 trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0.0f) {
        f32 s = sqrtf(trace + 1.0f);
        q[3] = s * 0.5f;
        s = 0.5f / s;
        q[0] = (m[2][1] - m[1][2]) * s;
        q[1] = (m[0][2] - m[2][0]) * s;
        q[2] = (m[1][0] - m[0][1]) * s;
    } else {
        static const u32 next[3] = {1, 2, 0};
        u32 i = 0;
        if (m[1][1] > m[0][0]) {
            i = 1;
        }
        if (m[2][2] > m[i][i]) {
            i = 2;
        }
        u32 j = next[i];
        u32 k = next[j];
        f32 s = sqrtf(m[i][i] - (m[k][k] + m[j][j]) + 1.0f);
        q[i] = s * 0.5f;
        if (s != 0.0f) {
            s = 0.5f / s;
        }
        q[3] = (m[k][j] - m[j][k]) * s;
        q[j] = (m[i][j] + m[j][i]) * s;
        q[k] = (m[k][i] + m[i][k]) * s;
    }
    f32 len = sqrtf(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    out.x = q[0] / len;
    out.y = q[1] / len;
    out.z = q[2] / len;
    out.w = q[3] / len;
}

void Matrix3x3::inverse(Matrix3x3& out) const {
    // a[r][c] is element (row r, column c); all nine are read before `out` is written.
    f32 a[3][3];
    for (u32 r = 0; r < 3; ++r) {
        for (u32 c = 0; c < 3; ++c) {
            a[r][c] = elements[c * 3 + r];
        }
    }
    f32 det = a[0][0] * a[1][1] * a[2][2] + a[0][1] * a[1][2] * a[2][0] + a[0][2] * a[1][0] * a[2][1] -
              a[0][2] * a[1][1] * a[2][0] - a[0][0] * a[1][2] * a[2][1] - a[0][1] * a[1][0] * a[2][2];
    if (det == 0.0f) {
        return;
    }
    f32 invDet = 1.0f / det;
    // Element (r, c) of the inverse is the cofactor of element (c, r) over the determinant.
    for (u32 r = 0; r < 3; ++r) {
        for (u32 c = 0; c < 3; ++c) {
            u32 r0 = (c + 1) % 3, r1 = (c + 2) % 3;
            u32 c0 = (r + 1) % 3, c1 = (r + 2) % 3;
            f32 cofactor = a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0];
            out.elements[c * 3 + r] = cofactor * invDet;
        }
    }
}
