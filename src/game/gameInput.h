#pragma once
// The input that the fixed steps of one frame see: a copy of the InputManager's
// per-update state, taken once at the start of Game::update. Tests fill it
// themselves, so that every step runs without a window.
#include "engine/core/types.h"
#include "engine/math/vectors.h"

struct GameInput {
    u8 leftButtonNow = 0;
    u8 rightButtonNow = 0;
    i32 mouseNow[2] = {0, 0};  // back-buffer pixels, origin bottom left
    i16 wheelUpNow = 0;        // notches away from the user; consumed by play steps
    i16 wheelDownNow = 0;      // notches towards the user
    u8 keyEscape = 0;
    Vector2D arrowAxes = {0.0f, 0.0f};  // x: Left -1, Right +1; y: Up +1, Down -1
};
