#pragma once
// The town game as program entry drives it: every program starts from these
// hooks and adds its own (its Renderer, its backend library, its exit work).
#include "engine/program/programEntry.h"

ProgramHooks gameProgramHooks();
