#pragma once
// Angles: the engine's and the game's degrees become radians through this one factor.
#include "engine/core/types.h"

static const f64 DEGREES_TO_RADIANS = 0.017453292519943; // pi / 180
