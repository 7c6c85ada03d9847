#pragma once
// A rectangle of text: its size in pixels, font, colour and layout mode.
#include "engine/core/types.h"
#include "engine/math/vectors.h"

struct Font;

// Layout modes: how lines break and how they are aligned.
enum TextLayoutMode : i32 {
    TEXT_BREAK_AT_OVERFLOW = 0,     // at the glyph that overflows; left
    TEXT_BREAK_WITH_HYPHEN = 1,     // the last glyph that fits becomes a hyphen; left
    TEXT_WRAP_WORDS = 2,            // at the last space, else French hyphenation; left
    TEXT_WRAP_WORDS_RIGHT = 3,      // as 2, every line aligned right
    TEXT_WRAP_WORDS_CENTERED = 4,   // as 2, every line centred
    TEXT_WRAP_WORDS_JUSTIFIED = 5,  // as 2, justified but for the last line and lines ended by a line feed
};

struct TextBlock {
    i32 width;        // lines break before a glyph would pass it
    i32 height;       // the first baseline lies one em below it
    Font* font;
    Vector4D color;   // RGBA given to every vertex
    i32 mode;         // TextLayoutMode
};
