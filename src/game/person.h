#pragma once
// The townspeople.
#include "engine/core/types.h"
#include "engine/math/vectors.h"
#include "engine/render/rendererTypes.h"
#include "game/town.h"

// Clips of the character that the people use.
enum PersonClip : u32 {
    CLIP_AT_ACTIVITY = 3,
    CLIP_WALKING = 4,
    CLIP_MARKED = 6,
};
// The character must bring at least this many clips.
constexpr u32 kPersonClipCount = 7;

struct PersonLook {
    Texture* bodyTexture = nullptr;
    Texture* firstMarker = nullptr;   // drawn at the character's joint 2
    Texture* secondMarker = nullptr;  // drawn at joint 4
    u32 clipIndex = CLIP_WALKING;
};

// `progress` by `activity`:
//   none: 0 to 1 along the stretch from node `nodeIndex` to the next node;
//   set, below 0: walking from node `nodeIndex` to the activity, at -progress;
//   set, 0 to below 1: doing the activity, at that fraction of its wait;
//   set, 1 or more: walking from the activity to its return node, at progress - 1.
struct Person {
    Path* walkPath = nullptr;
    u32 nodeIndex = 0;
    f32 progress = 0.0f;
    f32 hopPhase = 0.0f;  // in [0, 2)
    Activity* activity = nullptr;
    PersonLook normalLook;
    PersonLook otherLook;  // inside a sphere

    bool marked() const { return otherLook.firstMarker || otherLook.secondMarker; }
};

// Index, in the person's path, of the node it walks to when its activity is over:
// the activity's `next` on path 0, the same physical node on the reversed path 1.
u32 returnNodeIndex(const Person& person, const Path* firstPath);

// Where the person stands (see Person).
Vector3D personPosition(const Person& person, const Path* firstPath);
