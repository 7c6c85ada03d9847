#pragma once
// A backend state for the Renderer form check, larger than a pointer so that
// the two forms differ in size as real ones do.
#include "engine/core/types.h"

struct FormTestState {
    u64 values[32];
};
