#pragma once
// The input that the fixed steps of one frame see: program entry's copy of the
// input state (engine/core/frameInput.h), kept by Game::update. Tests fill it
// themselves, so that every step runs without a window.
#include "engine/core/frameInput.h"

typedef FrameInput GameInput;
