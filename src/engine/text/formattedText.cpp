/*
 * Turns a printf-style format into laid-out meshes in at most two rounds. The text is formatted
 * and decoded once; if layoutText then meets code points the atlas lacks, it queues them and
 * fails, the queue is added to the font, and the same code points are laid out again.
 */
#include "engine/text/formattedText.h"

#include <stdio.h>

#include "engine/text/font.h"
#include "engine/text/uiRenderer.h"
#include "engine/text/utf8Decoder.h"

namespace {

// Rasterises the code points that layout queued, loading the default font into
// a font that has no file yet.
void addQueuedGlyphs(Font* font) {
    if (!font->fileData) {
        font->load(defaultFontPath);
    }
    if (!font->face) {
        return;
    }
    // addMissingGlyphs measures at whatever size the face has now, and a face just loaded has none
    // set.
    FT_Set_Pixel_Sizes(font->face, FT_UInt(font->pixelSize), 0);
    font->addMissingGlyphs(font->face);
}

} // namespace

bool layoutFormattedTextV(const TextBlock* block, DynamicArray<MeshData>* pages, TextExtent* extent,
                          const char* format, va_list arguments) {
    char text[UI_TEXT_CAPACITY];
    if (vsnprintf(text, sizeof(text), format, arguments) < 0) {
        text[0] = 0;
    }
    text[sizeof(text) - 1] = 0;
    u32 codePoints[UI_TEXT_CAPACITY];
    u32 count = decodeUtf8(text, codePoints, UI_TEXT_CAPACITY);

    Font* font = block->font;
    pages->clear();
    if (font->missingCodePoints.count > 0) {
        addQueuedGlyphs(font);
    }
    if (layoutText(codePoints, i32(count), block, pages, extent)) {
        return true;
    }
    // The failed round may already have built meshes for earlier lines, so the pages are emptied
    // before the second.
    addQueuedGlyphs(font);
    pages->clear();
    return layoutText(codePoints, i32(count), block, pages, extent);
}

bool layoutFormattedText(const TextBlock* block, DynamicArray<MeshData>* pages, TextExtent* extent,
                         const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const bool laidOut = layoutFormattedTextV(block, pages, extent, format, arguments);
    va_end(arguments);
    return laidOut;
}
