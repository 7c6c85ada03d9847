#include <gtest/gtest.h>

#include <vector>

#include "engine/text/atlasLayout.h"

namespace {

struct Packing {
    std::vector<PixelPair> sizes;
    std::vector<PixelPair> positions;
    AtlasPages pages;

    Packing(u32 count, PixelPair size, std::vector<PixelPair> pageSizes = {{128, 128}})
        : sizes(count, size), positions(count, PixelPair{-1, -1}) {
        for (PixelPair page : pageSizes) pages.sizes.push(page);
    }
    void run(i32 cap) { layOutAtlasPages(sizes.data(), positions.data(), u32(sizes.size()), cap, &pages); }
};

TEST(AtlasLayout, TenGlyphsFillTwoShelvesOfTheFirstPage) {
    Packing p(10, {20, 30});
    p.run(4096);
    const i32 xs[10] = {0, 20, 40, 60, 80, 100, 0, 20, 40, 60};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(p.positions[i].x, xs[i]) << i;
        EXPECT_EQ(p.positions[i].y, i < 6 ? 98 : 68) << i;
    }
    ASSERT_EQ(p.pages.sizes.count, 1u);
    EXPECT_EQ(p.pages.sizes[0].x, 128);
    EXPECT_EQ(p.pages.counts[0], 10u);
}

// A glyph that would end exactly at the right edge opens a new shelf.
TEST(AtlasLayout, EndingAtTheRightEdgeOpensANewShelf) {
    Packing p(2, {64, 30});
    p.run(4096);
    EXPECT_EQ(p.positions[1].x, 0);
    EXPECT_EQ(p.positions[1].y, 68);
}

// 4 shelves of 6 glyphs fill 128 x 128; the 25th glyph doubles the page and the
// glyphs are laid out again from the first, 12 to a shelf.
TEST(AtlasLayout, AFullPageDoublesAndIsLaidOutAgain) {
    Packing p(25, {20, 30});
    p.run(4096);
    ASSERT_EQ(p.pages.sizes.count, 1u);
    EXPECT_EQ(p.pages.sizes[0].x, 256);
    EXPECT_EQ(p.pages.sizes[0].y, 256);
    EXPECT_EQ(p.positions[0].y, 226);
    EXPECT_EQ(p.positions[11].x, 220);
    EXPECT_EQ(p.positions[12].x, 0);
    EXPECT_EQ(p.positions[12].y, 196);
    EXPECT_EQ(p.positions[24].x, 0);
    EXPECT_EQ(p.positions[24].y, 166);
    EXPECT_EQ(p.pages.counts[0], 25u);
}

// At cap x cap a full page closes and a new 128 x 128 page takes the rest.
TEST(AtlasLayout, APageAtTheCapClosesAndANewPageStarts) {
    // 256 x 256 holds 12 glyphs a shelf and 8 shelves: 96 glyphs.
    Packing p(100, {20, 30});
    p.run(256);
    ASSERT_EQ(p.pages.sizes.count, 2u);
    EXPECT_EQ(p.pages.sizes[0].x, 256);
    EXPECT_EQ(p.pages.sizes[1].x, 128);
    EXPECT_EQ(p.pages.sizes[1].y, 128);
    EXPECT_EQ(p.pages.counts[0], 96u);
    EXPECT_EQ(p.pages.counts[1], 4u);
    EXPECT_EQ(p.positions[96].x, 0);
    EXPECT_EQ(p.positions[96].y, 98);
    EXPECT_EQ(p.positions[99].x, 60);
}

// A rebuild goes on to a later page that exists instead of growing the page.
TEST(AtlasLayout, ALaterPageTakesTheOverflowOfARebuild) {
    Packing p(30, {20, 30}, {{128, 128}, {128, 128}});
    p.run(4096);
    ASSERT_EQ(p.pages.sizes.count, 2u);
    EXPECT_EQ(p.pages.sizes[0].x, 128);
    EXPECT_EQ(p.pages.counts[0], 24u);
    EXPECT_EQ(p.pages.counts[1], 6u);
    EXPECT_EQ(p.positions[24].y, 98);
}

// Pages that a smaller rebuild no longer reaches keep no glyphs.
TEST(AtlasLayout, UnreachedPagesCountNoGlyphs) {
    Packing p(3, {20, 30}, {{128, 128}, {128, 128}, {128, 128}});
    p.pages.counts.push(7);
    p.run(4096);
    ASSERT_EQ(p.pages.counts.count, 3u);
    EXPECT_EQ(p.pages.counts[0], 3u);
    EXPECT_EQ(p.pages.counts[1], 0u);
    EXPECT_EQ(p.pages.counts[2], 0u);
}

// A glyph bigger than the page stands on a shelf of its own at the left edge.
TEST(AtlasLayout, AGlyphBiggerThanThePageGetsAShelfOfItsOwn) {
    Packing p(2, {300, 200});
    p.run(256);
    ASSERT_GE(p.pages.sizes.count, 1u);
    for (const PixelPair& at : p.positions) EXPECT_EQ(at.x, 0);
    u32 total = 0;
    for (u32 i = 0; i < p.pages.counts.count; ++i) total += p.pages.counts[i];
    EXPECT_EQ(total, 2u);
}

} // namespace
