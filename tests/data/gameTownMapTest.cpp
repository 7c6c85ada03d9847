// The town map read by the game's own reader from the built data: every entity
// taken, the paths and activities linked both ways, and everyone on the ground
// inside the part of the town that the camera reaches.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <set>
#include <string>

#include "builtData.h"
#include "engine/core/files.h"
#include "game/gameTuning.h"
#include "game/townMap.h"

namespace {

u32 occurrences(const char* text, const char* word) {
    u32 count = 0;
    for (const char* at = strstr(text, word); at; at = strstr(at + 1, word)) ++count;
    return count;
}

f32 distance(const Vector3D& a, const Vector3D& b) {
    const f32 x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return sqrtf(x * x + y * y + z * z);
}

class GameTownMap : public testing::Test {
protected:
    char* text = nullptr;
    TownMapData map;

    void SetUp() override {
        useDistFolder();
        text = readTextFile(kTownMapPath);
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(readTownMap(text, strlen(text), &map));
    }
    void TearDown() override { delete[] text; }
};

TEST_F(GameTownMap, EveryEntityIsTakenAndTheTownIsLively) {
    // The reader drops activities that lead nowhere; none may be lost.
    EXPECT_EQ(map.nodes.count, occurrences(text, "\"PathNode\""));
    EXPECT_EQ(map.activities.count, occurrences(text, "\"ActivityNode\""));
    // A walker per node on each of the two paths, one person per activity.
    EXPECT_GE(map.nodes.count, 20u);
    EXPECT_GE(map.activities.count, 10u);
    EXPECT_GE(2 * map.nodes.count + map.activities.count, 48u);
}

TEST_F(GameTownMap, NodesAndActivitiesLinkBothWays) {
    std::set<std::string> nodeIds;
    for (u32 k = 0; k < map.nodeIds.count; ++k) {
        ASSERT_FALSE(map.nodeIds[k].empty()) << "node " << k;
        EXPECT_TRUE(nodeIds.insert(map.nodeIds[k].text).second) << map.nodeIds[k].text;
    }
    std::set<std::string> activityIds;
    for (u32 k = 0; k < map.activities.count; ++k) {
        SCOPED_TRACE("activity " + std::to_string(k));
        ASSERT_FALSE(map.activityIds[k].empty());
        const std::string id = map.activityIds[k].text;
        EXPECT_TRUE(activityIds.insert(id).second) << id;
        const Activity& activity = map.activities[k];
        ASSERT_LT(activity.next, map.nodes.count);
        // The node it returns to is the one that leads to it.
        const String& neighbour = map.neighbourNames[activity.next];
        EXPECT_EQ(neighbour.empty() ? std::string() : std::string(neighbour.text), id);
        // Beside the street, a short walk from it; a wait of a few seconds.
        const f32 away = distance(activity.position, map.nodes[activity.next].position);
        EXPECT_GT(away, 0.5f);
        EXPECT_LT(away, 40.0f);
        EXPECT_GE(activity.wait, 2.0f);
        EXPECT_LE(activity.wait, 15.0f);
    }
    u32 linked = 0;
    for (u32 k = 0; k < map.neighbourNames.count; ++k) {
        if (map.neighbourNames[k].empty()) continue;
        ++linked;
        EXPECT_EQ(activityIds.count(map.neighbourNames[k].text), 1u) << map.neighbourNames[k].text;
    }
    EXPECT_EQ(linked, map.activities.count);
}

TEST_F(GameTownMap, EveryoneStandsOnTheGroundInsideTheCameraBounds) {
    auto inside = [](const Vector3D& p) {
        return p.x >= kEyeMin && p.x <= kEyeMax && p.y >= kEyeMin && p.y <= kEyeMax && p.z == 0.0f;
    };
    for (u32 k = 0; k < map.nodes.count; ++k) {
        const Vector3D& p = map.nodes[k].position;
        EXPECT_TRUE(inside(p)) << "node " << k << " at " << p.x << ", " << p.y << ", " << p.z;
        // The loop closes: every stretch, the last back to the first, is a real walk.
        const Vector3D& next = map.nodes[(k + 1) % map.nodes.count].position;
        EXPECT_GT(distance(p, next), 0.5f) << "node " << k;
    }
    for (u32 k = 0; k < map.activities.count; ++k) {
        const Vector3D& p = map.activities[k].position;
        EXPECT_TRUE(inside(p)) << "activity " << k << " at " << p.x << ", " << p.y << ", " << p.z;
    }
}

}  // namespace
