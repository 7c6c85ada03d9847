#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "game/gameTuning.h"
#include "headlessGame.h"

namespace {

// A game on the play screen of the small town, mouse at the window's centre.
Game* playingGame(const std::string& name) {
    Game* game = startGame(writeGameData(name));
    if (!game) return nullptr;
    game->state = PLAY_SCREEN;
    if (!game->loadTownMap()) return nullptr;
    game->input = GameInput();
    game->input.mouseNow[0] = 640;
    game->input.mouseNow[1] = 360;
    return game;
}

void press(Game* game, i32 x, i32 y) {
    game->input.mouseNow[0] = x;
    game->input.mouseNow[1] = y;
    game->input.leftButtonNow = 1;
    game->runStep();
}

void release(Game* game) {
    game->input.leftButtonNow = 0;
    game->runStep();
}

// The direction the next play step casts through the mouse: the camera as that
// step will refresh it (no pan, no zoom under way).
Vector3D nextRay(Game* game) {
    game->refreshCamera();
    Vector3D direction;
    game->mouseRay(&direction);
    return direction;
}

}  // namespace

TEST(CountdownTest, SphereOnTheFirstStepLeaves5599) {
    Game* game = playingGame("first-sphere");
    ASSERT_NE(game, nullptr);
    Vector3D expected = groundPoint(game, nextRay(game));
    press(game, 640, 360);
    EXPECT_EQ(game->countdown, 5599);
    const Sphere& sphere = game->spheres[0];
    EXPECT_FLOAT_EQ(sphere.radius, 0.1f);
    EXPECT_FLOAT_EQ(sphere.maxRadius, 0.1f);
    EXPECT_EQ(sphere.growing, 1);
    EXPECT_NEAR(sphere.centre.x, expected.x, 1e-3f);
    EXPECT_NEAR(sphere.centre.y, expected.y, 1e-3f);
    EXPECT_NEAR(sphere.centre.z, 0.0f, 1e-3f);
    EXPECT_EQ(game->pressOpenedSphere, 1);
}

TEST(CountdownTest, WithoutClicksPlayEndsOnStep6001AtMinusOne) {
    Game* game = playingGame("run-out");
    ASSERT_NE(game, nullptr);
    runPlaySteps(game, 6000);
    EXPECT_EQ(game->countdown, 0);
    EXPECT_EQ(game->state, u32(PLAY_SCREEN));
    runPlaySteps(game, 1);
    EXPECT_EQ(game->state, u32(END_SCREEN));
    EXPECT_EQ(game->countdown, -1);  // the ending step still ran as a play step
    // The timers are not clamped at 0.
    EXPECT_NEAR(game->messageTimer, -0.016f * 6001, 0.01f);
}

TEST(CountdownTest, PressThatMissesTheTownCostsNothing) {
    Game* game = playingGame("miss");
    ASSERT_NE(game, nullptr);
    press(game, 640, 719);  // the top of the window looks over the horizon
    EXPECT_EQ(game->countdown, 5999);
    EXPECT_EQ(game->spheres[0].radius, 0.0f);
    release(game);
    EXPECT_EQ(game->currentSphere, 1u);
}

TEST(SphereRingTest, PressInsideAnOpenSphereCostsNothingAndTheRingMovesOn) {
    Game* game = playingGame("ring");
    ASSERT_NE(game, nullptr);
    press(game, 640, 360);
    const f32 grown[] = {2.4f, 4.7f, 7.0f, 9.3f, 11.6f, 13.9f, 16.2f, 18.5f, 20.0f};
    for (f32 radius : grown) {
        game->runStep();  // held
        EXPECT_NEAR(game->spheres[0].radius, radius, 1e-4f);
        EXPECT_EQ(game->spheres[0].maxRadius, game->spheres[0].radius);
    }
    game->runStep();
    EXPECT_EQ(game->spheres[0].radius, 20.0f);
    i32 before = game->countdown;
    release(game);
    EXPECT_EQ(game->currentSphere, 1u);
    EXPECT_EQ(game->spheres[0].growing, 0);
    EXPECT_NEAR(game->spheres[0].radius, 19.99f, 1e-4f);

    press(game, 640, 360);  // on the same spot, inside slot 0
    EXPECT_EQ(game->countdown, before - 2);
    EXPECT_EQ(game->pressOpenedSphere, 0);
    EXPECT_EQ(game->spheres[1].radius, 0.0f);
    game->runStep();  // holding a press that opened nothing grows nothing
    EXPECT_EQ(game->spheres[1].radius, 0.0f);
    release(game);
    EXPECT_EQ(game->currentSphere, 2u);

    game->input.mouseNow[0] = 1200;
    game->input.mouseNow[1] = 100;
    Vector3D expected = groundPoint(game, nextRay(game));
    before = game->countdown;
    press(game, 1200, 100);
    EXPECT_EQ(game->countdown, before - 401);
    EXPECT_FLOAT_EQ(game->spheres[2].radius, 0.1f);
    EXPECT_NEAR(game->spheres[2].centre.x, expected.x, 1e-3f);
    EXPECT_EQ(game->spheres[1].radius, 0.0f);
}

