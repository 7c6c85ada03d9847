/*
 * Gives the text tests a loaded font on a recording renderer and turns layout results back into
 * something readable. addGlyphs runs layoutText to queue code points and then builds them; layOut
 * decodes the resulting mesh into quads, on which penPositions and lines build. The metric helpers
 * ask FreeType or the font's arrays for expected values. They share one face, so a call may change
 * its pixel size and the glyph loaded in it.
 */
#include "textTestSupport.h"

#include <stdlib.h>

#include <map>
#include <tuple>

#include "engine/text/textLayout.h"

CodePoints codePointsOf(const std::u32string& text) { return CodePoints(text.begin(), text.end()); }

// Closes the face before freeing the file data, and finally resets the Font so that it keeps no
// pointer to freed memory.
void releaseFont(Font* font) {
    if (font->face) FT_Done_Face(font->face);
    free(font->fileData);
    free(font->codePoints);
    delete[] font->pages;
    delete[] font->glyphsPerPage;
    font->missingCodePoints.free();
    *font = Font{};
}

void TextTest::SetUp() {
    resetRecordingRenderer(&renderer);
    // A fatal failure in set-up makes GoogleTest skip the test body, while TearDown still runs.
    ASSERT_TRUE(initRenderer(&renderer, RendererSettings{1280, 720, 32, 60, WINDOWED}, "text"));
    programRenderer = &renderer;
    ASSERT_EQ(font.load(TOVRIC_TEST_FONT), 0) << TOVRIC_TEST_FONT;
    font.pixelSize = 32;
    font.linesPerScreen = 20.0f;
}

void TextTest::TearDown() {
    releaseFont(&font);
    resetRecordingRenderer(&renderer);
    programRenderer = nullptr;
}

void TextTest::addGlyphs(const std::u32string& text) {
    CodePoints codes = codePointsOf(text);
    DynamicArray<MeshData> pages;
    TextBlock wide = block(100000, 100, TEXT_BREAK_AT_OVERFLOW);
    // The result is ignored: the call is made to queue what is missing. The mode and the great
    // width keep an inserted hyphen out of the queue.
    layoutText(codes.data(), i32(codes.size()), &wide, &pages);
    FT_Set_Pixel_Sizes(font.face, FT_UInt(font.pixelSize), 0);
    font.addMissingGlyphs(font.face);
}

TextBlock TextTest::block(i32 width, i32 height, i32 mode) {
    return TextBlock{width, height, &font, Vector4D{1.0f, 0.5f, 0.25f, 0.75f}, mode};
}

std::vector<Quad> TextTest::layOut(const std::u32string& text, const TextBlock& b) {
    CodePoints codes = codePointsOf(text);
    DynamicArray<MeshData> pages;
    EXPECT_TRUE(layoutText(codes.data(), i32(codes.size()), &b, &pages));
    std::vector<Quad> quads;
    if (pages.count == 0) return quads;
    // Only page 0 is decoded, so the glyphs of a test have to fit on the first page.
    const MeshData& mesh = pages[0];
    EXPECT_EQ(mesh.vertexFormat, 8u);
    // Atlas places and sizes name the glyphs; line breaks draw nothing.
    std::map<std::tuple<i32, i32, i32, i32>, u32> glyphAt;
    for (u32 i = 0; i < font.glyphCount; ++i) {
        if (font.codePoints[i] == 10 || font.codePoints[i] == 13) continue;
        glyphAt[{font.posInPage[i].x, font.posInPage[i].y, font.bitmapSize[i].x, font.bitmapSize[i].y}] =
            font.codePoints[i];
    }
    for (u32 q = 0; q * 4 < mesh.vertexCount(); ++q) {
        // A quad is four vertices of eight floats: x, y, u, v and the colour. Vertex 0 is the
        // lower left corner and vertex 3 the upper right.
        const f32* v = &mesh.vertices.data[q * 4 * 8];
        Quad quad;
        quad.left = v[0];
        quad.bottom = v[1];
        quad.u = v[2];
        quad.v = v[3];
        for (int c = 0; c < 4; ++c) quad.color[c] = v[4 + c];
        quad.right = v[3 * 8 + 0];
        quad.top = v[3 * 8 + 1];
        // Adding 0.5 rounds to the nearest texel; plain truncation could turn 39.999 into 39 and
        // miss the key.
        std::tuple<i32, i32, i32, i32> key{i32(quad.u * font.pages[0].width + 0.5f),
                                           i32(quad.v * font.pages[0].height + 0.5f),
                                           i32(quad.right - quad.left + 0.5f), i32(quad.top - quad.bottom + 0.5f)};
        // Code point 0 marks a quad that matches no glyph of the atlas.
        quad.codePoint = glyphAt.count(key) ? glyphAt[key] : 0;
        quads.push_back(quad);
    }
    return quads;
}

std::vector<i32> TextTest::penPositions(const std::u32string& text) {
    std::vector<i32> pens;
    for (const Quad& quad : layOut(text, block(100000, 100, TEXT_BREAK_AT_OVERFLOW))) {
        pens.push_back(i32(quad.left) - bearingOf(quad.codePoint).x);
    }
    return pens;
}

// The advance is in 26.6 units.
i32 TextTest::advanceOf(u32 codePoint, FT_Int32 flags) {
    FT_Set_Pixel_Sizes(font.face, FT_UInt(font.pixelSize), 0);
    EXPECT_EQ(FT_Load_Glyph(font.face, FT_Get_Char_Index(font.face, codePoint), flags), 0);
    return i32(font.face->glyph->advance.x);
}

PixelPair TextTest::bitmapSizeOf(u32 codePoint) {
    i32 glyph = font.glyphIndexOf(codePoint);
    // A missing glyph fails the test but returns zeros, so the arrays are not read at a negative
    // index.
    EXPECT_GE(glyph, 0);
    return glyph >= 0 ? font.bitmapSize[glyph] : PixelPair{0, 0};
}

PixelPair TextTest::bearingOf(u32 codePoint) {
    i32 glyph = font.glyphIndexOf(codePoint);
    EXPECT_GE(glyph, 0);
    return glyph >= 0 ? font.bearing[glyph] : PixelPair{0, 0};
}

i32 TextTest::baselineOf(i32 blockHeight, i32 line) {
    FT_Set_Pixel_Sizes(font.face, FT_UInt(font.pixelSize), 0);
    // y grows upwards and the first baseline lies one em below the top: height 400 at 32 pixels
    // gives 368, and later lines step down by the line height.
    return blockHeight - i32(font.face->size->metrics.y_ppem) - line * i32(font.face->size->metrics.height >> 6);
}

std::vector<std::u32string> TextTest::lines(const std::vector<Quad>& quads) {
    std::vector<std::u32string> result;
    f32 lastBaseline = 0;
    for (const Quad& quad : quads) {
        f32 baseline = quad.bottom - f32(bearingOf(quad.codePoint).y);
        // Quads come in text order, so a change of baseline starts a line. The empty check covers
        // a first baseline of 0. Lines without quads leave no entry.
        if (result.empty() || baseline != lastBaseline) result.push_back(U"");
        result.back().push_back(char32_t(quad.codePoint));
        lastBaseline = baseline;
    }
    return result;
}
