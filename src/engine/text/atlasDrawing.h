#pragma once
// Drawing glyph bitmaps into an atlas page.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/types.h"

// ORs an 8-bit coverage bitmap into a page of pageWidth × pageHeight bytes whose
// first row is the bottom one, with the bitmap's lower-left corner at (x, y):
// bitmap row r (0 at the top) lands on page row y + rows − 1 − r, so the glyph
// stands upright. What falls outside the page is dropped.
void drawGlyphBitmap(u8* page, i32 pageWidth, i32 pageHeight, i32 x, i32 y, const FT_Bitmap& bitmap);
