#pragma once
// The UI's own UTF-8 decoding: no byte is validated, and a lead byte says how many
// continuation bytes follow.
#include "engine/core/types.h"

// Decodes the NUL-terminated text into at most capacity − 1 code points followed
// by a 0, and returns the count before the 0. A lead byte below 0x80 is one code
// point; below 0xE0 it takes one continuation byte, below 0xF0 two, otherwise
// three, each adding its low 6 bits. A sequence cut short by the text's end is
// dropped, and decoding never reads past the terminating NUL. capacity ≥ 1.
u32 decodeUtf8(const char* text, u32* codePoints, u32 capacity);
