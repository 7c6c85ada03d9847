/*
 * Checks what layoutText queues as missing, where it places quads, where it breaks lines in the
 * different modes and how it aligns them. Most tests build their glyphs with addGlyphs first,
 * because layoutText returns false while a glyph is missing, and then compare the quads from
 * layOut with positions worked out from the font's own metrics. Block widths are mostly derived
 * from measured pens, so that a chosen glyph is the one that overflows. FreeType advances are in
 * 26.6 fixed point, 64 units to a pixel, while quads are compared in whole pixels.
 */
#include <gtest/gtest.h>

#include "engine/text/textLayout.h"
#include "textTestSupport.h"

namespace {

class TextLayout : public TextTest {};

TEST_F(TextLayout, MissingCodePointsAreQueuedOnceInTextOrder) {
    CodePoints text = codePointsOf(U"abca");
    DynamicArray<MeshData> pages;
    TextBlock b = block(1000, 100, TEXT_WRAP_WORDS);
    EXPECT_FALSE(layoutText(text.data(), i32(text.size()), &b, &pages));
    CodePoints more = codePointsOf(U"dab");
    // a and b are still waiting from the first call, so this one adds d alone.
    EXPECT_FALSE(layoutText(more.data(), i32(more.size()), &b, &pages));
    ASSERT_EQ(font.missingCodePoints.count, 4u);
    EXPECT_EQ(font.missingCodePoints[0], u32('a'));
    EXPECT_EQ(font.missingCodePoints[1], u32('b'));
    EXPECT_EQ(font.missingCodePoints[2], u32('c'));
    EXPECT_EQ(font.missingCodePoints[3], u32('d'));
}

TEST_F(TextLayout, TextWhollyInTheAtlasQueuesNothing) {
    addGlyphs(U"hello");
    EXPECT_EQ(font.missingCodePoints.count, 0u);
    std::vector<Quad> quads = layOut(U"hello", block(1000, 100, TEXT_WRAP_WORDS));
    EXPECT_EQ(quads.size(), 5u);
    EXPECT_EQ(font.missingCodePoints.count, 0u);
}

// Only glyphs after the first missing one are queued; the lines before it stay
// in the page meshes.
TEST_F(TextLayout, ALaterMissingGlyphQueuesFromThereOn) {
    addGlyphs(U"ab\n");
    CodePoints text = codePointsOf(U"ab\nbxa y");
    DynamicArray<MeshData> pages;
    TextBlock b = block(1000, 100, TEXT_BREAK_AT_OVERFLOW);
    EXPECT_FALSE(layoutText(text.data(), i32(text.size()), &b, &pages));
    ASSERT_EQ(font.missingCodePoints.count, 3u);
    // x is the first missing glyph. The a after it is already in the atlas and is passed over, so
    // the space and y follow.
    EXPECT_EQ(font.missingCodePoints[0], u32('x'));
    EXPECT_EQ(font.missingCodePoints[1], u32(' '));
    EXPECT_EQ(font.missingCodePoints[2], u32('y'));
    ASSERT_EQ(pages.count, 1u);
    // Two quads of four vertices for the finished line "ab". The b before x belongs to the
    // unfinished line and is not in the mesh.
    EXPECT_EQ(pages[0].vertexCount(), 8u);
}

TEST_F(TextLayout, QuadsSitOnTheBaselineAtTheBearing) {
    addGlyphs(U"Hg");
    TextBlock b = block(1000, 200, TEXT_BREAK_AT_OVERFLOW);
    std::vector<Quad> quads = layOut(U"Hg", b);
    ASSERT_EQ(quads.size(), 2u);
    i32 baseline = baselineOf(200, 0);
    const u32 codes[2] = {'H', 'g'};
    // The expected pen starts at the left edge and moves on by each advance in whole pixels, the
    // fraction dropped by the shift.
    i32 pen = 0;
    for (int i = 0; i < 2; ++i) {
        PixelPair bearing = bearingOf(codes[i]);
        PixelPair size = bitmapSizeOf(codes[i]);
        EXPECT_EQ(quads[i].codePoint, codes[i]);
        EXPECT_EQ(quads[i].left, f32(pen + bearing.x));
        EXPECT_EQ(quads[i].bottom, f32(baseline + bearing.y));
        // Right and top follow from the bitmap size, so a glyph is drawn at one texel per pixel.
        EXPECT_EQ(quads[i].right, f32(pen + bearing.x + size.x));
        EXPECT_EQ(quads[i].top, f32(baseline + bearing.y + size.y));
        EXPECT_EQ(quads[i].color[0], 1.0f);
        // Alpha comes from the colour that the fixture's block carries.
        EXPECT_EQ(quads[i].color[3], 0.75f);
        pen += advanceOf(codes[i]) >> 6;
    }
    EXPECT_LT(quads[1].bottom, f32(baseline));  // the descender of g
}

// DejaVu Sans kerns the pair A V. The kerning of a pair moves the glyphs after it.
TEST_F(TextLayout, KerningMovesTheGlyphsAfterThePair) {
    addGlyphs(U"AVA");
    FT_Vector kerning;
    ASSERT_EQ(FT_Get_Kerning(font.face, FT_Get_Char_Index(font.face, 'A'), FT_Get_Char_Index(font.face, 'V'),
                             FT_KERNING_DEFAULT, &kerning),
              0);
    // The pair has to kern in this font, or the expectation for the third pen would not tell
    // kerning from none.
    ASSERT_LT(kerning.x >> 6, 0);
    std::vector<i32> pens = penPositions(U"AVA");
    ASSERT_EQ(pens.size(), 3u);
    i32 a = advanceOf('A') >> 6;
    i32 v = advanceOf('V') >> 6;
    // V itself stands at the plain advance of A; the kerning of A V first shows in the glyph after
    // V. With advances of 22 and a kerning of -2 the pens would be 0, 22 and 42.
    EXPECT_EQ(pens[1], a);
    EXPECT_EQ(pens[2], a + v + i32(kerning.x >> 6));
}

TEST_F(TextLayout, LinesStepDownByTheLineHeight) {
    addGlyphs(U"ab\n");
    std::vector<Quad> quads = layOut(U"a\nb", block(1000, 300, TEXT_BREAK_AT_OVERFLOW));
    ASSERT_EQ(quads.size(), 2u);
    // Taking the bearing off the quad's bottom edge gives back the baseline of its line.
    EXPECT_EQ(quads[0].bottom - bearingOf('a').y, f32(baselineOf(300, 0)));
    EXPECT_EQ(quads[1].bottom - bearingOf('b').y, f32(baselineOf(300, 1)));
    EXPECT_EQ(quads[1].left, f32(bearingOf('b').x));
}

// Two line feeds in a row end one line only: the second starts the next line as
// a glyph that draws nothing but advances the pen.
TEST_F(TextLayout, TwoLineFeedsGiveOneBreak) {
    addGlyphs(U"ab\n");
    std::vector<Quad> quads = layOut(U"a\n\nb", block(1000, 300, TEXT_BREAK_AT_OVERFLOW));
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].bottom - bearingOf('b').y, f32(baselineOf(300, 1)));
    // The second line feed moved the pen by its own advance, so b does not start at the left edge.
    EXPECT_EQ(quads[1].left, f32((advanceOf('\n') >> 6) + bearingOf('b').x));
}

