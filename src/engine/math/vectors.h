#pragma once
// Vectors of 32-bit floats. Points and directions are column vectors.
#include "engine/core/types.h"

// UI positions and sizes; passed by value.
struct Vector2D {
    f32 x, y;
};

struct Vector3D {
    f32 x, y, z;

    Vector3D() = default;
    Vector3D(f32 x, f32 y, f32 z) : x(x), y(y), z(z) {}

    // Divides by the length; a vector whose squared length is exactly 0 is left as it is.
    void normalize();
};

// Also colours (r, g, b, a) and planes (a, b, c, d) meaning a·x + b·y + c·z + d.
struct Vector4D {
    f32 x, y, z, w;
};

inline Vector3D operator+(const Vector3D& a, const Vector3D& b) { return Vector3D(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vector3D operator-(const Vector3D& a, const Vector3D& b) { return Vector3D(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vector3D operator-(const Vector3D& a) { return Vector3D(-a.x, -a.y, -a.z); }
inline Vector3D operator*(const Vector3D& a, f32 s) { return Vector3D(a.x * s, a.y * s, a.z * s); }
inline Vector3D operator*(f32 s, const Vector3D& a) { return Vector3D(a.x * s, a.y * s, a.z * s); }

inline f32 dot(const Vector3D& a, const Vector3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Right-handed.
inline Vector3D cross(const Vector3D& a, const Vector3D& b) {
    return Vector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

f32 length(const Vector3D& v);
