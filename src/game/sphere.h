#pragma once
// The ring of eight spheres through which the other world shows.
#include "engine/core/types.h"
#include "engine/math/vectors.h"

constexpr u32 kSphereCount = 8;

struct Sphere {
    Vector3D centre = Vector3D(0.0f, 0.0f, 0.0f);
    f32 radius = 1.0f;  // 0: the slot is closed
    u8 growing = 0;     // 1 while the left button that opened it is held
    f32 maxRadius = 0.0f;  // the radius when it stopped growing; paces the shrinking

    bool open() const { return radius > 0.0f; }
};

// The whole line through `origin` along the unit `direction` meets the sphere: a
// sphere behind the origin counts, and so does one that contains it.
bool lineMeetsSphere(const Vector3D& origin, const Vector3D& direction, const Vector3D& centre, f32 radius);

// `point` lies strictly inside one of the open spheres.
bool insideOpenSphere(const Sphere* spheres, const Vector3D& point);

// A press on the town at `hit` opens `sphere` there, small and growing.
void openSphere(Sphere* sphere, const Vector3D& hit);

// One step of the press that opened `sphere`: it grows, up to the largest radius.
void growSphere(Sphere* sphere);

// One step of the ring: every open sphere that is no longer held shrinks, slowly
// while it is near the radius it grew to and faster once it has lost some.
void shrinkReleasedSpheres(Sphere* spheres);
