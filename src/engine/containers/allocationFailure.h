#pragma once
// What DynamicArray does when a block cannot be had: the program ends, since no
// caller could go on without its array.
#include "engine/core/types.h"

// Bytes of a block of `slots` elements, saturated at the largest u64 instead of
// wrapping, so that an oversized request fails to allocate.
u64 dynamicArrayBlockBytes(u64 slots, u64 elementSize);

// Writes what was asked for to stderr and ends the process with exit code 3.
[[noreturn]] void dynamicArrayAllocationFailed(u64 slots, u64 elementSize);
