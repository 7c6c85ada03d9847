#pragma once
// The game's one random generator: two 16-bit words, advanced by every draw.
#include "engine/core/types.h"

struct RandomState {
    u16 s0;
    u16 s1;
};

// Returns s0 + s1 (as 32-bit numbers, so up to 131070) and advances the state.
u32 nextRandom(RandomState* state);