TEST_F(TextLayout, CarriageReturnsTakeNoPlace) {
    addGlyphs(U"ab\n");
    std::vector<Quad> plain = layOut(U"a\nb", block(1000, 300, TEXT_WRAP_WORDS));
    // Carriage returns were not built, and layOut expects a complete atlas, so this also shows
    // that they are not queued as missing.
    std::vector<Quad> withReturns = layOut(U"a\r\n\rb", block(1000, 300, TEXT_WRAP_WORDS));
    ASSERT_EQ(withReturns.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(withReturns[i].left, plain[i].left);
        EXPECT_EQ(withReturns[i].bottom, plain[i].bottom);
    }
}

// One line break to check. The expected lines hold the characters drawn, including an inserted
// hyphen, and leave out a space at which the line was broken.
struct WrapCase {
    const char* name;
    i32 mode;
    std::u32string text;
    size_t overflowing;  // the glyph that must not fit the block
    std::vector<std::u32string> lines;
    bool wordBroken;  // the break falls inside a word, with a hyphen in its place
};

// GoogleTest finds this overload by argument lookup and prints the case name in failures instead
// of the bytes of the struct.
void PrintTo(const WrapCase& value, std::ostream* out) { *out << value.name; }

// Takes WithParamInterface rather than TestWithParam because TextLayout already brings in the test
// base class, which must not be inherited twice.
class Wrapping : public TextLayout, public testing::WithParamInterface<WrapCase> {};

