#include "engine/text/font.h"

namespace {

void swapGlyphs(Font* font, i32 a, i32 b) {
    if (a == b) {
        return;
    }
    u32 codePoint = font->codePoints[a];
    font->codePoints[a] = font->codePoints[b];
    font->codePoints[b] = codePoint;
    PixelPair* arrays[3] = {font->posInPage, font->bitmapSize, font->bearing};
    for (PixelPair* pairs : arrays) {
        PixelPair pair = pairs[a];
        pairs[a] = pairs[b];
        pairs[b] = pair;
    }
}

// Lomuto partition around the middle glyph: strictly taller glyphs go in front.
// Returns the pivot's final index.
i32 partition(Font* font, i32 lo, i32 hi) {
    swapGlyphs(font, lo + (hi - lo) / 2, hi);
    u32 pivotHeight = u32(font->bitmapSize[hi].y);
    i32 slot = lo;
    for (i32 i = lo; i < hi; ++i) {
        if (u32(font->bitmapSize[i].y) > pivotHeight) {
            swapGlyphs(font, i, slot);
            ++slot;
        }
    }
    swapGlyphs(font, slot, hi);
    return slot;
}

} // namespace

// Glyphs of equal height end in the order this procedure leaves them, which
// keeps the atlas layout reproducible.
void Font::sortGlyphs(i32 first, i32 last) {
    i32 lo = first;
    i32 hi = last;
    while (lo < hi) {
        i32 p = partition(this, lo, hi);
        if (p != lo) {
            sortGlyphs(lo, p - 1);
        }
        if (p == hi) {
            return;
        }
        lo = p + 1;
    }
}
