#pragma once
// The clock of the people's animations.
#include "engine/core/types.h"
#include "engine/mesh/animation.h"

// The time within a looping clip for the clock value `clock` (the play time):
// the clock less whole clip lengths, so that it ends in (0, duration], or the
// clock itself while it is not above one duration. A clip without a duration (one
// frame, or no usable rate) stays at time 0.
f32 clipLocalTime(const AnimationClip& clip, f32 clock);
