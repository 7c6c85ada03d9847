#pragma once
// The town's walking paths and activity places, built from the town map.
#include "engine/containers/dynamicArray.h"
#include "engine/core/types.h"
#include "engine/math/vectors.h"

struct Activity {
    Vector3D position = Vector3D(0.0f, 0.0f, 0.0f);
    f32 wait = 10.0f;  // seconds of step time the activity lasts
    i32 anim = 3;      // the map's "anim"; the people use fixed clips
    u32 next = 0;      // index in path 0 of the node to walk to afterwards
};

struct PathPoint {
    Vector3D position = Vector3D(0.0f, 0.0f, 0.0f);
    Activity* activity = nullptr;  // reachable from this node, in the Game's activities
};

// Path 0 holds the map's PathNodes in file order, path 1 the same nodes reversed.
typedef DynamicArray<PathPoint> Path;