TEST(SphereRingTest, NinthOpeningPressReplacesTheFirstSlot) {
    Game* game = playingGame("nine");
    ASSERT_NE(game, nullptr);
    for (u32 i = 0; i < 9; ++i) {
        press(game, 100 + 120 * i, 200);
        ASSERT_TRUE(game->pressOpenedSphere) << "press " << i;
        EXPECT_EQ(game->spheres[i % 8].growing, 1) << "press " << i;
        EXPECT_FLOAT_EQ(game->spheres[i % 8].radius, 0.1f) << "press " << i;
        release(game);
        EXPECT_EQ(game->currentSphere, (i + 1) % 8) << "press " << i;
    }
    EXPECT_EQ(game->countdown, 6000 - 9 * 400 - 18);
}

TEST(SphereShrinkTest, ReleasedRightAfterOpeningClosesInTheNextStep) {
    Game* game = playingGame("quick");
    ASSERT_NE(game, nullptr);
    press(game, 640, 360);
    release(game);
    EXPECT_NEAR(game->spheres[0].radius, 0.09f, 1e-6f);
    game->runStep();
    EXPECT_EQ(game->spheres[0].radius, 0.0f);
}

TEST(SphereShrinkTest, FullSphereClosesAfter145Steps) {
    Game* game = playingGame("shrink");
    ASSERT_NE(game, nullptr);
    press(game, 640, 360);
    for (u32 i = 0; i < 9; ++i) game->runStep();
    ASSERT_EQ(game->spheres[0].radius, 20.0f);
    release(game);  // the first of the shrinking steps
    u32 steps = 1;
    while (game->spheres[0].radius > 0.0f && steps < 1000) {
        game->runStep();
        ++steps;
    }
    EXPECT_EQ(steps, 145u);
}

TEST(SphereShrinkTest, SlowThenFasterByTheRatio) {
    Game& game = *constructGame(writeGameData("shrink-ratio"));
    for (Sphere& sphere : game.spheres) sphere.radius = 0.0f;
    game.spheres[4].radius = 10.0f;
    game.spheres[4].maxRadius = 10.0f;
    game.spheres[5].radius = 9.0f;  // below 95 % of its maximum
    game.spheres[5].maxRadius = 10.0f;
    game.spheres[6].radius = 5.0f;
    game.spheres[6].maxRadius = 10.0f;
    game.spheres[6].growing = 1;  // still held
    shrinkReleasedSpheres(game.spheres);
    EXPECT_FLOAT_EQ(game.spheres[4].radius, 9.99f);
    EXPECT_FLOAT_EQ(game.spheres[5].radius, 9.0f - 0.2f / 0.9f);
    EXPECT_EQ(game.spheres[6].radius, 5.0f);
    EXPECT_EQ(game.spheres[0].radius, 0.0f);
}

