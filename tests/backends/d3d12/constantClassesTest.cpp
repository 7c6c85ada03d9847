// The constant ring's table of size classes: how it starts, how it is extended
// for a larger block and what it keeps, how a frame's demand grows it, and where
// a frame's views start: plain code, tested natively.
#include <gtest/gtest.h>

#include "backends/d3d12/constantClasses.h"

namespace {

TEST(ConstantClasses, TheTableStartsWithClassesOf256ByteSteps) {
    ConstantClassTable table;
    startConstantClasses(table, 16);
    ASSERT_EQ(table.count, 16u);
    for (u32 k = 0; k < 16; ++k) {
        EXPECT_EQ(table[k].blockSize, 256u * (k + 1)) << "class " << k;
        EXPECT_EQ(table[k].byteOffset, 0u);
        EXPECT_EQ(table[k].capacity, 0u);
        EXPECT_EQ(table[k].used, 0u);
    }
}

TEST(ConstantClasses, ExtendingKeepsTheClassesAndPutsTheNewOnesAfterTheLast) {
    ConstantClassTable table;
    startConstantClasses(table, 16);
    table[15].byteOffset = 4096;
    table[15].capacity = 3;
    table[15].used = 2;
    table[15].nextDescriptor = 300;

    // A block of 4352 bytes (class 16), then the largest a shader can send (32 KiB, class 127).
    for (u32 classCount : {17u, 128u}) {
        extendConstantClasses(table, classCount, 256);
        ASSERT_EQ(table.count, classCount);
        EXPECT_EQ(table[15].byteOffset, 4096u);
        EXPECT_EQ(table[15].capacity, 3u);
        EXPECT_EQ(table[15].used, 2u);
        EXPECT_EQ(table[15].nextDescriptor, 300u);
        for (u32 k = 16; k < classCount; ++k) {
            EXPECT_EQ(table[k].blockSize, 256u * (k + 1)) << "class " << k;
            EXPECT_EQ(table[k].byteOffset, 4096u + 16 * 256 * 3) << "class " << k;
            EXPECT_EQ(table[k].capacity, 0u);
            EXPECT_EQ(table[k].used, 0u);
            EXPECT_EQ(table[k].nextDescriptor, 256u);
        }
    }
}

TEST(ConstantClasses, AFramesDemandGrowsOnlyTheClassesItOutgrew) {
    struct ClassCase {
        u64 capacity, used;
        u64 grownCapacity, grownOffset;
    };
    // Blocks of 256, 512 and 768 bytes: the middle class asked for more than it
    // has, the others for less (or nothing) and keep what they have.
    const ClassCase cases[] = {{20, 3, 20, 0}, {11, 25, 25, 20 * 256}, {7, 0, 7, 20 * 256 + 25 * 512}};
    ConstantClassTable table;
    startConstantClasses(table, 3);
    for (u32 k = 0; k < 3; ++k) {
        table[k].capacity = cases[k].capacity;
        table[k].used = cases[k].used;
    }
    growConstantClasses(table);
    for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(table[k].capacity, cases[k].grownCapacity) << "class " << k;
        EXPECT_EQ(table[k].byteOffset, cases[k].grownOffset) << "class " << k;
    }
    EXPECT_EQ(constantClassBlocks(table), 20u + 25 + 7);
    EXPECT_EQ(constantClassBytes(table), 20u * 256 + 25 * 512 + 7 * 768);

    // The next frame takes no block yet, and each class's views follow the last's.
    startConstantFrame(table, 256);
    const u64 firstViews[] = {256, 276, 301};
    for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(table[k].used, 0u);
        EXPECT_EQ(table[k].nextDescriptor, firstViews[k]) << "class " << k;
    }
}

} // namespace
