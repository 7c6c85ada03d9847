// Where a sphere opens, grows and shrinks: a press on the town opens one
// (openSphere), holding the button grows it (growSphere), and once released it
// shrinks away (shrinkReleasedSpheres); and the tests that find what a ray or a
// point meets.
#include "game/sphere.h"

#include "game/gameTuning.h"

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

void openSphere(Sphere* sphere, const Vector3D& hit) {
    sphere->centre = hit;
    sphere->radius = kSphereStartRadius;
    sphere->growing = 1;
    sphere->maxRadius = kSphereStartRadius;
}

void growSphere(Sphere* sphere) {
    sphere->radius += kSphereGrowthPerStep;
    if (sphere->radius > kSphereMaxRadius) {
        sphere->radius = kSphereMaxRadius;
    }
    sphere->maxRadius = sphere->radius;
}

void shrinkReleasedSpheres(Sphere* spheres) {
    for (u32 slot = 0; slot < kSphereCount; ++slot) {
        Sphere& sphere = spheres[slot];
        if (!sphere.open() || sphere.growing) {
            continue;
        }
        f32 ratio = sphere.radius / sphere.maxRadius;
        f32 shrink = ratio < kSphereFastShrinkBelowRatio ? kSphereFastShrinkPerStep : kSphereSlowShrinkPerStep;
        sphere.radius -= shrink / ratio;
        if (sphere.radius < 0.0f) {
            sphere.radius = 0.0f;
        }
    }
}
