/*
 * Checks how a Font packs rendered glyphs into atlas pages and which font files it accepts. The
 * FontAtlas tests share the fixture's font and recording renderer: addGlyphs lays text out to
 * queue its code points and then builds them, after which a test reads the font's glyph and page
 * arrays or the renderer calls that were recorded. FontLoad works without the fixture: it writes
 * whole and damaged copies of the test font to disk and loads each into a Font of its own.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/text/textLayout.h"
#include "textTestSupport.h"

namespace {

class FontAtlas : public TextTest {
protected:
    std::vector<RecordedCall> callsNamed(const char* name) {
        std::vector<RecordedCall> found;
        for (const RecordedCall& call : recordedCalls())
            if (call.name == name) found.push_back(call);
        return found;
    }
    // After a build or rebuild this sum must equal glyphCount; a glyph lost or counted on two
    // pages would show up here.
    u32 glyphsOnPages() {
        u32 total = 0;
        for (u32 i = 0; i < font.pageCount; ++i) total += font.glyphsPerPage[i];
        return total;
    }
    // Pushes straight onto the list without filtering, so callers pass distinct characters that
    // are not in the atlas yet.
    void queue(const std::u32string& text) {
        for (char32_t c : text) font.missingCodePoints.push(u32(c));
    }
};

TEST_F(FontAtlas, FirstBuildMakesOneNearestFilteredPage) {
    // Drops the calls made during set-up, so that the names compared below come from this build
    // alone.
    clearRecordedCalls();
    addGlyphs(U"Hello");
    // Five letters, but l occurs twice, so four glyphs.
    EXPECT_EQ(font.glyphCount, 4u);
    ASSERT_EQ(font.pageCount, 1u);
    EXPECT_EQ(font.pages[0].width, 128);
    EXPECT_EQ(font.pages[0].height, 128);
    EXPECT_EQ(font.pages[0].channels, 1);
    EXPECT_EQ(font.pages[0].pixelFormat, 0);
    EXPECT_EQ(font.glyphsPerPage[0], 4u);
    EXPECT_EQ(font.missingCodePoints.count, 0u);
    std::vector<std::string> names = recordedCallNames();
    EXPECT_EQ(names, (std::vector<std::string>{"getMaxTextureSizeInRenderer", "setTextureSmoothInRenderer",
                                                "uploadTextureInRenderer"}));
    // Texture handles start at 1, so the record of a handle is at index id - 1.
    const RecordedTexture& page = renderer.internal->textures[font.pages[0].id - 1];
    EXPECT_FALSE(page.smooth);
    EXPECT_EQ(page.kind, TEXTURE_KIND_COLOR);
    EXPECT_EQ(page.wrap, WRAP_MIRRORED_REPEAT);
    EXPECT_EQ(page.mipsInData, 1);
    EXPECT_EQ(page.mipsWanted, 1);
    EXPECT_EQ(page.channels, 1);
    EXPECT_EQ(page.format, PIXEL_FORMAT_R8);
    EXPECT_TRUE(page.hadData);
}

TEST_F(FontAtlas, KeepFilteringFlagSkipsTheNearestFilter) {
    font.flags = FONT_KEEP_PAGE_FILTERING;
    clearRecordedCalls();
    addGlyphs(U"a");
    EXPECT_EQ(recordedCallNames(),
              (std::vector<std::string>{"getMaxTextureSizeInRenderer", "uploadTextureInRenderer"}));
}

TEST_F(FontAtlas, GlyphsAreSortedTallestFirstAndFound) {
    addGlyphs(U"a.|gH");
    // Glyph indices follow height, not the order of the text, which is why the tests look indices
    // up with glyphIndexOf.
    for (u32 i = 1; i < font.glyphCount; ++i) EXPECT_GE(font.bitmapSize[i - 1].y, font.bitmapSize[i].y);
    // No page has the number 99, so reading 0 afterwards shows that findGlyph wrote the value.
    u32 page = 99;
    Vector2D position, size, bearing;
    ASSERT_TRUE(font.findGlyph('g', &page, &position, &size, &bearing));
    i32 g = font.glyphIndexOf('g');
    EXPECT_EQ(page, 0u);
    // Position and size come back as fractions of the 128-pixel page, while the bearing stays in
    // pixels.
    EXPECT_EQ(position.x, f32(font.posInPage[g].x) / 128.0f);
    EXPECT_EQ(position.y, f32(font.posInPage[g].y) / 128.0f);
    EXPECT_EQ(size.x, f32(font.bitmapSize[g].x) / 128.0f);
    EXPECT_EQ(size.y, f32(font.bitmapSize[g].y) / 128.0f);
    EXPECT_EQ(bearing.x, f32(font.bearing[g].x));
    EXPECT_LT(bearing.y, 0.0f);  // g hangs below the baseline
}

TEST_F(FontAtlas, FindGlyphLeavesOutputsAloneForAMissingCodePoint) {
    addGlyphs(U"a");
    u32 page = 7;
    Vector2D position = {1, 2}, size = {3, 4}, bearing = {5, 6};
    EXPECT_FALSE(font.findGlyph('z', &page, &position, &size, &bearing));
    EXPECT_EQ(page, 7u);
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(size.y, 4.0f);
    EXPECT_EQ(bearing.x, 5.0f);
}

// The bitmap's top meets the top of its shelf, and its bearing is taken from
// the rendered bitmap.
TEST_F(FontAtlas, GlyphsHangFromTheTopOfTheirShelf) {
    addGlyphs(U"Hx");
    i32 h = font.glyphIndexOf('H');
    i32 x = font.glyphIndexOf('x');
    // H is taller than x, so it sorts first and its bitmap sets the height of the shelf that both
    // share.
    ASSERT_EQ(h, 0);
    // Renders x again for comparison. The face still has the pixel size that addGlyphs gave it,
    // and its slot holds just the last glyph loaded.
    FT_Load_Glyph(font.face, FT_Get_Char_Index(font.face, 'x'), FT_LOAD_RENDER);
    i32 rows = i32(font.face->glyph->bitmap.rows);
    // Positions name the lower edge of a bitmap and y grows upwards, so position plus rows is the
    // top edge.
    EXPECT_EQ(font.posInPage[x].y + rows, font.posInPage[h].y + font.bitmapSize[h].y);
    EXPECT_EQ(font.bearing[x].x, font.face->glyph->bitmap_left);
    // The vertical bearing runs from the baseline to the bottom of the bitmap: a top of 18 with 24
    // rows gives -6.
    EXPECT_EQ(font.bearing[x].y, font.face->glyph->bitmap_top - rows);
}

TEST_F(FontAtlas, PixelSizeComesFromTheWindowHeight) {
    font.setPixelSize(720);
    // The fixture sets 20 lines per screen: 720 / 20 = 36, while 719 / 20 = 35.95 is cut to 35.
    EXPECT_EQ(font.pixelSize, 36);
    font.setPixelSize(719);
    EXPECT_EQ(font.pixelSize, 35);
}

// Growth keeps the page's texture: it is respecified under its handle.
TEST_F(FontAtlas, AFullPageGrowsUnderItsHandle) {
    addGlyphs(U"ab");
    u32 handle = font.pages[0].id;
    // Sets the size by hand because setPixelSize would also lay out the existing glyphs again. The
    // face needs the same size, as the new bitmaps are rendered from it.
    font.pixelSize = 60;
    FT_Set_Pixel_Sizes(font.face, 60, 0);
    // 24 small letters and 10 capitals join a and b, 36 glyphs in all.
    queue(U"cdefghijklmnopqrstuvwxyzABCDEFGHIJ");
    font.addMissingGlyphs(font.face);
    ASSERT_EQ(font.pageCount, 1u);
    EXPECT_GT(font.pages[0].width, 128);
    EXPECT_EQ(font.pages[0].id, handle);
    EXPECT_EQ(glyphsOnPages(), font.glyphCount);
    EXPECT_EQ(renderer.internal->textures[handle - 1].width, font.pages[0].width);
}

// With the cap at 128 every full page opens a new one; the records move to a
// larger block without giving their textures back.
TEST_F(FontAtlas, PagesAreAddedAtTheCapAndTheirCountsFollowARebuild) {
    // The build asks the renderer for this limit, so it has to be set before the first glyphs are
    // added.
    recordingControl.maxTextureSize = 128;
    font.pixelSize = 60;
    addGlyphs(U"abcdefghijklmnopqrstuvwxyz");
    ASSERT_GT(font.pageCount, 1u);
    EXPECT_EQ(glyphsOnPages(), font.glyphCount);
    for (const RecordedCall& call : recordedCalls()) EXPECT_NE(call.name, "pushFreeTextureDescriptorInRenderer");
    for (u32 i = 0; i < font.pageCount; ++i) {
        EXPECT_EQ(font.pages[i].width, 128);
        EXPECT_NE(font.pages[i].id, RENDERER_NO_HANDLE);
    }
    u32 pages = font.pageCount;
    u32 page0 = font.pages[0].id;
    font.setPixelSize(200);  // 10 pixels a glyph: all on page 0
    EXPECT_EQ(font.pixelSize, 10);
    // Pages stay when a rebuild no longer needs them; they keep their records and count no glyphs.
    EXPECT_EQ(font.pageCount, pages);
    EXPECT_EQ(font.glyphsPerPage[0], font.glyphCount);
    for (u32 i = 1; i < font.pageCount; ++i) EXPECT_EQ(font.glyphsPerPage[i], 0u) << i;
    EXPECT_EQ(font.pages[0].id, page0);
    u32 page = 9;
    Vector2D a, b, c;
    for (char32_t code = U'a'; code <= U'z'; ++code) {
        ASSERT_TRUE(font.findGlyph(u32(code), &page, &a, &b, &c));
        EXPECT_EQ(page, 0u);
    }
}

TEST_F(FontAtlas, ResizingAnEmptyFontOnlySetsTheSize) {
    clearRecordedCalls();
    font.setPixelSize(400);
    EXPECT_EQ(font.pixelSize, 20);
    EXPECT_EQ(font.pageCount, 0u);
    EXPECT_TRUE(recordedCalls().empty());
}

TEST_F(FontAtlas, AddingWithNothingQueuedChangesNothing) {
    addGlyphs(U"a");
    clearRecordedCalls();
    font.addMissingGlyphs(font.face);
    EXPECT_TRUE(recordedCalls().empty());
    EXPECT_EQ(font.glyphCount, 1u);
}

// Gives an empty vector both for an empty file and for a failed read; the range is then null to
// null, which is valid.
std::vector<u8> fileBytes(const char* path) {
    const u64 size = getFileSize(path);
    u8* data = size ? readFile(path, nullptr, 0) : nullptr;
    std::vector<u8> bytes(data, data + (data ? size : 0));
    delete[] data;
    return bytes;
}

// The font with the length of its "glyf" table made to run past the end of the
// file, as when the file is cut inside that table.
std::vector<u8> glyphTableOverrun(std::vector<u8> bytes) {
    // The table count is a big-endian 16-bit number at offset 4. Table entries of 16 bytes follow
    // from offset 12, with the tag in the first four bytes and the length in the last four.
    const u32 tables = u32(bytes[4]) << 8 | bytes[5];
    for (u32 t = 0; t < tables; ++t) {
        u8* entry = &bytes[12 + 16 * t];
        if (memcmp(entry, "glyf", 4) == 0) {
            // The length becomes 0x7F7F7F7F, over two billion bytes and far more than the file
            // holds.
            entry[12] = entry[13] = entry[14] = entry[15] = 0x7F;
        }
    }
    return bytes;
}

// A font file that cannot give its glyphs does not load: it leaves no file and no
// face behind, so that the default font can take its place.
TEST(FontLoad, AFontThatCannotGiveItsGlyphsIsNotLoaded) {
    const std::vector<u8> whole = fileBytes(TOVRIC_TEST_FONT);
    // Stops here if the font could not be read, since the cases below index into its header.
    ASSERT_GT(whole.size(), 1000u);
    struct Case {
        const char* what;
        std::vector<u8> bytes;
        bool loads;
    };
    const Case cases[] = {
        {"whole", whole, true},
        {"cut to half", std::vector<u8>(whole.begin(), whole.begin() + whole.size() / 2), false},
        {"glyph table past the end of the file", glyphTableOverrun(whole), false},
        // The names and PostScript names at the end are not needed for drawing.
        {"cut after the glyph index", std::vector<u8>(whole.begin(), whole.begin() + whole.size() / 100 * 91), true},
        {"header only", std::vector<u8>(whole.begin(), whole.begin() + 12), false},
        {"not a font", std::vector<u8>(4096, 0x5A), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        // The case name is part of the file name, so each case leaves its own file.
        const std::string path = std::string(TOVRIC_TEST_OUTPUT_DIR) + "/font-" + c.what + ".ttf";
        FILE* file = fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        if (!c.bytes.empty()) fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        fclose(file);
        Font font = {};
        // load returns 0 on success. File data and face must agree with that result, so a failed
        // load may not leave one of them set.
        EXPECT_EQ(font.load(path.c_str()) == 0, c.loads) << c.what;
        EXPECT_EQ(font.fileData != nullptr, c.loads) << c.what;
        EXPECT_EQ(font.face != nullptr, c.loads) << c.what;
        // Works for failed loads too: a null face is skipped and freeing null does nothing.
        releaseFont(&font);
    }
}

}  // namespace