TEST(ClickTest, UnmarkedBeforeTheFirstMarkedShowTheMessageLaterOnesAreNotTested) {
    Game* game = playingGame("click-order");
    ASSERT_NE(game, nullptr);
    Vector3D d = nextRay(game);
    Vector3D eye = game->eye;
    auto onLine = [&](f32 t) { return eye + d * t; };
    Activity* a = &game->activities[0];
    Activity* b = &game->activities[1];
    a->position = onLine(12.0f);
    b->position = onLine(18.0f);
    game->spheres[3].centre = onLine(20.0f);
    game->spheres[3].radius = 15.0f;
    game->spheres[3].maxRadius = 15.0f;
    game->spheres[3].growing = 1;  // keeps its size through the step

    game->people.resize(4);
    for (u32 i = 0; i < 4; ++i) {
        game->people[i] = Person();
        game->people[i].walkPath = &game->paths[0];
        game->people[i].activity = a;
    }
    Person* walker = &game->people[0];    // reaching A, still walking to it: not clickable
    Person* unmarked = &game->people[1];  // doing A
    Person* marked = &game->people[2];    // walking back from B
    Person* later = &game->people[3];     // doing A, marked, after the caught one
    walker->progress = -1.0f;
    walker->otherLook.firstMarker = &game->firstMarkerTexture;
    unmarked->progress = 0.5f;
    marked->activity = b;
    marked->progress = 1.0f;
    marked->otherLook.firstMarker = &game->firstMarkerTexture;
    marked->otherLook.clipIndex = CLIP_MARKED;
    later->progress = 0.2f;
    later->otherLook.secondMarker = &game->secondMarkerTexture;

    game->randomState = {2021, 0};
    press(game, 640, 360);

    EXPECT_FLOAT_EQ(game->messageTimer, 5.0f - 0.016f);
    EXPECT_FLOAT_EQ(game->bonusFlashTimer, 1.0f - 0.016f);
    // +1000 for the catch; the town under the mouse lies outside slot 3, so a new
    // sphere opens there for 400; the step itself takes one.
    EXPECT_EQ(game->countdown, 6000 + 1000 - 400 - 1);
    EXPECT_FLOAT_EQ(game->spheres[0].radius, 0.1f);
    // The catch drew 2021, 84739, 118528: node 2021 mod 3, progress 0.95, hop 0.4;
    // then the person walked one step on from node 2 towards node 0, 40 units away.
    EXPECT_EQ(marked->activity, nullptr);
    EXPECT_EQ(marked->nodeIndex, 2u);
    EXPECT_NEAR(marked->progress, 0.951f, 1e-5f);
    EXPECT_NEAR(marked->hopPhase, 0.5f, 1e-6f);
    EXPECT_FALSE(marked->marked());
    EXPECT_EQ(marked->otherLook.clipIndex, u32(CLIP_WALKING));
    EXPECT_EQ(marked->normalLook.clipIndex, u32(CLIP_WALKING));
    EXPECT_TRUE(later->marked());
    EXPECT_EQ(later->activity, a);
    EXPECT_TRUE(walker->marked());
}

TEST(ClickTest, PeopleCountInsideAnyOpenSphereOnceTheLineMeetsOne) {
    struct Case {
        const char* what;
        bool sphereOnTheLine;  // slot 5, far along the line
        bool personInSphere;   // slot 2, beside the line, holds the person
        bool caught;
    };
    const Case cases[] = {
        {"no open sphere met: nobody is tested", false, true, false},
        {"a sphere met: the person in another sphere is caught", true, true, true},
        {"a sphere met, the person in none", true, false, false},
    };
    for (const Case& c : cases) {
        Game* game = playingGame(std::string("click-any-") + c.what);
        ASSERT_NE(game, nullptr);
        Vector3D d = nextRay(game);
        Vector3D side = cross(d, game->up);
        side.normalize();
        Vector3D nearLine = game->eye + d * 12.0f;
        // 1.5 from the line: within the person's click radius of 2.
        game->activities[0].position = nearLine + side * 1.5f;
        game->people.resize(1);
        Person& person = game->people[0];
        person = Person();
        person.walkPath = &game->paths[0];
        person.activity = &game->activities[0];
        person.progress = 0.5f;
        person.otherLook.firstMarker = &game->firstMarkerTexture;
        if (c.personInSphere) {
            // Holds the person (10.5 away) but stays 12 from the line.
            game->spheres[2] = Sphere();
            game->spheres[2].centre = nearLine + side * 12.0f;
            game->spheres[2].radius = 10.6f;
            game->spheres[2].maxRadius = 10.6f;
            game->spheres[2].growing = 1;
        }
        if (c.sphereOnTheLine) {
            game->spheres[5] = Sphere();
            game->spheres[5].centre = game->eye + d * 100.0f;
            game->spheres[5].radius = 1.0f;
            game->spheres[5].maxRadius = 1.0f;
            game->spheres[5].growing = 1;
        }
        press(game, 640, 360);
        EXPECT_EQ(!person.marked(), c.caught) << c.what;
        EXPECT_EQ(game->bonusFlashTimer > 0.0f, c.caught) << c.what;
        EXPECT_LE(game->messageTimer, 0.0f) << c.what;
    }
}
