#pragma once
// Why a shader did not compile or link, said where a developer looks and a
// player's report can take it from: the debugger output and stderr. Both
// backends report their compiler's or driver's message through this one helper.
#include <stddef.h>

// Writes "<heading>:" on a line of its own, then the first `size` bytes of
// `message` (which need not end with a NUL: the HLSL compiler's does not),
// ending with a line feed. A null or empty message writes the heading alone.
void reportShaderMessage(const char* heading, const char* message, size_t size);
