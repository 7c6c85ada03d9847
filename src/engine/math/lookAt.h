#pragma once
// The right-handed view matrix of a camera at `eye` looking at `target`: view space
// looks down −z with `up` roughly along +y. With `up` parallel to the view
// direction the side and up rows come out 0.
#include "engine/math/matrix4x4.h"
#include "engine/math/vectors.h"

void lookAt(Matrix4x4& out, const Vector3D& eye, const Vector3D& target, const Vector3D& up);
