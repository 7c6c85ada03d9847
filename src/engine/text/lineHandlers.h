#pragma once
// The line handlers of the layout modes: slot m of the table is mode m's
// end-of-line handler (none for modes 0, 1, 2 and 5), slot 6 + m its overflow handler.
#include "engine/text/lineGlyph.h"

// Moves the line so that its last glyph ends at the block's right edge; a
// trailing space is not counted, and a trailing hyphen takes its rendered advance.
void alignLineRight(u32* line, LineGlyph* glyphs, u32 count, FT_Face face, Font* font, TextRect rect);

// As alignLineRight, by half the room left, truncated toward zero.
void centerLine(u32* line, LineGlyph* glyphs, u32 count, FT_Face face, Font* font, TextRect rect);

// Mode 0: the overflowing glyph starts the next line.
void keepLine(u32* line, LineGlyph* glyphs, i32* count, FT_Face face, Font* font, i32* consumed, TextRect rect);

// Mode 1: the last glyph that fits becomes a hyphen and starts the next line.
void breakWithHyphen(u32* line, LineGlyph* glyphs, i32* count, FT_Face face, Font* font, i32* consumed,
                     TextRect rect);

// Mode 2: breaks at the last space (dropped), else at the last French
// hyphenation point (the consonant there becomes a hyphen and starts the next
// line), else at the overflowing glyph.
void wrapWords(u32* line, LineGlyph* glyphs, i32* count, FT_Face face, Font* font, i32* consumed, TextRect rect);

// Modes 3, 4 and 5: wrapWords, then the line is aligned right, centred or justified.
void wrapWordsAlignRight(u32* line, LineGlyph* glyphs, i32* count, FT_Face face, Font* font, i32* consumed,
                         TextRect rect);
void wrapWordsCenter(u32* line, LineGlyph* glyphs, i32* count, FT_Face face, Font* font, i32* consumed,
                     TextRect rect);
void wrapWordsJustify(u32* line, LineGlyph* glyphs, i32* count, FT_Face face, Font* font, i32* consumed,
                      TextRect rect);

static const u32 TEXT_LAYOUT_MODE_COUNT = 6;

struct LineHandlers {
    EndOfLineHandler endOfLine[TEXT_LAYOUT_MODE_COUNT];
    OverflowHandler overflow[TEXT_LAYOUT_MODE_COUNT];
};

extern const LineHandlers lineHandlers;
