/*
 * Checks the piece-list reader and the mesh-name builder. The list format is a 4-byte
 * little-endian count, then for each name an 8-byte little-endian length and its characters
 * without a terminator. The reader tests write such bytes to a file, read it back and check both
 * the result and the names left in the array.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/pieceList.h"
#include "pieceListFixture.h"
#include "testFiles.h"

TEST(PieceListTest, ReadsEveryName) {
    std::string path = writeTestFile("pieces-two", pieceListBytes({"data/a.png", "data/textures/bb.png"}));
    DynamicArray<String> names;
    ASSERT_TRUE(readPieceList(path.c_str(), &names));
    ASSERT_EQ(names.count, 2u);
    EXPECT_STREQ(names[0].text, "data/a.png");
    EXPECT_EQ(names[1].length, 20u);
    EXPECT_STREQ(names[1].text, "data/textures/bb.png");
}

TEST(PieceListTest, EmptyListHasNoPieces) {
    std::string path = writeTestFile("pieces-none", pieceListBytes({}));
    DynamicArray<String> names;
    ASSERT_TRUE(readPieceList(path.c_str(), &names));
    EXPECT_EQ(names.count, 0u);
}

TEST(PieceListTest, LongestNameFillsTheBuffer) {
    // A name of exactly kPieceNameCapacity characters is accepted; one more is refused in
    // BrokenListsAreRefused.
    std::string longest(kPieceNameCapacity, 'x');
    std::string path = writeTestFile("pieces-longest", pieceListBytes({longest}));
    DynamicArray<String> names;
    ASSERT_TRUE(readPieceList(path.c_str(), &names));
    EXPECT_EQ(names[0].length, u64(kPieceNameCapacity));
}

TEST(PieceListTest, BrokenListsAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> good = pieceListBytes({"data/a.png", "data/b.png"});
    std::vector<uint8_t> longName = pieceListBytes({std::string(kPieceNameCapacity + 1, 'x')});
    std::vector<uint8_t> hugeLength;
    appendLittleEndian(hugeLength, 1, 4);
    appendLittleEndian(hugeLength, 0xFFFFFFFFFFFFFFFFull, 8);
    hugeLength.push_back('a');
    std::vector<uint8_t> hugeCount;
    appendLittleEndian(hugeCount, 0xFFFFFFFFu, 4);
    // The explicit length 5 keeps the NUL and what follows; the bare literal would give the valid
    // name ab.
    std::vector<uint8_t> innerNul = pieceListBytes({std::string("ab\0cd", 5)});
    // good is 4 + 2 * (8 + 10) = 40 bytes: 3 bytes cut the count, 10 end six bytes into the first
    // length, and 22 end right after the first name.
    const Case cases[] = {
        {"empty", {}},
        {"count cut", std::vector<uint8_t>(good.begin(), good.begin() + 3)},
        {"length cut", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"name cut", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"second entry missing", std::vector<uint8_t>(good.begin(), good.begin() + 4 + 8 + 10)},
        {"name longer than the buffer", longName},
        {"64-bit length", hugeLength},
        {"count without entries", hugeCount},
        {"empty name", pieceListBytes({""})},
        {"NUL inside a name", innerNul},
    };
    for (const Case& c : cases) {
        std::string path = writeTestFile(std::string("pieces-broken-") + c.name, c.bytes);
        DynamicArray<String> names;
        EXPECT_FALSE(readPieceList(path.c_str(), &names)) << c.name;
        // Even when the first entry was whole, a refused list must leave no names behind.
        EXPECT_EQ(names.count, 0u) << c.name;
    }
    DynamicArray<String> names;
    EXPECT_FALSE(readPieceList(testOutputPath("pieces-missing").c_str(), &names));
}

TEST(PieceListTest, MeshNames) {
    char name[kPieceNameCapacity];
    ASSERT_TRUE(pieceMeshName(kLightPiecePrefix, 0, name));
    EXPECT_STREQ(name, "data/Lissmere/town_light_0.dmesh");
    ASSERT_TRUE(pieceMeshName(kDarkPiecePrefix, 17, name));
    EXPECT_STREQ(name, "data/Lissmere/town_dark_17.dmesh");
    // The ending 0.dmesh adds 7 characters, so the text alone would fill the array and leave no
    // room for its NUL.
    std::string longPrefix(kPieceNameCapacity - 7, 'p');
    EXPECT_FALSE(pieceMeshName(longPrefix.c_str(), 0, name));
}
