#include "engine/text/textLayout.h"

#include "engine/text/font.h"
#include "engine/text/freeTypeLibrary.h"
#include "engine/text/glyphLookup.h"
#include "engine/text/lineHandlers.h"
#include "engine/text/textMeshes.h"

namespace {

struct LineState {
    u32 codes[LINE_CAPACITY];
    LineGlyph glyphs[LINE_CAPACITY];
    i32 textPositions[LINE_CAPACITY];  // where each place's code point stands in the text
    u32 count;
};

// Looks the code point up and fills place `place` of the line at pen (x, y) in
// pixels. False when the atlas lacks the code point.
bool placeGlyph(LineState* line, u32 place, u32 codePoint, i32 textPosition, i32 penX, i32 baseline,
                FT_Face face, const Font* font, FT_Vector* advance, i32* bitmapWidth) {
    i32 glyph = font->glyphIndexOf(codePoint);
    if (glyph < 0) {
        return false;
    }
    LineGlyph& g = line->glyphs[place];
    line->codes[place] = codePoint;
    line->textPositions[place] = textPosition;
    g.x = penX * 64;
    g.y = baseline * 64;
    fillFromAtlas(font, glyph, &g);
    *advance = loadGlyphMetrics(face, codePoint, FT_LOAD_DEFAULT, &g);
    *bitmapWidth = font->bitmapSize[glyph].x;
    return true;
}

} // namespace

bool layoutText(const u32* text, i32 count, const TextBlock* block, DynamicArray<MeshData>* pages,
                TextExtent* extent) {
    Font* font = block->font;
    pages->resize(font->pageCount);
    for (u32 i = 0; i < pages->count; ++i) {
        (*pages)[i].setVertexFormat(TEXT_VERTEX_FORMAT);
    }
    if (ensureFreeTypeLibrary() && !font->fileData) {
        font->load(defaultFontPath);
    }
    FT_Face face = font->face;
    if (!face) {
        // No face, no glyphs: everything waits in the queue.
        queueMissingCodePoints(font, text, 0, count);
        return count <= 0;
    }
    FT_Set_Pixel_Sizes(face, FT_UInt(font->pixelSize), 0);
    const i32 lineHeight = i32(face->size->metrics.height >> 6);
    const u32 mode = block->mode >= 0 && u32(block->mode) < TEXT_LAYOUT_MODE_COUNT ? u32(block->mode) : 0;
    const EndOfLineHandler endOfLine = lineHandlers.endOfLine[mode];
    const OverflowHandler overflow = lineHandlers.overflow[mode];
    const TextRect rect = {0, 0, block->width, block->height};

    LineState line;
    line.count = 0;
    i32 baseline = block->height - i32(face->size->metrics.y_ppem);
    i32 penX = 0;
    bool wordBroken = false;
    for (i32 a = 0; a < count; ++a) {
        u32 c = text[a];
        if (c == CODE_POINT_CARRIAGE_RETURN) {
            continue;
        }
        u32 w = line.count;
        FT_Vector advance;
        i32 bitmapWidth;
        if (!placeGlyph(&line, w, c, a, penX, baseline, face, font, &advance, &bitmapWidth)) {
            queueMissingCodePoints(font, text, a, count);
            return false;
        }
        // A line that would outgrow its buffers breaks as if its next glyph overflowed.
        if (f32(penX) + f32(bitmapWidth) > f32(block->width) || c == CODE_POINT_LINE_FEED ||
            w + 1 == LINE_CAPACITY) {
            penX = 0;
            i32 nextBaseline = baseline - lineHeight;
            i32 kept = i32(w);
            i32 consumed = 0;
            u32 queued = font->missingCodePoints.count;
            if (c == CODE_POINT_LINE_FEED) {
                consumed = 1;
                if (endOfLine) {
                    endOfLine(line.codes, line.glyphs, w, face, font, rect);
                }
            } else {
                overflow(line.codes, line.glyphs, &kept, face, font, &consumed, rect);
            }
            if (font->missingCodePoints.count != queued) {
                // A handler found no hyphen in the atlas.
                queueMissingCodePoints(font, text, a, count);
                return false;
            }
            // A hyphen that stands for a letter of the text ends a line inside a word.
            wordBroken = wordBroken || (kept > 0 && line.codes[kept - 1] == CODE_POINT_HYPHEN &&
                                        text[line.textPositions[kept - 1]] != CODE_POINT_HYPHEN);
            buildTextMeshes(line.codes, line.glyphs, u32(kept), pages, &block->color);

            // `consumed` counts line places; carriage returns take none, so the
            // next line's text position comes from the place it names.
            i32 place = i32(w) + consumed;
            if (place < 1 && w > 0) {
                place = i32(w);
            }
            i32 next = place <= i32(w) ? line.textPositions[place] : a + (place - i32(w));
            while (next < count && text[next] == CODE_POINT_CARRIAGE_RETURN) {
                ++next;
            }
            line.count = 0;
            if (next >= count) {
                a = count;
                break;
            }
            a = next;
            c = text[a];
            if (!placeGlyph(&line, 0, c, a, 0, nextBaseline, face, font, &advance, &bitmapWidth)) {
                queueMissingCodePoints(font, text, a, count);
                return false;
            }
            baseline = nextBaseline;
            w = 0;
        }
        FT_Vector kerning = {0, 0};
        if (w > 0) {
            FT_Get_Kerning(face, FT_Get_Char_Index(face, line.codes[w - 1]), FT_Get_Char_Index(face, c),
                           FT_KERNING_DEFAULT, &kerning);
        }
        line.glyphs[w].advance = i32(advance.x);
        penX += i32(advance.x >> 6) + i32(kerning.x >> 6);
        baseline += i32(advance.y >> 6);
        line.count = w + 1;
    }
    if (endOfLine) {
        endOfLine(line.codes, line.glyphs, line.count, face, font, rect);
    }
    buildTextMeshes(line.codes, line.glyphs, line.count, pages, &block->color);
    if (extent) {
        extent->lastBaseline = baseline;
        extent->wordBroken = wordBroken;
    }
    return true;
}
