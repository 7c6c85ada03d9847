#pragma once
// Runs InputManager::update and returns what one frame of the game sees.
#include "engine/core/frameInput.h"

FrameInput takeFrameInput();
