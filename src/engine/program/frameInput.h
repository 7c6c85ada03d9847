#pragma once
// The input that the game's fixed steps of one frame see: the copies and polled
// keys of InputManager::update, taken by program entry once at the start of the
// frame and handed to the game's update. Plain data, so that the game and its
// tests need no window.
#include "engine/core/types.h"
#include "engine/math/vectors.h"

struct FrameInput {
    u8 leftButtonNow = 0;
    u8 rightButtonNow = 0;
    i32 mouseNow[2] = {0, 0};  // back-buffer pixels, origin bottom left
    i16 wheelUpNow = 0;        // notches away from the user; consumed by play steps
    i16 wheelDownNow = 0;      // notches towards the user
    u8 keyEscape = 0;
    Vector2D arrowAxes = {0.0f, 0.0f};  // x: Left -1, Right +1; y: Up +1, Down -1
};
