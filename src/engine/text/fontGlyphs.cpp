/*
 * Opens a font from a file, checks that its glyphs load, and keeps the per-glyph arrays that
 * lookup and layout read. Adding glyphs and changing the pixel size end in the same steps: measure
 * at the face's current size, sort by height, call buildAtlas. The sort moves glyphs, so an index
 * from glyphIndexOf holds only until the next such change.
 */
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "engine/image/readStream.h"
#include "engine/text/font.h"
#include "engine/text/fontGlyphBlock.h"
#include "engine/text/freeTypeLibrary.h"

GlyphBlock allocateGlyphBlock(u32 count) {
    GlyphBlock block = {nullptr, nullptr, nullptr, nullptr};
    if (count == 0) {
        return block;
    }
    u32* words = static_cast<u32*>(malloc(sizeof(u32) * 7 * size_t(count)));
    if (!words) {
        return block;
    }
    // One malloc holds all four arrays, so codePoints, the start of the block, is the only pointer
    // to free. For 10 glyphs the arrays begin at words 0, 10, 30 and 50 of 70.
    block.codePoints = words;
    block.posInPage = reinterpret_cast<PixelPair*>(words + count);
    block.bitmapSize = reinterpret_cast<PixelPair*>(words + 3 * size_t(count));
    block.bearing = reinterpret_cast<PixelPair*>(words + 5 * size_t(count));
    return block;
}

PixelPair measureGlyph(FT_Face face, u32 codePoint) {
    PixelPair size = {0, 0};
    // FT_Get_Char_Index gives 0 for a code point the font lacks, so that one is measured as the
    // font's missing-glyph image. A width of 700 becomes 700 >> 6 = 10 pixels; the fraction is
    // dropped.
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, codePoint), FT_LOAD_DEFAULT) == 0) {
        size.x = i32(face->glyph->metrics.width >> 6);
        size.y = i32(face->glyph->metrics.height >> 6);
    }
    return size;
}

// A damaged file may still open as a face that cannot draw: FreeType leaves out
// a table that runs past the end of the file, so a font cut short loses its
// outlines and every glyph then loads empty. Every glyph is read once, unscaled:
// one that fails, no glyph with an image at all, or no Unicode character map (no
// text could find its glyphs) make the face unusable.
static FT_Error checkFaceGlyphs(FT_Face face) {
    if (!face->charmap || face->num_glyphs <= 0) {
        return FT_Err_Invalid_File_Format;
    }
    bool anyImage = false;
    for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph) {
        FT_Error error = FT_Load_Glyph(face, FT_UInt(glyph), FT_LOAD_NO_SCALE);
        if (error != 0) {
            return error;
        }
        const FT_GlyphSlot slot = face->glyph;
        // A space loads without error yet has no points, so an empty glyph is no failure by
        // itself; one glyph with an image is enough.
        anyImage = anyImage || (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0) ||
                   (slot->format == FT_GLYPH_FORMAT_BITMAP && slot->bitmap.rows > 0);
    }
    return anyImage ? 0 : FT_Err_Invalid_File_Format;
}

i32 Font::load(const char* path) {
    FILE* file = openReadStream(path);
    if (!file) {
        return FT_Err_Cannot_Open_Resource;
    }
    // Stays -1 when the length cannot be found. An empty file, a failed seek or allocation and a
    // short read all end with null data, and the method returns before it touches the font's
    // members.
    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0) {
        size = ftell(file);
    }
    u8* data = nullptr;
    if (size > 0 && fseek(file, 0, SEEK_SET) == 0) {
        data = static_cast<u8*>(malloc(size_t(size)));
    }
    if (data && fread(data, 1, size_t(size), file) != size_t(size)) {
        ::free(data);
        data = nullptr;
    }
    fclose(file);
    if (!data) {
        return FT_Err_Cannot_Open_Stream;
    }
    fileData = data;
    fileSize = u32(size);
    if (!ensureFreeTypeLibrary()) {
        face = nullptr;
        return FT_Err_Cannot_Open_Resource;
    }
    FT_Face opened = nullptr;
    // FreeType does not copy the buffer, so fileData must stay allocated for as long as the face
    // is open.
    FT_Error error = FT_New_Memory_Face(freeTypeLibrary, fileData, FT_Long(fileSize), 0, &opened);
    if (error == 0) {
        error = checkFaceGlyphs(opened);
        if (error != 0) {
            // The face goes first, since it still refers to the buffer freed below.
            FT_Done_Face(opened);
        }
    }
    if (error != 0) {
        // A font that cannot give its glyphs is one that did not load, so that the
        // default font can stand in for it.
        ::free(fileData);
        fileData = nullptr;
        fileSize = 0;
        face = nullptr;
        return error;
    }
    face = opened;
    return 0;
}

