#pragma once
// The current line of a layout: code points and, in a parallel buffer, one
// LineGlyph per code point. Positions, advances and metrics are FreeType 26.6
// values (pixels × 64).
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/types.h"

struct Font;

// Places in the line buffers; a line that would hold more breaks early.
static const u32 LINE_CAPACITY = 128;

static const u32 CODE_POINT_LINE_FEED = 10;
static const u32 CODE_POINT_CARRIAGE_RETURN = 13;
static const u32 CODE_POINT_SPACE = 0x20;
static const u32 CODE_POINT_HYPHEN = 0x2D;

struct LineGlyph {
    i32 x;        // pen x in the block
    i32 y;        // baseline, up from the block's bottom edge
    i32 advance;
    u32 page;     // atlas page
    f32 bearingX, bearingY;  // pixels
    f32 u, v;     // place in the page, texture coordinates
    f32 uSize, vSize;
    i32 width, height;       // glyph metrics
};

// The block rectangle {0, 0, width, height} in pixels; each handler call gets a
// copy of its own.
struct TextRect {
    i32 x;
    i32 y;
    i32 width;
    i32 height;
};

// Adjusts the positions of the `count` glyphs of a line that a line feed or the
// end of the text closed.
typedef void (*EndOfLineHandler)(u32* line, LineGlyph* glyphs, u32 count, FT_Face face, Font* font, TextRect rect);

// Called when the next glyph would pass the block's width. `count` comes in as
// the glyphs that fit and goes out as the glyphs that stay; `consumed` comes in
// as 0 and goes out as the step, in line places, from the overflowing glyph to
// the first glyph of the next line.
typedef void (*OverflowHandler)(u32* line, LineGlyph* glyphs, i32* count, FT_Face face, Font* font, i32* consumed,
                                TextRect rect);
