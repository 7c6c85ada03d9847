#pragma once
// The glyph block of a Font: code points, then position, size and bearing pairs,
// 7 × count 32-bit words in one malloc block.
#include "engine/text/font.h"

struct GlyphBlock {
    u32* codePoints;
    PixelPair* posInPage;
    PixelPair* bitmapSize;
    PixelPair* bearing;
};

// A new block for `count` glyphs; its arrays are null when count is 0 or memory is short.
GlyphBlock allocateGlyphBlock(u32 count);

// The glyph's metrics width and height in whole pixels (26.6 shifted right by
// 6), measured with FT_LOAD_DEFAULT at the face's current size; (0, 0) when the
// glyph cannot be loaded.
PixelPair measureGlyph(FT_Face face, u32 codePoint);
