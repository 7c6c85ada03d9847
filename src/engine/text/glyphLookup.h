#pragma once
// Filling a line's glyph records from the font: its atlas entry and its FreeType
// metrics; and queueing the code points that the atlas lacks.
#include "engine/text/font.h"
#include "engine/text/lineGlyph.h"

// Copies the atlas entry of glyph `glyph` (an index into the font's glyphs):
// page, bearing and place and size in the page as texture coordinates.
void fillFromAtlas(const Font* font, i32 glyph, LineGlyph* out);

// Loads the code point's glyph with `loadFlags` and sets `width` and `height`
// from its metrics; returns its advance (0, 0 when it cannot be loaded).
FT_Vector loadGlyphMetrics(FT_Face face, u32 codePoint, FT_Int32 loadFlags, LineGlyph* out);

// Makes place `place` of the line a hyphen-minus with the hyphen's atlas entry,
// metrics and advance (FT_LOAD_DEFAULT or FT_LOAD_RENDER). A font whose atlas has
// no hyphen gets it queued, and the place is left as it was; false then.
bool putHyphen(u32* line, LineGlyph* glyphs, u32 place, FT_Face face, Font* font, FT_Int32 loadFlags);

// Appends to the font's `missingCodePoints` every code point of text[from..count)
// that is neither in the atlas nor queued already, in text order.
void queueMissingCodePoints(Font* font, const u32* text, i32 from, i32 count);
