#pragma once
// A FreeType face over a font file held in memory, the glyphs that text has
// needed so far, and their atlas: one-channel page textures onto which the glyph
// bitmaps are packed in shelves. Glyphs come in lazily: layout queues the code
// points it cannot find, and the UI adds them before it lays the text out again.
//
// A zero-filled Font is valid and empty; its owner sets `pixelSize` and
// `linesPerScreen`. Nothing of a Font is ever released: file, face, glyphs and
// pages live until the process ends.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/containers/dynamicArray.h"
#include "engine/core/types.h"
#include "engine/math/vectors.h"
#include "engine/render/rendererTypes.h"

// The font loaded into a font that must draw before a file was given to it.
static const char* const defaultFontPath = "data/Corvath/PatuaOne-Regular.ttf";

// `flags` bit 0: leave the page textures' filtering as the backend makes it.
static const u32 FONT_KEEP_PAGE_FILTERING = 1;

// A pair of whole pixels.
struct PixelPair {
    i32 x;
    i32 y;
};

struct Font {
    i32 pixelSize;         // nominal glyph size given to FT_Set_Pixel_Sizes
    f32 linesPerScreen;    // text lines that fit the window height
    u32 pageCount;
    u32 glyphCount;
    u32 flags;
    Texture* pages;        // new[] block of pageCount one-channel textures
    u32* glyphsPerPage;    // new[] block of pageCount counts; page 0's glyphs come first
    // One malloc block of 7 × glyphCount words, owned through `codePoints`:
    // the code points, then the pairs of each array below. Glyphs are sorted by
    // height, tallest first.
    u32* codePoints;
    PixelPair* posInPage;  // lower-left corner in the page, y from the bottom row
    PixelPair* bitmapSize; // metrics width and height in whole pixels
    PixelPair* bearing;    // pen position to the bitmap's lower-left corner
    DynamicArray<u32> missingCodePoints;  // met by layout, lacking in the atlas, each once
    u8* fileData;          // the whole font file (malloc), read by the face while it lives
    u32 fileSize;
    FT_Face face;

    // Reads the whole file and opens the face on it. The FreeType result: 0 on
    // success. A file that cannot be read, or whose face cannot be opened or
    // cannot give every one of its glyphs, leaves `fileData` and `face` null.
    i32 load(const char* path);

    // Appends the queued code points as glyphs, measures them at the face's
    // current size, sorts every glyph and rebuilds the atlas. A font without a
    // face keeps its code points queued.
    void addMissingGlyphs(FT_Face face);

    // `pixelSize` = floor(windowHeight / linesPerScreen); a font with glyphs is
    // measured again at that size, sorted and its atlas rebuilt.
    void setPixelSize(i32 windowHeight);

    // The same for a size in pixels.
    void usePixelSize(i32 pixels);

    // Sorts the glyphs between the two indices, both included, tallest first.
    void sortGlyphs(i32 first, i32 last);

    // Packs every glyph onto the pages, draws them and uploads each page, then
    // empties `missingCodePoints`.
    void buildAtlas(FT_Face face);

    // The glyph's page, and its position and size in that page as texture
    // coordinates, and its bearing in pixels. False (outputs untouched) when the
    // atlas has no glyph for the code point.
    bool findGlyph(u32 codePoint, u32* page, Vector2D* position, Vector2D* size, Vector2D* bearing) const;

    // Index of the code point's glyph, or -1; the first match wins.
    i32 glyphIndexOf(u32 codePoint) const;

    // The page that holds glyph `glyph`.
    u32 pageOfGlyph(u32 glyph) const;
};
