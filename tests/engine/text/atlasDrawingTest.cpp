#include <gtest/gtest.h>

#include <vector>

#include "engine/text/atlasDrawing.h"

namespace {

// A 2 x 3 bitmap, top row first: 1 2 / 3 4 / 5 6.
FT_Bitmap bitmapOf(u8* rows, int pitch) {
    FT_Bitmap bitmap = {};
    bitmap.rows = 3;
    bitmap.width = 2;
    bitmap.pitch = pitch;
    bitmap.buffer = rows;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    return bitmap;
}

TEST(AtlasDrawing, GlyphsStandUprightInABottomFirstPage) {
    // Rows padded to a pitch of 3 bytes; the padding is never drawn.
    u8 padded[9] = {1, 2, 9, 3, 4, 9, 5, 6, 9};
    std::vector<u8> page(4 * 4, 0);
    drawGlyphBitmap(page.data(), 4, 4, 1, 0, bitmapOf(padded, 3));
    {
        // Page row 0 (bottom) holds the bitmap's bottom row.
        EXPECT_EQ(std::vector<u8>(page.begin(), page.begin() + 4), (std::vector<u8>{0, 5, 6, 0}));
        EXPECT_EQ(std::vector<u8>(page.begin() + 4, page.begin() + 8), (std::vector<u8>{0, 3, 4, 0}));
        EXPECT_EQ(std::vector<u8>(page.begin() + 8, page.begin() + 12), (std::vector<u8>{0, 1, 2, 0}));
        EXPECT_EQ(std::vector<u8>(page.begin() + 12, page.end()), (std::vector<u8>{0, 0, 0, 0}));
    }
}

// A negative pitch stores the bottom row first in memory.
TEST(AtlasDrawing, NegativePitchReadsRowsFromTheBottom) {
    u8 bottomFirst[6] = {5, 6, 3, 4, 1, 2};
    std::vector<u8> page(2 * 3, 0);
    drawGlyphBitmap(page.data(), 2, 3, 0, 0, bitmapOf(bottomFirst, -2));
    EXPECT_EQ(page, (std::vector<u8>{5, 6, 3, 4, 1, 2}));
}

TEST(AtlasDrawing, WhatFallsOutsideThePageIsDropped) {
    u8 rows[6] = {1, 2, 3, 4, 5, 6};
    std::vector<u8> page(3 * 2 + 4, 0xEE);  // 4 guard bytes after the page
    std::fill(page.begin(), page.begin() + 6, 0);
    drawGlyphBitmap(page.data(), 3, 2, 2, -1, bitmapOf(rows, 2));
    // Bitmap rows land on page rows 1, 0, -1: rows 1 and 0 keep their left column.
    EXPECT_EQ(std::vector<u8>(page.begin(), page.begin() + 6), (std::vector<u8>{0, 0, 3, 0, 0, 1}));
    EXPECT_EQ(std::vector<u8>(page.begin() + 6, page.end()), std::vector<u8>(4, 0xEE));
    drawGlyphBitmap(page.data(), 3, 2, -5, 0, bitmapOf(rows, 2));
    EXPECT_EQ(std::vector<u8>(page.begin(), page.begin() + 6), (std::vector<u8>{0, 0, 3, 0, 0, 1}));
}

// Overlapping glyphs keep the stronger coverage of both.
TEST(AtlasDrawing, CoverageIsCombined) {
    u8 rows[6] = {0x0F, 0, 0, 0, 0, 0};
    u8 more[6] = {0xF0, 0, 0, 0, 0, 0};
    std::vector<u8> page(2 * 3, 0);
    drawGlyphBitmap(page.data(), 2, 3, 0, 0, bitmapOf(rows, 2));
    drawGlyphBitmap(page.data(), 2, 3, 0, 0, bitmapOf(more, 2));
    EXPECT_EQ(page[4], 0xFF);
}

} // namespace
