#pragma once
// Laying text out in a TextBlock: code points into glyph quads, one MeshData
// (vertex format 8: position, texture coordinates, RGBA) per atlas page. Lines
// break, hyphenate and align as the block's mode says. Layout never draws and
// never rasterises: code points that the atlas lacks are queued in the font.
#include "engine/containers/dynamicArray.h"
#include "engine/mesh/meshData.h"
#include "engine/render/vertexFormatLayouts.h"
#include "engine/text/textBlock.h"

// The vertex format of laid-out text.
static const VertexFormat TEXT_VERTEX_FORMAT = VERTEX_POS2_UV_RGBA;

// Lays `count` code points out, appending to `pages` (resized to the font's page
// count; their contents are kept). True when the whole text was laid out; false
// when a glyph was missing, after queueing every missing code point from there
// to the end in the font's `missingCodePoints`. A font without a file loads
// "data/Corvath/PatuaOne-Regular.ttf" first.
//
// Two quirks are kept on purpose: the kerning of a pair moves the glyphs after
// its second glyph, not that glyph itself, and a line feed that begins a line is
// an ordinary glyph, so two line feeds in a row end one line only.
//
// `extent`, when given, says where the lines went: for callers that must know
// whether a text fits its block before any frame shows it.
struct TextExtent {
    i32 lastBaseline;  // the last line's baseline, in pixels up from the block's bottom edge
    bool wordBroken;   // a line ended inside a word, with a hyphen in the word's place
};
bool layoutText(const u32* text, i32 count, const TextBlock* block, DynamicArray<MeshData>* pages,
                TextExtent* extent = nullptr);
