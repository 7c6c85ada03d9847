#pragma once
// The input that the fixed steps of one frame see: program entry's copy of the
// input state (engine/program/frameInput.h), kept by Game::update. Tests fill it
// themselves, so that every step runs without a window.
#include "engine/program/frameInput.h"

typedef FrameInput GameInput;
