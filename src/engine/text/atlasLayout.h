#pragma once
// Shelf packing of glyph bitmaps onto atlas pages. Glyphs come tallest first; a
// shelf is as tall as its first glyph. A full page doubles its sides up to the
// cap and lays its glyphs out again; a page already at cap × cap is closed and a
// new 128 × 128 page opened.
#include "engine/containers/dynamicArray.h"
#include "engine/text/font.h"

static const i32 ATLAS_NEW_PAGE_SIDE = 128;

struct AtlasPages {
    DynamicArray<PixelPair> sizes;  // in: the pages' recorded sizes (at least one); out: grown and added
    DynamicArray<u32> counts;       // out: glyphs on each page; pages left unused get 0
};

// Writes each glyph's lower-left corner (y from the page's bottom row) to
// posInPage. A glyph bigger than its page is placed at the left edge of a shelf
// of its own, partly outside the page.
void layOutAtlasPages(const PixelPair* bitmapSize, PixelPair* posInPage, u32 glyphCount, i32 cap,
                      AtlasPages* pages);
