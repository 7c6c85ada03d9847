#pragma once
// The window caption: the game's title, an empty middle text and the backend's
// suffix, separated by single blanks ("%s %s %s"), in 128 bytes. A title too
// long for the buffer is cut rather than written past it.
#include <stdio.h>

#include "engine/core/types.h"

static const u32 WINDOW_CAPTION_CAPACITY = 128;

// Returns false when the caption had to be cut.
inline bool formatWindowCaption(char (&out)[WINDOW_CAPTION_CAPACITY], const char* title, const char* suffix) {
    const int written = snprintf(out, sizeof(out), "%s %s %s", title ? title : "", "", suffix);
    return written >= 0 && u32(written) < sizeof(out);
}
