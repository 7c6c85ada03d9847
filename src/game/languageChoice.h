#pragma once
// Picks the language from the user's locale name (UTF-16, as Windows gives it).
#include "engine/core/types.h"

// The index of the first code (two characters each, back to back) whose characters
// equal the low bytes of the locale name's first two units, exactly and
// case-sensitively; 0 (the first code) when none does or the name is null.
u32 chooseLanguage(const char* codes, u32 codeCount, const u16* localeName);
