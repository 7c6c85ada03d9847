#pragma once
// The user's locale name, read by program entry for the game.
#include "engine/core/types.h"

// Room for a locale name such as "fr-FR", in UTF-16 units without the terminator.
static const u32 LOCALE_NAME_LENGTH = 16;

// The user's default locale name, NUL-terminated in `out` (capacity units); an
// empty name when it cannot be had.
void readUserLocaleName(u16* out, u32 capacity);
