#pragma once
// A recording Renderer and a real TrueType font (DejaVu Sans, copied from
// Debian's fonts-dejavu-core at configure time) for the text tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/programRenderer.h"
#include "engine/text/font.h"
#include "engine/text/textBlock.h"
#include "recordingRenderer.h"

typedef std::vector<u32> CodePoints;

CodePoints codePointsOf(const std::u32string& text);

// Gives back what a Font never releases on its own, so that the leak checker of
// the sanitizer build sees a clean exit.
void releaseFont(Font* font);

// One quad of a laid-out page mesh, with the code point whose atlas entry its
// texture coordinates name.
struct Quad {
    f32 left, bottom, right, top;
    f32 u, v;
    f32 color[4];
    u32 codePoint;
};

class TextTest : public testing::Test {
protected:
    Renderer renderer = {};
    Font font = {};

    void SetUp() override;
    void TearDown() override;

    // Lays the text out once to queue what is missing, then rasterises it.
    void addGlyphs(const std::u32string& text);

    TextBlock block(i32 width, i32 height, i32 mode);

    // Lays the text out (asserting success) and returns page 0's quads in order.
    std::vector<Quad> layOut(const std::u32string& text, const TextBlock& block);

    // Pen x of every glyph of a one-line layout in a very wide block.
    std::vector<i32> penPositions(const std::u32string& text);

    // 26.6 advance of the code point at the font's size, as layout loads it.
    i32 advanceOf(u32 codePoint, FT_Int32 flags = FT_LOAD_DEFAULT);

    PixelPair bitmapSizeOf(u32 codePoint);
    PixelPair bearingOf(u32 codePoint);

    // Baseline of line n (0 first) in a block of this height.
    i32 baselineOf(i32 blockHeight, i32 line);

    // The text's code points, line by line, read back from the quads' baselines.
    std::vector<std::u32string> lines(const std::vector<Quad>& quads);
};
