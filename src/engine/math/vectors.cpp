/*
 * Takes vector lengths by square root; normalize tests the squared length first to avoid dividing
 * by 0.
 */
#include "engine/math/vectors.h"

#include <math.h>

void Vector3D::normalize() {
    f32 squared = x * x + y * y + z * z;
    if (squared == 0.0f) {
        return;
    }
    f32 len = sqrtf(squared);
    x /= len;
    y /= len;
    z /= len;
}

f32 length(const Vector3D& v) {
    return sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
}
