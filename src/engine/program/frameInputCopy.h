#pragma once
// Runs InputManager::update and returns what one frame of the game sees.
#include "engine/program/frameInput.h"

FrameInput takeFrameInput();