// The block is made one pixel too narrow for the overflowing glyph.
TEST_P(Wrapping, BreaksWhereTheRulesSay) {
    const WrapCase& c = GetParam();
    // The hyphen is built for each case, as a break may insert one and layOut fails while a glyph
    // is missing.
    addGlyphs(c.text + U"-");
    std::vector<i32> pens = penPositions(c.text);
    // With a pen at 40 and a bitmap 12 wide the width is 51, one short of the 52 needed. The
    // bearing plays no part in this sum.
    i32 width = pens[c.overflowing] + bitmapSizeOf(c.text[c.overflowing]).x - 1;
    std::vector<Quad> quads = layOut(c.text, block(width, 400, c.mode));
    EXPECT_EQ(lines(quads), c.lines);

    // What the layout says of its lines: where the last one stands, and whether a word was cut.
    CodePoints text = codePointsOf(c.text);
    DynamicArray<MeshData> pages;
    TextExtent extent = {};
    const TextBlock b = block(width, 400, c.mode);
    // Lays the text out a second time because layOut does not hand back the extent.
    ASSERT_TRUE(layoutText(text.data(), i32(text.size()), &b, &pages, &extent));
    EXPECT_EQ(extent.lastBaseline, baselineOf(400, i32(c.lines.size()) - 1));
    EXPECT_EQ(extent.wordBroken, c.wordBroken);
}

// The number after the text is the zero-based index of the overflowing glyph. In "maison" with 4,
// o overflows; the break between i and s lies before it, and the hyphen takes the place of s,
// which moves down: "mai-", "son". With 3, s itself overflows, no break point lies earlier, and
// the line is cut there without a hyphen. In "hello world" the overflow at d goes back to the
// space. TEXT_BREAK_WITH_HYPHEN gives up the last glyph that fitted: e overflows "abcdef", so d
// moves down and leaves "abc-".
INSTANTIATE_TEST_SUITE_P(
    Modes, Wrapping,
    testing::Values(
        WrapCase{"wordsAtTheLastSpace", TEXT_WRAP_WORDS, U"hello world", 10, {U"hello", U"world"}, false},
        WrapCase{"vowelConsonant", TEXT_WRAP_WORDS, U"maison", 4, {U"mai-", U"son"}, true},
        WrapCase{"noBreakPointBeforeS", TEXT_WRAP_WORDS, U"maison", 3, {U"mai", U"son"}, false},
        WrapCase{"doubledConsonant", TEXT_WRAP_WORDS, U"terre", 4, {U"ter-", U"re"}, true},
        WrapCase{"noBreakBeforeX", TEXT_WRAP_WORDS, U"taxis", 4, {U"taxi", U"s"}, false},
        WrapCase{"accentedVowel", TEXT_WRAP_WORDS, U"répété", 5, {U"répé-", U"té"}, true},
        WrapCase{"capitalsAreNeither", TEXT_WRAP_WORDS, U"MAISON", 4, {U"MAIS", U"ON"}, false},
        WrapCase{"aHyphenOfTheText", TEXT_WRAP_WORDS, U"ab-cd", 3, {U"ab-", U"cd"}, false},
        WrapCase{"atTheOverflow", TEXT_BREAK_AT_OVERFLOW, U"abcdef", 4, {U"abcd", U"ef"}, false},
        WrapCase{"hyphenTakesLastPlace", TEXT_BREAK_WITH_HYPHEN, U"abcdef", 4, {U"abc-", U"def"}, true}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

// The hyphen that a break needs is queued like any missing glyph, so that a
// stale glyph never stands in for it.
TEST_F(TextLayout, AMissingHyphenIsQueued) {
    // Leaves the hyphen out on purpose; the width below makes o overflow, so the word needs one.
    addGlyphs(U"maison");
    std::vector<i32> pens = penPositions(U"maison");
    i32 width = pens[4] + bitmapSizeOf('o').x - 1;
    CodePoints text = codePointsOf(U"maison");
    DynamicArray<MeshData> pages;
    TextBlock b = block(width, 400, TEXT_WRAP_WORDS);
    EXPECT_FALSE(layoutText(text.data(), i32(text.size()), &b, &pages));
    ASSERT_EQ(font.missingCodePoints.count, 1u);
    EXPECT_EQ(font.missingCodePoints[0], u32('-'));
    // The face still has the size set by addGlyphs, so the hyphen can be built at once and the
    // same block then lays out completely.
    font.addMissingGlyphs(font.face);
    EXPECT_EQ(lines(layOut(U"maison", b)), (std::vector<std::u32string>{U"mai-", U"son"}));
}

// Blocks narrower than one glyph still move on, one glyph per line.
TEST_F(TextLayout, NarrowBlocksPutOneGlyphPerLine) {
    addGlyphs(U"abc-");
    for (i32 mode = 0; mode < 6; ++mode) {
        // At one pixel wide no glyph fits, so the first glyph of a line has to be placed
        // regardless; otherwise the layout would make no progress. No mode may squeeze in a hyphen
        // here either.
        std::vector<Quad> quads = layOut(U"abc", block(1, 400, mode));
        EXPECT_EQ(lines(quads), (std::vector<std::u32string>{U"a", U"b", U"c"})) << "mode " << mode;
    }
}

TEST_F(TextLayout, LongLinesBreakBeforeTheLineBuffersFill) {
    addGlyphs(U"i");
    std::u32string text(200, U'i');
    // The block is far wider than 200 narrow glyphs, so the break comes from the limit on glyphs
    // in a line. 127 + 73 = 200: none is lost or repeated at the break.
    std::vector<std::u32string> got = lines(layOut(text, block(100000, 400, TEXT_BREAK_AT_OVERFLOW)));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].size(), 127u);
    EXPECT_EQ(got[1].size(), 73u);
}

