/*
 * Checks the town map reader from the inside out: finding one key's value in a block of text,
 * turning an origin string into a position, then reading whole maps into node and activity lists.
 * The small helpers pass a string's exact length, so its terminator is not part of what is
 * scanned. Whole-map tests look at entries by index, because file order decides the indices and an
 * activity's link to its node is itself such an index.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "game/townMap.h"
#include "townMapFixture.h"

namespace {

// Leaves the caller's string untouched when the key is not found. The '#' filler exposes a missing
// terminator: the copied value would run on into the filler instead of ending at a chance zero.
bool find(const std::string& block, const char* key, std::string* value) {
    char buffer[kEntityValueCapacity];
    memset(buffer, '#', sizeof(buffer));
    bool found = findEntityValue(block.data(), block.size(), key, buffer);
    if (found) {
        *value = buffer;
    }
    return found;
}

bool read(const std::string& text, TownMapData* map) {
    return readTownMap(text.c_str(), text.size(), map);
}

}  // namespace

TEST(FindEntityValueTest, Cases) {
    struct Case {
        const char* block;
        const char* key;
        bool found;
        const char* value;
    };
    // A key with an empty value counts as found, unlike a key whose value is absent or unclosed.
    // Keys match whole, so "ab" does not answer for "a".
    const Case cases[] = {
        {"\"classname\" \"PathNode\"", "classname", true, "PathNode"},
        {"\"a\" \"1\" \"a\" \"2\"", "a", true, "1"},                          // the first pair wins
        {"\"x\" \"a\"\n\"a\" \"3\"", "a", true, "3"},                         // a value is not a key
        {"\"n\" \"v\" { \"a\" \"inner\" } \"b\" \"2\"", "a", false, nullptr},  // nested keys are hidden
        {"{ \"a\" { } \"x\" \"y\" } \"a\" \"outer\"", "a", true, "outer"},     // nesting counted
        {"// \"a\" \"commented\"\n\"a\" \"after\"", "a", true, "after"},      // comments skipped
        {"\"b\" \"1\" // note\n\"a\" \"2\"", "a", true, "2"},
        {"\"a\" \"\"", "a", true, ""},
        {"\"a\" \"unfinished", "a", false, nullptr},
        {"\"a\"", "a", false, nullptr},
        {"\"unfinished", "unfinished", false, nullptr},
        {"\"ab\" \"1\"", "a", false, nullptr},
        {"", "a", false, nullptr},
    };
    for (const Case& c : cases) {
        std::string value;
        bool found = find(c.block, c.key, &value);
        EXPECT_EQ(found, c.found) << c.block;
        // Rows that expect no match hold a null value, which must not be compared with a string.
        if (c.found && found) {
            EXPECT_EQ(value, c.value) << c.block;
        }
    }
}

TEST(FindEntityValueTest, ScanStopsAtTheGivenLength) {
    const char text[] = "\"a\" \"1\"";  // the block is only the first four characters
    char value[kEntityValueCapacity];
    // Four characters cover the key and the space after it, so the value lies past the end; seven
    // cover the whole pair without the terminator.
    EXPECT_FALSE(findEntityValue(text, 4, "a", value));
    EXPECT_TRUE(findEntityValue(text, 7, "a", value));
}

// One place in the buffer is needed for the terminator, so capacity minus one characters is the
// longest value. One more makes the lookup fail rather than return a shortened value.
TEST(FindEntityValueTest, ValueMustFitTheBuffer) {
    std::string longest(kEntityValueCapacity - 1, 'v');
    std::string value;
    EXPECT_TRUE(find("\"a\" \"" + longest + "\"", "a", &value));
    EXPECT_EQ(value, longest);
    EXPECT_FALSE(find("\"a\" \"" + longest + "v\"", "a", &value));
}

TEST(ParseOriginTest, Cases) {
    struct Case {
        const char* text;
        f32 x, y, z;
    };
    const Case cases[] = {
        {"250 500 0", 50.0f, 100.0f, 0.0f},
        {"-5 10 2.5", -1.0f, 2.0f, 0.5f},
        {"250   500  0", 50.0f, 100.0f, 0.0f},
        {"250 500", 50.0f, 100.0f, 0.0f},
        {"", 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Vector3D v;
        parseOrigin(v, c.text);
        // parseOrigin gives map units and the scale is applied afterwards: 250 becomes 50, a
        // factor of 0.2. Components absent from the text come out as 0.
        v = v * kOriginScale;
        EXPECT_FLOAT_EQ(v.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(v.y, c.y) << c.text;
        EXPECT_FLOAT_EQ(v.z, c.z) << c.text;
    }
}

TEST(ReadTownMapTest, NodesAndActivitiesInFileOrder) {
    const std::string text = townMapFixture();
    TownMapData map;
    ASSERT_TRUE(read(text, &map));
    // The fixture has four PathNode blocks, but the one nested in worldspawn does not count,
    // leaving P, Q and R at 0, 1 and 2.
    ASSERT_EQ(map.nodes.count, 3u);
    EXPECT_FLOAT_EQ(map.nodes[1].position.x, 20.0f);
    EXPECT_FLOAT_EQ(map.nodes[2].position.z, 1.0f);
    EXPECT_STREQ(map.nodeIds[0].text, "P");
    // Names run parallel to the nodes, so P, which has no neighbourActivity, still holds an empty
    // entry and Q's name stays at index 1.
    EXPECT_TRUE(map.neighbourNames[0].empty());
    EXPECT_STREQ(map.neighbourNames[1].text, "A");
    ASSERT_EQ(map.activities.count, 1u);
    EXPECT_FLOAT_EQ(map.activities[0].position.y, 10.0f);
    // The commented-out wait of 99 comes first in the block and must not win.
    EXPECT_FLOAT_EQ(map.activities[0].wait, 4.5f);
    EXPECT_EQ(map.activities[0].anim, 7);
    // R stands after the activity in the text, so a link may point forward to a node not yet read.
    EXPECT_EQ(map.activities[0].next, 2u);
    EXPECT_STREQ(map.activityIds[0].text, "A");
}

// Without a wait the activity gets 10 and without an anim 3. Waits of zero or below are raised to
// the minimum, and so is NaN, which compares false with everything and would slip through a plain
// "less than" test.
TEST(ReadTownMapTest, ActivityDefaultsAndWaits) {
    struct Case {
        const char* waitPair;
        f32 wait;
    };
    const Case cases[] = {
        {"", 10.0f},
        {"\"wait\" \"3\"", 3.0f},
        {"\"wait\" \"0\"", kMinimumActivityWait},
        {"\"wait\" \"-2\"", kMinimumActivityWait},
        {"\"wait\" \"nan\"", kMinimumActivityWait},
    };
    for (const Case& c : cases) {
        // The path node is there only to give the activity a valid next; without it the map would
        // be rejected.
        std::string text = "{ \"classname\" \"PathNode\" \"id\" \"N\" }"
                           "{ \"classname\" \"ActivityNode\" \"next\" \"N\" " +
                           std::string(c.waitPair) + " }";
        TownMapData map;
        ASSERT_TRUE(read(text, &map));
        ASSERT_EQ(map.activities.count, 1u) << c.waitPair;
        EXPECT_FLOAT_EQ(map.activities[0].wait, c.wait) << c.waitPair;
        EXPECT_EQ(map.activities[0].anim, 3);
        EXPECT_FLOAT_EQ(map.activities[0].position.x, 0.0f);
    }
}

// Nodes 0 and 2 share the id N and the later one wins, the reverse of repeated keys inside a
// block. The node with the empty id still takes index 1.
TEST(ReadTownMapTest, LastMatchingNodeIdGivesNext) {
    const std::string text =
        "{ \"classname\" \"PathNode\" \"id\" \"N\" }"
        "{ \"classname\" \"PathNode\" \"id\" \"\" }"
        "{ \"classname\" \"PathNode\" \"id\" \"N\" }"
        "{ \"classname\" \"ActivityNode\" \"next\" \"N\" }";
    TownMapData map;
    ASSERT_TRUE(read(text, &map));
    EXPECT_EQ(map.activities[0].next, 2u);
}

TEST(ReadTownMapTest, ActivitiesWithoutAReturnNodeAreDropped) {
    const std::string text =
        "{ \"classname\" \"PathNode\" \"id\" \"N\" }"
        "{ \"classname\" \"ActivityNode\" \"id\" \"lost\" \"next\" \"nowhere\" }"
        "{ \"classname\" \"ActivityNode\" \"id\" \"kept\" \"next\" \"N\" }"
        "{ \"classname\" \"ActivityNode\" \"id\" \"none\" }"
        "{ \"classname\" \"ActivityNode\" \"id\" \"empty\" \"next\" \"\" }";
    TownMapData map;
    ASSERT_TRUE(read(text, &map));
    ASSERT_EQ(map.activities.count, 1u);
    EXPECT_STREQ(map.activityIds[0].text, "kept");
    // The names of dropped activities must go too, or the name lists would no longer line up with
    // the activities.
    EXPECT_EQ(map.nextNames.count, 1u);
}

TEST(ReadTownMapTest, BrokenMaps) {
    struct Case {
        const char* what;
        const char* text;
        bool accepted;
        u32 nodes;
    };
    // A map needs at least one path node to be accepted. A brace inside an unclosed quote still
    // ends its block, so the node with the open id survives, while a block with no closing brace
    // is dropped.
    const Case cases[] = {
        {"empty", "", false, 0},
        {"no path node", "{ \"classname\" \"ActivityNode\" \"next\" \"x\" }", false, 0},
        {"unfinished block dropped",
         "{ \"classname\" \"PathNode\" } { \"classname\" \"PathNode\" \"origin\" \"1 2 3\"", true, 1},
        {"unbalanced quote", "{ \"classname\" \"PathNode\" \"id\" \"open }", true, 1},
        {"quote never closed", "{ \"classname\" \"PathNode }", false, 0},
        {"stray closing braces", "} } { \"classname\" \"PathNode\" } }", true, 1},
        {"class name case", "{ \"classname\" \"pathnode\" }", false, 0},
        {"class name too long", nullptr, false, 0},
        {"origin too long", nullptr, true, 1},
    };
    for (const Case& c : cases) {
        std::string text;
        // Rows with a null text get a 300-character value built here. They are told apart by their
        // label, so renaming "class name too long" would give that row the origin text instead.
        if (c.text) {
            text = c.text;
        } else if (strcmp(c.what, "class name too long") == 0) {
            text = "{ \"classname\" \"PathNode" + std::string(300, ' ') + "\" }";
        } else {
            text = "{ \"classname\" \"PathNode\" \"origin\" \"" + std::string(300, '1') + "\" }";
        }
        TownMapData map;
        EXPECT_EQ(read(text, &map), c.accepted) << c.what;
        // Checked for rejected maps as well, which must report no nodes.
        EXPECT_EQ(map.nodes.count, c.nodes) << c.what;
    }
}

TEST(ReadTownMapTest, TextEndsAtItsNul) {
    const char text[] = "{ \"classname\" \"PathNode\" }\0{ \"classname\" \"PathNode\" }";
    TownMapData map;
    // The size drops only the array's own terminator and keeps the NUL in the middle, so the
    // second node is within the given length and only the NUL can stop the reader; strlen would
    // hide it.
    ASSERT_TRUE(readTownMap(text, sizeof(text) - 1, &map));
    EXPECT_EQ(map.nodes.count, 1u);
}
