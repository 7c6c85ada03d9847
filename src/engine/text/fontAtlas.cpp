/*
 * Rebuilds a font's whole atlas from its glyph list. buildAtlas hands the recorded page sizes to
 * layOutAtlasPages, enlarges the page arrays if pages were added, then renders each glyph with
 * FreeType into one reused buffer and uploads it page by page. Glyphs must already be measured and
 * sorted tallest first, because shelf heights follow from that order.
 */
#include <stdlib.h>
#include <string.h>

#include <utility>

#include "engine/render/programRenderer.h"
#include "engine/text/atlasDrawing.h"
#include "engine/text/atlasLayout.h"
#include "engine/text/font.h"

namespace {

const i32 largestPageSide = 4096;

} // namespace

void Font::buildAtlas(FT_Face fontFace) {
    i32 cap = getMaxTextureSizeInRenderer(programRenderer);
    if (cap > largestPageSide) cap = largestPageSide;
    // The cap stays within 128 to 4096, so a new page always fits under it.
    if (cap < ATLAS_NEW_PAGE_SIDE) cap = ATLAS_NEW_PAGE_SIDE;
    if (pageCount == 0) {
        pages = new Texture[1];
        pages[0].width = ATLAS_NEW_PAGE_SIDE;
        pages[0].height = ATLAS_NEW_PAGE_SIDE;
        glyphsPerPage = new u32[1];
        glyphsPerPage[0] = glyphCount;
        pageCount = 1;
    }

    // Pages never exceed the cap unless the backend's limit fell since they were made.
    i32 scratchSide = cap;
    for (u32 i = 0; i < pageCount; ++i) {
        if (pages[i].width > scratchSide) scratchSide = pages[i].width;
        if (pages[i].height > scratchSide) scratchSide = pages[i].height;
    }
    // One buffer serves every page, as the layout grows sides only up to the cap. If it cannot be
    // had, no glyph has moved yet and the queued code points stay queued.
    u8* scratch = static_cast<u8*>(malloc(size_t(scratchSide) * size_t(scratchSide)));
    if (!scratch) {
        return;
    }

    // Pages that this layout no longer reaches keep no glyphs.
    AtlasPages layout;
    for (u32 i = 0; i < pageCount; ++i) {
        layout.sizes.push(PixelPair{pages[i].width, pages[i].height});
    }
    layOutAtlasPages(bitmapSize, posInPage, glyphCount, cap, &layout);
    DynamicArray<PixelPair>& sizes = layout.sizes;
    DynamicArray<u32>& counts = layout.counts;

    if (sizes.count > pageCount) {
        Texture* grown = new Texture[sizes.count];
        for (u32 i = 0; i < pageCount; ++i) {
            grown[i] = std::move(pages[i]);
        }
        delete[] pages;  // the moved-from records hold no handle any more
        pages = grown;
        delete[] glyphsPerPage;
        glyphsPerPage = new u32[sizes.count];
        pageCount = sizes.count;
    }
    for (u32 i = 0; i < pageCount; ++i) {
        pages[i].width = u16(sizes[i].x);
        pages[i].height = u16(sizes[i].y);
        glyphsPerPage[i] = counts[i];
    }

    // Pages hold consecutive glyph ranges: counts of 30 and 12 mean glyphs 0 to 29, then 30 to 41.
    u32 first = 0;
    for (u32 page = 0; page < pageCount; ++page) {
        Texture& texture = pages[page];
        i32 width = texture.width;
        i32 height = texture.height;
        // Drawing ORs into the buffer, so the previous page's pixels must go first.
        memset(scratch, 0, size_t(width) * size_t(height));
        u32 shelfFirst = first;
        for (u32 l = first; l < first + glyphsPerPage[page]; ++l) {
            // A shelf starts at x 0 with its tallest glyph, whose height is the shelf's.
            if (posInPage[l].x == 0) {
                shelfFirst = l;
            }
            if (FT_Load_Glyph(fontFace, FT_Get_Char_Index(fontFace, codePoints[l]), FT_LOAD_RENDER) != 0) {
                bearing[l] = PixelPair{0, 0};
                continue;
            }
            const FT_GlyphSlot slot = fontFace->glyph;
            // On a shelf 20 high, a bitmap of 14 rows moves up by 6.
            i32 rows = i32(slot->bitmap.rows);
            // The bitmap's top meets the top of its shelf.
            posInPage[l].y += bitmapSize[shelfFirst].y - rows;
            // FreeType's bitmap_top is the height of the top edge above the baseline; a top of 12
            // with 15 rows gives -3, a glyph reaching below it.
            bearing[l] = PixelPair{slot->bitmap_left, slot->bitmap_top - rows};
            if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                drawGlyphBitmap(scratch, width, height, posInPage[l].x, posInPage[l].y, slot->bitmap);
            }
        }
        first += glyphsPerPage[page];
        texture.channels = 1;
        texture.pixelFormat = PIXEL_FORMAT_R8;
        if (!(flags & FONT_KEEP_PAGE_FILTERING)) {
            setTextureSmoothInRenderer(programRenderer, &texture.id, false);
        }
        texture.id = uploadTextureInRenderer(programRenderer, scratch, u64(texture.width) * texture.height,
                                             texture.width, texture.height,
                                             TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 1, 1, PIXEL_FORMAT_R8,
                                             texture.id);
    }
    ::free(scratch);
    missingCodePoints.clear();
}
