/*
 * Joins the two sources of a glyph record, the atlas for texture data and FreeType for metrics,
 * and collects what the atlas lacks. Callers look the glyph up first: a found index goes to
 * fillFromAtlas, a missing code point into the font's queue, which a later addMissingGlyphs reads.
 */
#include "engine/text/glyphLookup.h"

namespace {

bool isQueued(const Font* font, u32 codePoint) {
    for (u32 i = 0; i < font->missingCodePoints.count; ++i) {
        if (font->missingCodePoints.data[i] == codePoint) {
            return true;
        }
    }
    return false;
}

void queueCodePoint(Font* font, u32 codePoint) {
    // Each code point is queued once: "abca" with none of its letters in the atlas queues a, b and
    // c.
    if (font->glyphIndexOf(codePoint) < 0 && !isQueued(font, codePoint)) {
        font->missingCodePoints.push(codePoint);
    }
}

} // namespace

// Needs a valid index and a font with at least one page; x, y, advance and the metrics are left
// alone.
void fillFromAtlas(const Font* font, i32 glyph, LineGlyph* out) {
    u32 page = font->pageOfGlyph(u32(glyph));
    f32 pageWidth = f32(font->pages[page].width);
    f32 pageHeight = f32(font->pages[page].height);
    out->page = page;
    out->bearingX = f32(font->bearing[glyph].x);
    out->bearingY = f32(font->bearing[glyph].y);
    out->u = f32(font->posInPage[glyph].x) / pageWidth;
    out->v = f32(font->posInPage[glyph].y) / pageHeight;
    out->uSize = f32(font->bitmapSize[glyph].x) / pageWidth;
    out->vSize = f32(font->bitmapSize[glyph].y) / pageHeight;
}

FT_Vector loadGlyphMetrics(FT_Face face, u32 codePoint, FT_Int32 loadFlags, LineGlyph* out) {
    FT_Vector advance = {0, 0};
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, codePoint), loadFlags) != 0) {
        out->width = 0;
        out->height = 0;
        return advance;
    }
    out->width = i32(face->glyph->metrics.width);
    out->height = i32(face->glyph->metrics.height);
    return face->glyph->advance;
}

bool putHyphen(u32* line, LineGlyph* glyphs, u32 place, FT_Face face, Font* font, FT_Int32 loadFlags) {
    i32 glyph = font->glyphIndexOf(CODE_POINT_HYPHEN);
    if (glyph < 0) {
        queueCodePoint(font, CODE_POINT_HYPHEN);
        return false;
    }
    // The record keeps its x and y, so the hyphen stands exactly where the replaced glyph stood.
    line[place] = CODE_POINT_HYPHEN;
    fillFromAtlas(font, glyph, &glyphs[place]);
    glyphs[place].advance = i32(loadGlyphMetrics(face, CODE_POINT_HYPHEN, loadFlags, &glyphs[place]).x);
    return true;
}

void queueMissingCodePoints(Font* font, const u32* text, i32 from, i32 count) {
    for (i32 a = from; a < count; ++a) {
        queueCodePoint(font, text[a]);
    }
}