class Alignment : public TextLayout {
protected:
    // x of each quad's pen, in 26.6, as laid out in the block.
    std::vector<i32> pensIn(const std::u32string& text, const TextBlock& b) {
        std::vector<i32> pens;
        // The left edge less the bearing gives back the pen in whole pixels.
        for (const Quad& quad : layOut(text, b)) pens.push_back((i32(quad.left) - bearingOf(quad.codePoint).x));
        return pens;
    }
};

TEST_F(Alignment, CentredLineMovesByHalfTheRoomTruncated) {
    addGlyphs(U"ab");
    std::vector<i32> pens = penPositions(U"ab");
    // The line ends at the pen of b plus its advance, in 26.6 units.
    i32 width26 = pens[1] * 64 + advanceOf('b');
    for (i32 blockWidth : {301, 302, 303}) {
        i32 offset = (blockWidth * 64 - width26) / 2;
        std::vector<i32> centred = pensIn(U"ab", block(blockWidth, 100, TEXT_WRAP_WORDS_CENTERED));
        ASSERT_EQ(centred.size(), 2u);
        EXPECT_EQ(centred[0], offset >> 6) << blockWidth;
        EXPECT_EQ(centred[1], (pens[1] * 64 + offset) >> 6) << blockWidth;
    }
}

TEST_F(Alignment, RightAlignedLineEndsAtTheRightEdge) {
    addGlyphs(U"ab ");
    std::vector<i32> pens = penPositions(U"ab");
    i32 width26 = pens[1] * 64 + advanceOf('b');
    i32 offset = 300 * 64 - width26;
    // A trailing space is not counted.
    std::vector<i32> aligned = pensIn(U"ab ", block(300, 100, TEXT_WRAP_WORDS_RIGHT));
    // The trailing space still gets a quad, though it is left out of the width: a line of 40
    // pixels starts at 260 in a block of 300.
    ASSERT_EQ(aligned.size(), 3u);
    EXPECT_EQ(aligned[0], offset >> 6);
    EXPECT_EQ(aligned[1], (pens[1] * 64 + offset) >> 6);
}

TEST_F(Alignment, EveryLineIsAlignedOnItsOwnAlsoTheLast) {
    addGlyphs(U"ab\n");
    for (i32 mode : {TEXT_WRAP_WORDS_RIGHT, TEXT_WRAP_WORDS_CENTERED}) {
        std::vector<Quad> quads = layOut(U"a\nb", block(300, 300, mode));
        ASSERT_EQ(quads.size(), 2u);
        // Right alignment moves a line by all the room left, centring by half of it.
        i32 divisor = mode == TEXT_WRAP_WORDS_RIGHT ? 1 : 2;
        i32 a = (300 * 64 - advanceOf('a')) / divisor;
        i32 b = (300 * 64 - advanceOf('b')) / divisor;
        EXPECT_EQ(quads[0].left, f32((a >> 6) + bearingOf('a').x)) << mode;
        EXPECT_EQ(quads[1].left, f32((b >> 6) + bearingOf('b').x)) << mode;
    }
}