i32 Font::glyphIndexOf(u32 codePoint) const {
    // The arrays are ordered by height, not by code point, hence the linear scan.
    for (u32 i = 0; i < glyphCount; ++i) {
        if (codePoints[i] == codePoint) {
            return i32(i);
        }
    }
    return -1;
}

// Pages hold consecutive runs of glyph indices. With glyphsPerPage {3, 2}, glyph 3 is not below
// the first total, 3, but is below the second, 5, so it is on page 1. An index past every total
// gives the last page.
u32 Font::pageOfGlyph(u32 glyph) const {
    u32 total = 0;
    for (u32 page = 0; page < pageCount; ++page) {
        total += glyphsPerPage[page];
        if (glyph < total) {
            return page;
        }
    }
    return pageCount ? pageCount - 1 : 0;
}

bool Font::findGlyph(u32 codePoint, u32* page, Vector2D* position, Vector2D* size, Vector2D* bearingOut) const {
    i32 glyph = glyphIndexOf(codePoint);
    if (glyph < 0 || pageCount == 0) {
        return false;
    }
    u32 p = pageOfGlyph(u32(glyph));
    f32 pageWidth = f32(pages[p].width);
    f32 pageHeight = f32(pages[p].height);
    *page = p;
    *position = Vector2D{f32(posInPage[glyph].x) / pageWidth, f32(posInPage[glyph].y) / pageHeight};
    *size = Vector2D{f32(bitmapSize[glyph].x) / pageWidth, f32(bitmapSize[glyph].y) / pageHeight};
    *bearingOut = Vector2D{f32(bearing[glyph].x), f32(bearing[glyph].y)};
    return true;
}

// The caller sets the face's pixel size first, because measureGlyph uses the current one. With 90
// glyphs and 3 queued, the new ones take indices 90 to 92 until the sort moves them.
void Font::addMissingGlyphs(FT_Face fontFace) {
    if (!fontFace || missingCodePoints.count == 0) {
        return;
    }
    u32 n = glyphCount + missingCodePoints.count;
    GlyphBlock block = allocateGlyphBlock(n);
    if (!block.codePoints) {
        return;
    }
    if (glyphCount) {
        memcpy(block.codePoints, codePoints, sizeof(u32) * glyphCount);
        memcpy(block.posInPage, posInPage, sizeof(PixelPair) * glyphCount);
        memcpy(block.bitmapSize, bitmapSize, sizeof(PixelPair) * glyphCount);
        memcpy(block.bearing, bearing, sizeof(PixelPair) * glyphCount);
    }
    for (u32 i = 0; i < missingCodePoints.count; ++i) {
        u32 glyph = glyphCount + i;
        block.codePoints[glyph] = missingCodePoints[i];
        block.posInPage[glyph] = PixelPair{0, 0};
        block.bitmapSize[glyph] = measureGlyph(fontFace, missingCodePoints[i]);
        block.bearing[glyph] = PixelPair{0, 0};
    }
    ::free(codePoints);
    codePoints = block.codePoints;
    posInPage = block.posInPage;
    bitmapSize = block.bitmapSize;
    bearing = block.bearing;
    glyphCount = n;
    sortGlyphs(0, i32(n) - 1);
    buildAtlas(fontFace);
}

void Font::setPixelSize(i32 windowHeight) {
    // Zero lines per screen gives infinity, or NaN when the height is 0 too; both fail the range
    // test below. A height of 1080 with 40 lines gives 27.
    f32 lines = f32(windowHeight) / linesPerScreen;
    // A size that is not a finite, sensible number (no lines per screen yet) gives 0.
    usePixelSize((lines >= 0.0f && lines < 1.0e6f) ? i32(floorf(lines)) : 0);
}

void Font::usePixelSize(i32 pixels) {
    // Stored even when there is nothing to measure yet, because glyphs queued later are added at
    // this size.
    pixelSize = pixels;
    if (glyphCount == 0 || !face) {
        return;
    }
    FT_Set_Pixel_Sizes(face, FT_UInt(pixelSize), 0);
    for (u32 i = 0; i < glyphCount; ++i) {
        posInPage[i] = PixelPair{0, 0};
        bitmapSize[i] = measureGlyph(face, codePoints[i]);
    }
    sortGlyphs(0, i32(glyphCount) - 1);
    buildAtlas(face);
}
