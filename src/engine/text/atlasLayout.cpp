#include "engine/text/atlasLayout.h"

namespace {

struct Shelves {
    i32 width;
    i32 height;
    i32 x;
    i32 y;
};

// Same shelf while the glyph ends left of the right edge, else a new shelf below.
PixelPair placeOnShelf(Shelves* s, i32 w, i32 h) {
    if (s->x + w >= s->width) {
        s->x = 0;
        s->y -= h;
    }
    PixelPair at = {s->x, s->y};
    s->x += w;
    return at;
}

} // namespace

void layOutAtlasPages(const PixelPair* bitmapSize, PixelPair* posInPage, u32 glyphCount, i32 cap,
                      AtlasPages* pages) {
    pages->counts.clear();
    for (u32 i = 0; i < pages->sizes.count; ++i) {
        pages->counts.push(0);
    }
    if (glyphCount == 0) {
        return;
    }
    u32 p = 0;  // working page
    u32 a = 0;  // its first glyph
    Shelves s = {pages->sizes[0].x, pages->sizes[0].y, 0, pages->sizes[0].y - bitmapSize[0].y};
    for (u32 k = 0; k < glyphCount; ++k) {
        i32 w = bitmapSize[k].x;
        i32 h = bitmapSize[k].y;
        PixelPair at;
        if (s.x + w < s.width) {
            at = PixelPair{s.x, s.y};
        } else if (s.y - h >= 0) {
            s.y -= h;
            at = PixelPair{0, s.y};
        } else if (p + 1 < pages->sizes.count) {
            // A later page from an earlier build takes the glyphs that follow.
            pages->counts[p] = k - a;
            ++p;
            a = k;
            s = Shelves{pages->sizes[p].x, pages->sizes[p].y, 0, pages->sizes[p].y - h};
            at = PixelPair{0, s.y};
        } else if (s.width < cap || s.height < cap) {
            if (s.width * 2 <= cap) s.width *= 2;
            if (s.height * 2 <= cap) s.height *= 2;
            pages->sizes[p] = PixelPair{s.width, s.height};
            s.x = 0;
            s.y = s.height - bitmapSize[a].y;
            for (u32 j = a; j < k; ++j) {
                posInPage[j] = placeOnShelf(&s, bitmapSize[j].x, bitmapSize[j].y);
            }
            // One doubling is taken as enough: the glyph goes where the shelf rule puts it.
            at = placeOnShelf(&s, w, h);
        } else {
            pages->counts[p] = k - a;
            pages->sizes.push(PixelPair{ATLAS_NEW_PAGE_SIDE, ATLAS_NEW_PAGE_SIDE});
            pages->counts.push(0);
            p = pages->sizes.count - 1;
            a = k;
            s = Shelves{ATLAS_NEW_PAGE_SIDE, ATLAS_NEW_PAGE_SIDE, 0, ATLAS_NEW_PAGE_SIDE - h};
            at = PixelPair{0, s.y};
        }
        posInPage[k] = at;
        s.x = at.x + w;
    }
    pages->counts[p] = glyphCount - a;
}
