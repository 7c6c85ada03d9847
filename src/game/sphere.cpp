#include "game/sphere.h"

bool lineMeetsSphere(const Vector3D& origin, const Vector3D& direction, const Vector3D& centre, f32 radius) {
    Vector3D offset = origin - centre;
    f32 b = dot(direction, offset);
    f32 q = dot(offset, offset) - radius * radius;
    return b * b - q >= 0.0f;
}

bool insideOpenSphere(const Sphere* spheres, const Vector3D& point) {
    for (u32 i = 0; i < kSphereCount; ++i) {
        const Sphere& sphere = spheres[i];
        if (!sphere.open()) {
            continue;
        }
        Vector3D offset = point - sphere.centre;
        if (sphere.radius * sphere.radius > dot(offset, offset)) {
            return true;
        }
    }
    return false;
}
