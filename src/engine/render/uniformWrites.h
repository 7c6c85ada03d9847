#pragma once
// Shared rules of the uniform setters: the element name of the "O" setters and
// how many floats a write may place inside a uniform's declared float count.
#include <stdio.h>

#include "engine/render/rendererTypes.h"

static const u32 UNIFORM_ELEMENT_NAME_CAPACITY = 64;

// Formats "name[index]" into the 64-byte buffer, cut to fit with its NUL.
// Returns false when the name had to be cut (it then names no real element).
inline bool formatUniformElementName(char (&out)[UNIFORM_ELEMENT_NAME_CAPACITY], const char* name, u64 index) {
    const int written = snprintf(out, sizeof(out), "%s[%llu]", name, (unsigned long long)index);
    return written >= 0 && u32(written) < sizeof(out);
}

// Floats of a write of wantedFloats starting firstFloat floats into a uniform
// of declaredFloats that stay inside it (0 when the start already lies past it).
inline u64 uniformFloatsInside(u32 declaredFloats, u64 firstFloat, u64 wantedFloats) {
    if (firstFloat >= declaredFloats) return 0;
    const u64 room = declaredFloats - firstFloat;
    return wantedFloats < room ? wantedFloats : room;
}
