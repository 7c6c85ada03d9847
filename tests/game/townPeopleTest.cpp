/*
 * These tests build small towns from map text, load them through `gameWithMap`, and check where
 * people spawn and how `stepPeople` moves them. Because `loadTownMap` takes its draws from one
 * continuing random sequence, the expected spawn values depend on the exact number and order of
 * draws. The walking tests overwrite a person's node, progress and path, and set `randomState`
 * just before a step whose choice they need to fix. A person's `progress` runs from 0 to 1 between
 * nodes; on a detour it is negative on the way out, 0 on arrival, and rises to 1 during the wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "game/gameTuning.h"
#include "headlessGame.h"

namespace {

// Null stands both for a game that did not start and for a map that did not load, so callers
// assert on it before touching the game. The map is already loaded on return, which means the
// spawn draws have been taken.
Game* gameWithMap(const std::string& name, const std::string& map) {
    GameDataOptions options;
    options.map = map;
    Game* game = startGame(writeGameData(name, options));
    if (game && !game->loadTownMap()) {
        return nullptr;
    }
    return game;
}

// Two nodes 4 units apart along x; the second leads to activity X at (4, 4, 0),
// which leads back to the first.
const char kTwoNodeMap[] =
    "{ \"classname\" \"PathNode\" \"id\" \"N0\" \"origin\" \"0 0 0\" }"
    "{ \"classname\" \"PathNode\" \"id\" \"N1\" \"origin\" \"20 0 0\" \"neighbourActivity\" \"X\" }"
    "{ \"classname\" \"ActivityNode\" \"id\" \"X\" \"origin\" \"20 20 0\" \"next\" \"N0\" \"wait\" \"0.5\" }";

// Positions are in game units, a fifth of the map text's: an origin of 20 in `kTwoNodeMap` becomes
// 4. The label tells apart failures that share these lines.
void expectAt(const Vector3D& position, f32 x, f32 y, f32 z, const char* what) {
    EXPECT_NEAR(position.x, x, 1e-4f) << what;
    EXPECT_NEAR(position.y, y, 1e-4f) << what;
    EXPECT_NEAR(position.z, z, 1e-4f) << what;
}

}  // namespace

TEST(TownSpawnTest, PeopleOfTheSmallTown) {
    Game* game = gameWithMap("spawn", kSmallTownMap);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->paths.count, 2u);
    // The two paths hold the same nodes in opposite order, so node i of one is node 2 - i of the
    // other.
    Path& forward = game->paths[0];
    Path& backward = game->paths[1];
    ASSERT_EQ(forward.count, 3u);
    expectAt(forward[0].position, 100, 100, 0, "P");
    expectAt(backward[0].position, 140, 100, 0, "R first on the reversed path");
    ASSERT_EQ(game->activities.count, 2u);
    Activity* a = &game->activities[0];
    Activity* b = &game->activities[1];
    EXPECT_EQ(forward[1].activity, a);
    EXPECT_EQ(backward[1].activity, a);
    EXPECT_EQ(forward[0].activity, nullptr);
    // `next` is an index into the forward path: 2 is R and 0 is P.
    EXPECT_EQ(a->next, 2u);
    EXPECT_EQ(b->next, 0u);
    EXPECT_FLOAT_EQ(a->wait, 2.0f);
    EXPECT_FLOAT_EQ(b->wait, 10.0f);

    // Draws from the seed: 2021, 84739, 118528, 120901, 69922, 60238, 49296,
    // 22534, 95016, 106137, 72695, 15424, 44763, 44364, 28179, 42812, 84679.
    struct Expected {
        u32 path;
        u32 node;
        f32 progress;
        f32 hop;
        u32 body;
        // Equals `body` where the texture has no separate other look, as with 6, 7 and 2.
        u32 otherBody;
        Activity* activity;
        bool firstMarker;
        bool secondMarker;
        // Clip 4 goes with walking and 3 with waiting at an activity; 6 replaces 3 in the other
        // look of a person carrying markers.
        u32 clip;
        u32 otherClip;
    };
    // Walkers come first, one for each node of each path, then one person per activity. A walker
    // takes two draws, progress then hop, each as draw % 20 / 20: 2021 gives 1 / 20 = 0.05 and
    // 84739 gives 19 / 20 = 0.95. The person at the first activity takes three (path, hop,
    // markers) and the one at the second takes two, so 6 * 2 + 3 + 2 = 17. One draw more or less
    // shifts every later row.
    const Expected people[] = {
        {0, 0, 0.05f, 0.95f, 4, 10, nullptr, false, false, 4, 4},
        {0, 1, 0.40f, 0.05f, 0, 8, nullptr, false, false, 4, 4},
        {0, 2, 0.10f, 0.90f, 5, 11, nullptr, false, false, 4, 4},
        {1, 0, 0.80f, 0.70f, 6, 6, nullptr, false, false, 4, 4},
        {1, 1, 0.80f, 0.85f, 1, 9, nullptr, false, false, 4, 4},
        {1, 2, 0.75f, 0.20f, 7, 7, nullptr, false, false, 4, 4},
        {1, 0, 0.00f, 0.20f, 4, 10, a, true, true, 3, 6},  // 44763 odd: path 1; 28179 odd: two markers
        {0, 1, 0.00f, 0.95f, 2, 2, b, false, false, 3, 3},  // 42812 even: path 0; texture 2 has no other look
    };
    ASSERT_EQ(game->people.count, 8u);
    for (u32 i = 0; i < 8; ++i) {
        const Expected& e = people[i];
        const Person& person = game->people[i];
        // Compared by address, since a person points into the game's own arrays; an equal copy
        // elsewhere would fail.
        EXPECT_EQ(person.walkPath, &game->paths[e.path]) << "person " << i;
        EXPECT_EQ(person.nodeIndex, e.node) << "person " << i;
        EXPECT_FLOAT_EQ(person.progress, e.progress) << "person " << i;
        EXPECT_FLOAT_EQ(person.hopPhase, e.hop) << "person " << i;
        EXPECT_EQ(person.normalLook.bodyTexture, &game->peopleTextures[e.body]) << "person " << i;
        EXPECT_EQ(person.otherLook.bodyTexture, &game->peopleTextures[e.otherBody]) << "person " << i;
        EXPECT_EQ(person.activity, e.activity) << "person " << i;
        EXPECT_EQ(person.normalLook.firstMarker, nullptr) << "person " << i;
        EXPECT_EQ(person.otherLook.firstMarker, e.firstMarker ? &game->firstMarkerTexture : nullptr) << "person " << i;
        EXPECT_EQ(person.otherLook.secondMarker, e.secondMarker ? &game->secondMarkerTexture : nullptr)
            << "person " << i;
        EXPECT_EQ(person.normalLook.clipIndex, e.clip) << "person " << i;
        EXPECT_EQ(person.otherLook.clipIndex, e.otherClip) << "person " << i;
    }
    // The next game goes on with the sequence: 17 draws were made.
    EXPECT_EQ(game->nextRandom(), 93490u);
}

TEST(TownSpawnTest, NewGameResetsThePlayValues) {
    Game* game = gameWithMap("reset", kSmallTownMap);
    ASSERT_NE(game, nullptr);
    game->countdown = 5;
    game->playTime = 30.0f;
    game->currentSphere = 3;
    game->messageTimer = 2.0f;
    game->spheres[2].radius = 7.0f;
    game->spheres[2].maxRadius = 9.0f;
    // `gameWithMap` made the first load, so this is the second one on the same game.
    ASSERT_TRUE(game->loadTownMap());
    EXPECT_EQ(game->countdown, 6000);
    EXPECT_EQ(game->playTime, 0.0f);
    EXPECT_EQ(game->currentSphere, 0u);
    EXPECT_EQ(game->messageTimer, 0.0f);
    EXPECT_EQ(game->spheres[2].radius, 0.0f);
    // Only the current radius is cleared; the maximum outlives the reload.
    EXPECT_EQ(game->spheres[2].maxRadius, 9.0f);
    EXPECT_EQ(game->targetHeight, 20.0f);
    EXPECT_FLOAT_EQ(game->eye.x, 54.607193f);
    EXPECT_FLOAT_EQ(game->lookOffset.z, -0.43784478f);
    // Still 8, not 16: the second load replaces the people instead of adding to them.
    EXPECT_EQ(game->people.count, 8u);
    // The second game's first walker takes the 18th and 19th draws.
    EXPECT_FLOAT_EQ(game->people[0].progress, f32(93490 % 20) / 20.0f);
    // Both draws end in a remainder of 10, so progress and hop are each 0.5.
    EXPECT_FLOAT_EQ(game->people[0].hopPhase, f32(76370 % 20) / 20.0f);
}

TEST(PeopleWalkTest, ReachesTheNextNodeOnThe101stStep) {
    Game* game = gameWithMap("walk", kTwoNodeMap);
    ASSERT_NE(game, nullptr);
    // Person 0 spawns on the forward path, so its path needs no setting here.
    Person& person = game->people[0];
    person.nodeIndex = 0;
    person.progress = 0.0f;
    person.hopPhase = 0.0f;
    for (u32 step = 1; step <= 100; ++step) {
        // Keep the other people off the generator's draws.
        for (u32 i = 1; i < game->people.count; ++i) game->people[i].activity = nullptr, game->people[i].progress = 0;
        game->stepPeople();
    }
    EXPECT_EQ(person.nodeIndex, 0u);
    EXPECT_NEAR(person.progress, 1.0f, 1e-5f);
    // A step covers 0.04 of the 4 units, or 0.01 of progress. After 100 steps the sum must not
    // have passed 1, or the node would be reached a step early.
    EXPECT_LE(person.progress, 1.0f);
    EXPECT_NEAR(person.hopPhase, 0.0f, 1e-4f);  // a hop every 20 steps
    game->randomState = {2, 0};  // an even draw: walk on past the activity
    game->stepPeople();
    EXPECT_EQ(person.nodeIndex, 1u);
    EXPECT_EQ(person.progress, 0.0f);
    EXPECT_EQ(person.activity, nullptr);
    expectAt(personPosition(person, &game->paths[0]), 4, 0, 0, "at the second node");
}

TEST(PeopleWalkTest, DetourArrivalMarksWaitAndReturn) {
    Game* game = gameWithMap("detour", kTwoNodeMap);
    ASSERT_NE(game, nullptr);
    // With one person left, each random state set below is used by that person alone.
    game->people.resize(1);
    Person& person = game->people[0];
    Activity* x = &game->activities[0];
    person.walkPath = &game->paths[0];
    person.nodeIndex = 0;
    person.progress = 0.995f;

    struct Arrival {
        RandomState state;
        bool first;
        bool second;
        u32 otherClip;
    };
    // 1 and its successor 593 are odd; 129 is odd and its successor even; 2 is even.
    const Arrival arrivals[] = {
        {{2, 0}, false, false, 3},
        {{129, 0}, true, false, 6},
        {{1, 0}, true, true, 6},  // the last one stays for the wait and the walk back
    };
    for (const Arrival& arrival : arrivals) {
        // The same person serves every round, so the looks are cleared too; otherwise markers from
        // an earlier arrival could pass for this one's.
        person.activity = nullptr;
        person.nodeIndex = 0;
        person.progress = 0.995f;
        person.otherLook = PersonLook();
        person.normalLook = PersonLook();
        game->randomState = {1, 0};  // odd: turn aside at node 1
        game->stepPeople();
        ASSERT_EQ(person.nodeIndex, 1u);
        ASSERT_EQ(person.activity, x);
        // The detour's first step is taken in the same call that reaches the node.
        EXPECT_FLOAT_EQ(person.progress, -0.01f);
        // Walking to the activity, 4 units away: 0.04 per step.
        for (u32 step = 0; step < 98; ++step) game->stepPeople();
        // Progress is now about -0.99. The person must still be on the way, so that the state set
        // next decides the markers on arrival.
        ASSERT_LT(person.progress, 0.0f);
        game->randomState = arrival.state;
        // Rounding can move the arrival by a step, hence up to three tries; the loop stops at once
        // on arrival so that none of the wait is used up.
        for (u32 step = 0; step < 3 && person.progress < 0.0f; ++step) game->stepPeople();
        ASSERT_EQ(person.progress, 0.0f);
        EXPECT_EQ(person.normalLook.clipIndex, 3u);
        EXPECT_EQ(person.otherLook.clipIndex, arrival.otherClip);
        EXPECT_EQ(person.otherLook.firstMarker != nullptr, arrival.first);
        EXPECT_EQ(person.otherLook.secondMarker != nullptr, arrival.second);
        EXPECT_EQ(person.normalLook.firstMarker, nullptr);
        expectAt(personPosition(person, &game->paths[0]), 4, 4, 0, "at the activity");
    }

    // The wait of 0.5 s lasts 0.5 / 0.016 = 31.25 steps of the timers.
    u32 steps = 0;
    while (person.progress < 1.0f && steps < 100) {
        game->stepPeople();
        ++steps;
    }
    // Each step adds 0.016 / 0.5 = 0.032: 31 steps give 0.992, and the 32nd passes 1.
    EXPECT_EQ(steps, 32u);
    // Walking back to its return node N0, sqrt(32) units away, still carrying its marks
    // until it arrives; the clip is the walk's.
    game->stepPeople();
    EXPECT_EQ(person.normalLook.clipIndex, 4u);
    EXPECT_EQ(person.otherLook.clipIndex, 4u);
    EXPECT_NE(person.otherLook.firstMarker, nullptr);
    // About 5.66 / 0.04 = 141 steps are needed; the limit only keeps a person who never arrives
    // from hanging the test.
    while (person.activity && steps < 1000) {
        game->stepPeople();
        ++steps;
    }
    EXPECT_EQ(person.activity, nullptr);
    EXPECT_EQ(person.nodeIndex, 0u);
    EXPECT_EQ(person.progress, 0.0f);
    EXPECT_EQ(person.otherLook.firstMarker, nullptr);
    EXPECT_EQ(person.otherLook.secondMarker, nullptr);
    EXPECT_EQ(person.otherLook.clipIndex, 4u);
}

TEST(PeopleWalkTest, BothPathsReturnToTheSamePhysicalNode) {
    Game* game = gameWithMap("return", kSmallTownMap);
    ASSERT_NE(game, nullptr);
    Activity* a = &game->activities[0];  // leads back to R
    for (u32 p = 0; p < 2; ++p) {
        game->people.resize(1);
        Person& person = game->people[0];
        person.walkPath = &game->paths[p];
        person.activity = a;
        person.nodeIndex = 7;  // as spawned at an activity: not read before the return
        // A full wait, so the next step starts the walk back.
        person.progress = 1.0f;
        for (u32 step = 0; step < 1000 && person.activity; ++step) game->stepPeople();
        ASSERT_EQ(person.activity, nullptr) << "path " << p;
        // R is index 2 on the forward path and 0 on the reversed one, so the activity's `next` has
        // to be mirrored for people on the latter.
        EXPECT_EQ(person.nodeIndex, p == 0 ? 2u : 0u);
        // The first path is passed even for the person on the reversed one.
        expectAt(personPosition(person, &game->paths[0]), 140, 100, 0, "R");
    }
}

// With no length, a step cannot be turned into a fraction of the stretch; one call must still
// bring the person to the next node with progress at exactly 0. This map has no activities, so the
// random state does not matter.
TEST(PeopleWalkTest, ZeroLengthStretchEndsAtOnce) {
    const char map[] =
        "{ \"classname\" \"PathNode\" \"id\" \"S\" \"origin\" \"5 5 0\" }"
        "{ \"classname\" \"PathNode\" \"id\" \"T\" \"origin\" \"5 5 0\" }";
    Game* game = gameWithMap("zero-stretch", map);
    ASSERT_NE(game, nullptr);
    Person& person = game->people[0];
    person.nodeIndex = 0;
    person.progress = 0.5f;
    game->stepPeople();
    EXPECT_EQ(person.nodeIndex, 1u);
    EXPECT_EQ(person.progress, 0.0f);
}
