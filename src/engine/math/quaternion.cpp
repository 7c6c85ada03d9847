/*
 * Applies, composes and blends rotations and writes them as matrices. rotate and multiply both
 * rest on the Hamilton product above them, in which the right-hand factor acts first. Lengths are
 * not corrected in the results, so unit inputs are what keep them pure rotations.
 */
#include "engine/math/quaternion.h"

#include <math.h>

#include "engine/math/matrix4x4.h"

namespace {

// The Hamilton product a ⊗ b.
Quaternion hamilton(const Quaternion& a, const Quaternion& b) {
    Quaternion out;
    out.x = a.w * b.x + b.w * a.x + (a.y * b.z - a.z * b.y);
    out.y = a.w * b.y + b.w * a.y + (a.z * b.x - a.x * b.z);
    out.z = a.w * b.z + b.w * a.z + (a.x * b.y - a.y * b.x);
    out.w = a.w * b.w - (a.x * b.x + a.y * b.y + a.z * b.z);
    return out;
}

}  // namespace

void Quaternion::toMatrix(Matrix4x4& out) const {
    // A quarter turn about z has z = w = 0.7071, which makes element 0 zero and element 1 one: the
    // x axis goes to y.
    out[0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
    out[1] = 2.0f * x * y + 2.0f * z * w;
    out[2] = 2.0f * x * z - 2.0f * y * w;
    out[4] = 2.0f * x * y - 2.0f * z * w;
    out[5] = 1.0f - 2.0f * x * x - 2.0f * z * z;
    out[6] = 2.0f * y * z + 2.0f * x * w;
    out[8] = 2.0f * x * z + 2.0f * y * w;
    out[9] = 2.0f * y * z - 2.0f * x * w;
    out[10] = 1.0f - 2.0f * x * x - 2.0f * y * y;
}

void Quaternion::rotate(Vector3D& v) const {
    f32 len = sqrtf(x * x + y * y + z * z + w * w);
    // The length must not be 0, as it divides all four parts.
    Quaternion inverse = {-x / len, -y / len, -z / len, w / len};
    Quaternion point = {v.x, v.y, v.z, 0.0f};
    Quaternion result = hamilton(hamilton(*this, point), inverse);
    v.x = result.x;
    v.y = result.y;
    v.z = result.z;
}

Quaternion& Quaternion::multiply(Quaternion& out, const Quaternion& a, const Quaternion& b) {
    // The operands are swapped so that a acts first.
    out = hamilton(b, a);
    return out;
}

Quaternion& slerp(Quaternion& out, const Quaternion& a, const Quaternion& b, f32 t) {
    if (t >= 1.0f) {
        out = b;
        return out;
    }
    Quaternion to = b;
    f32 d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so a negative dot product means that -b is nearer to a.
    if (d < 0.0f) {
        d = -d;
        to = {-b.x, -b.y, -b.z, -b.w};
    }
    f32 weightA;
    f32 weightB;
    // Close to d = 1 the sine below nears 0 and cannot be divided by reliably, so the weights
    // become linear.
    if (d > 0.9999f) {
        weightA = 1.0f - t;
        weightB = t;
    } else {
        // For unit inputs s is the sine of theta. At 90 degrees and t = 0.5 both weights are
        // 0.7071.
        f32 s = sqrtf(1.0f - d * d);
        f32 theta = atan2f(s, d);
        weightA = sinf((1.0f - t) * theta) / s;
        weightB = sinf(t * theta) / s;
    }
    // Copied because `out` may be a, whose parts would be overwritten while still needed.
    Quaternion from = a;
    out.x = weightA * from.x + weightB * to.x;
    out.y = weightA * from.y + weightB * to.y;
    out.z = weightA * from.z + weightB * to.z;
    out.w = weightA * from.w + weightB * to.w;
    return out;
}
