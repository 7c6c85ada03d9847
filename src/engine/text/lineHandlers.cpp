/*
 * Finishes the lines that layoutText closes. An overflow handler first decides how many glyphs
 * stay and where the next line starts, writing both through count and consumed; the aligning modes
 * then shift or stretch what stayed. End-of-line handlers only align, as a line feed or the end of
 * the text has already fixed the break. Handlers edit the line buffers in place, before meshes are
 * built from them.
 */
#include "engine/text/lineHandlers.h"

#include "engine/text/frenchHyphenation.h"
#include "engine/text/glyphLookup.h"

namespace {

// Room left between the line's end and the right edge, in 26.6, for the first
// m glyphs; a trailing hyphen is measured with its rendered advance first.
i32 roomLeft(u32* line, LineGlyph* glyphs, u32 m, FT_Face face, TextRect rect) {
    rect.x *= 64;
    rect.y *= 64;
    rect.width *= 64;
    rect.height *= 64;
    LineGlyph& last = glyphs[m - 1];
    if (line[m - 1] == CODE_POINT_HYPHEN) {
        LineGlyph measured = last;
        last.advance = i32(loadGlyphMetrics(face, CODE_POINT_HYPHEN, FT_LOAD_RENDER, &measured).x);
    }
    // Room is the width less the span from the first glyph's x to the last one's end. For a 200
    // pixel block, first x 0, last x 9600 and advance 640, it is 12800 - 640 - 9600 = 2560, or 40
    // pixels.
    return rect.width - last.advance - last.x + glyphs[0].x;
}

// Glyphs of the line that alignment moves: all but a trailing space.
u32 alignedCount(const u32* line, u32 count) {
    if (count > 0 && line[count - 1] == CODE_POINT_SPACE) {
        return count - 1;
    }
    return count;
}

void shiftLine(LineGlyph* glyphs, u32 m, i32 offset) {
    for (u32 i = 0; i < m; ++i) {
        glyphs[i].x += offset;
    }
}

void justify(const u32* line, LineGlyph* glyphs, u32 k, TextRect rect) {
    if (k == 0) {
        return;
    }
    i32 lineEnd = rect.width * 64;
    i32 lineWidth = glyphs[k - 1].x + glyphs[k - 1].advance - glyphs[0].x;
    if (lineWidth >= lineEnd) {
        return;
    }
    i32 extra = lineEnd - lineWidth;
    i32 spaces = 0;
    for (u32 i = 0; i < k; ++i) {
        spaces += line[i] == CODE_POINT_SPACE;
    }
    // The remainders of the divisions stay at the right end.
    if (spaces > 0) {
        // With 800 units extra and 3 spaces, each space widens by 266 and 2 units remain. A space
        // itself moves only by the shift of the spaces before it.
        i32 per = extra / spaces;
        i32 shift = 0;
        for (u32 i = 0; i < k; ++i) {
            glyphs[i].x += shift;
            if (line[i] == CODE_POINT_SPACE) {
                glyphs[i].advance += per;
                shift += per;
            }
        }
    } else if (k > 1) {
        // Without spaces the gaps between glyphs share the extra: 5 glyphs and 800 units give 200
        // per gap, so the last glyph moves by 800. A single glyph has no gap and stays put.
        i32 per = extra / i32(k - 1);
        for (u32 i = 0; i < k; ++i) {
            glyphs[i].x += i32(i) * per;
            glyphs[i].advance += per;
        }
    }
}

} // namespace

void alignLineRight(u32* line, LineGlyph* glyphs, u32 count, FT_Face face, Font*, TextRect rect) {
    u32 m = alignedCount(line, count);
    // An empty line, or one holding just a space, has no last glyph for roomLeft to read.
    if (m == 0) {
        return;
    }
    shiftLine(glyphs, m, roomLeft(line, glyphs, m, face, rect));
}

void centerLine(u32* line, LineGlyph* glyphs, u32 count, FT_Face face, Font*, TextRect rect) {
    u32 m = alignedCount(line, count);
    if (m == 0) {
        return;
    }
    shiftLine(glyphs, m, roomLeft(line, glyphs, m, face, rect) / 2);
}

void keepLine(u32*, LineGlyph*, i32*, FT_Face, Font*, i32*, TextRect) {}

void breakWithHyphen(u32* line, LineGlyph* glyphs, i32* count, FT_Face face, Font* font, i32* consumed,
                     TextRect) {
    i32 k = *count;
    // With one glyph or none the hyphen would take the only place, and the line
    // would never move on: such a line breaks at the overflowing glyph.
    if (k <= 1) {
        return;
    }
    *consumed = -1;
    // The letter under the hyphen is not lost: layoutText finds it again through the place's text
    // position and starts the next line with it.
    putHyphen(line, glyphs, u32(k - 1), face, font, FT_LOAD_DEFAULT);
}

void wrapWords(u32* line, LineGlyph* glyphs, i32* count, FT_Face face, Font* font, i32* consumed, TextRect) {
    i32 k = *count;
    // A space at place 0 is passed over, since breaking there would keep no glyphs. With 10 glyphs
    // and the last space at place 6, 6 stay and consumed is 7 - 10 = -3, so place 7 starts the
    // next line.
    for (i32 j = k - 1; j >= 1; --j) {
        if (line[j] == CODE_POINT_SPACE) {
            *count = j;
            *consumed = j + 1 - k;
            return;
        }
    }
    if (k - 1 <= 1) {
        return;
    }
    // At least two glyphs stay before the hyphen. With 10 glyphs and a point at place 7, 8 stay,
    // the hyphen included, and consumed is -3, so the letter of place 7 comes again on the next
    // line.
    for (i32 i = k - 1; i >= 2; --i) {
        if (isHyphenationPoint(line[i - 1], line[i])) {
            *count = i + 1;
            *consumed = i - k;
            putHyphen(line, glyphs, u32(i), face, font, FT_LOAD_RENDER);
            return;
        }
    }
}

void wrapWordsAlignRight(u32* line, LineGlyph* glyphs, i32* count, FT_Face face, Font* font, i32* consumed,
                         TextRect rect) {
    // Wrapping comes first because it lowers the count that the alignment has to use.
    wrapWords(line, glyphs, count, face, font, consumed, rect);
    alignLineRight(line, glyphs, u32(*count), face, font, rect);
}

void wrapWordsCenter(u32* line, LineGlyph* glyphs, i32* count, FT_Face face, Font* font, i32* consumed,
                     TextRect rect) {
    wrapWords(line, glyphs, count, face, font, consumed, rect);
    centerLine(line, glyphs, u32(*count), face, font, rect);
}

void wrapWordsJustify(u32* line, LineGlyph* glyphs, i32* count, FT_Face face, Font* font, i32* consumed,
                      TextRect rect) {
    wrapWords(line, glyphs, count, face, font, consumed, rect);
    justify(line, glyphs, u32(*count), rect);
}

// Both rows are indexed by the layout mode, so their order must match TextLayoutMode; layoutText
// skips a null end-of-line entry but calls the overflow entry without a test.
const LineHandlers lineHandlers = {
    {nullptr, nullptr, nullptr, alignLineRight, centerLine, nullptr},
    {keepLine, breakWithHyphen, wrapWords, wrapWordsAlignRight, wrapWordsCenter, wrapWordsJustify},
};