// A line of one space has nothing to align.
TEST_F(Alignment, LinesOfOneSpaceStayAsTheyAre) {
    addGlyphs(U" \n");
    for (i32 mode = 0; mode < 6; ++mode) {
        std::vector<Quad> quads = layOut(U" ", block(300, 100, mode));
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].left, f32(bearingOf(' ').x)) << mode;
        // The one quad is the space; the line feeds around it draw nothing.
        EXPECT_EQ(layOut(U"\n \n", block(300, 100, mode)).size(), 1u) << mode;
    }
}

// Two spaces share the room left: 10 pixels give each 5 more, and the last word
// ends at the right edge. The last line of the text stays left-aligned.
TEST_F(Alignment, JustifiedLineSpreadsTheRoomOverItsSpaces) {
    addGlyphs(U"ab cd ef gh");
    std::vector<i32> pens = penPositions(U"ab cd ef gh");
    // Glyph 7 is f, the last of the first line. Its pen plus its advance is where the line ends
    // before the room is shared out.
    i32 lineEnd = pens[7] * 64 + advanceOf('f');
    // The end must fall on a whole pixel, or the room would not be exactly 10 pixels and the
    // shifts below would not hold.
    ASSERT_EQ(lineEnd % 64, 0);
    i32 width = lineEnd / 64 + 10;
    ASSERT_GT(pens[9] + bitmapSizeOf('g').x, width);  // g overflows
    std::vector<Quad> quads = layOut(U"ab cd ef gh", block(width, 300, TEXT_WRAP_WORDS_JUSTIFIED));
    ASSERT_EQ(lines(quads), (std::vector<std::u32string>{U"ab cd ef", U"gh"}));
    // A space moves what follows it, not itself: the space at 2 stays, 3 to 5 move by 5, and 6 and
    // 7, after the second space, by 10.
    const i32 shift[8] = {0, 0, 0, 5, 5, 5, 10, 10};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(quads[i].left, f32(pens[i] + shift[i] + bearingOf(quads[i].codePoint).x)) << i;
    }
    EXPECT_EQ(quads[7].left - bearingOf('f').x + (advanceOf('f') >> 6), f32(width));
    // Quad 8 is g, because the space at the break has no quad.
    EXPECT_EQ(quads[8].left, f32(bearingOf('g').x));
}

// Without spaces the room is spread between the glyphs.
TEST_F(Alignment, JustifiedWordSpreadsTheRoomBetweenGlyphs) {
    addGlyphs(U"taxis");
    std::vector<i32> pens = penPositions(U"taxis");
    i32 lineEnd = pens[3] * 64 + advanceOf('i');
    i32 width = pens[4] + bitmapSizeOf('s').x - 1;
    // Four glyphs have three gaps. The share is a whole number of 26.6 units: 10 pixels of room
    // are 640 units, 213 a gap, which moves the glyphs by 0, 3, 6 and 9 pixels after the shift.
    i32 per = (width * 64 - lineEnd) / 3;
    std::vector<Quad> quads = layOut(U"taxis", block(width, 300, TEXT_WRAP_WORDS_JUSTIFIED));
    ASSERT_EQ(lines(quads), (std::vector<std::u32string>{U"taxi", U"s"}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quads[i].left, f32(((pens[i] * 64 + i * per) >> 6) + bearingOf(quads[i].codePoint).x)) << i;
    }
}

TEST_F(TextLayout, AFontWithoutAFaceQueuesEverything) {
    Font empty = {};
    empty.pixelSize = 20;
    // No "data/Corvath" folder is reachable from the test's directory.
    ASSERT_NE(empty.load("no/such/font.ttf"), 0);
    EXPECT_EQ(empty.fileData, nullptr);
    CodePoints text = codePointsOf(U"ab");
    DynamicArray<MeshData> pages;
    // Built by hand because the fixture's block function would point at the fixture's font.
    TextBlock b = {100, 100, &empty, {1, 1, 1, 1}, TEXT_WRAP_WORDS};
    EXPECT_FALSE(layoutText(text.data(), 2, &b, &pages));
    EXPECT_EQ(empty.missingCodePoints.count, 2u);
    // Without a face nothing can be rendered, and the queue stays as it was.
    empty.addMissingGlyphs(empty.face);
    EXPECT_EQ(empty.glyphCount, 0u);
    EXPECT_EQ(empty.missingCodePoints.count, 2u);
    // TearDown releases the fixture's font only, so this one has to be released here.
    releaseFont(&empty);
}

} // namespace
