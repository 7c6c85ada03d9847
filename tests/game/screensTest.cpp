#include <gtest/gtest.h>

#include <math.h>

#include <string>

#include "game/game.h"
#include "game/gameTuning.h"
#include "headlessGame.h"

namespace {

// One click as a person makes it: the mouse over the point, pressed, released;
// one fixed step each.
void click(Game* game, i32 x, i32 y) {
    game->input.mouseNow[0] = x;
    game->input.mouseNow[1] = y;
    game->input.leftButtonNow = 0;
    game->runStep();
    game->input.leftButtonNow = 1;
    game->runStep();
    game->input.leftButtonNow = 0;
    game->runStep();
}

void escape(Game* game, bool down) {
    game->input.keyEscape = down ? 1 : 0;
    game->runStep();
}

Game* gameOnScreen(const std::string& name, GameState state) {
    Game* game = startGame(writeGameData(name));
    if (!game) return nullptr;
    if (state == PLAY_SCREEN || state == PAUSE_SCREEN || state == END_SCREEN) {
        if (!game->loadTownMap()) return nullptr;
    }
    game->state = state;
    return game;
}

}  // namespace

TEST(ScreensTest, FromTheIntroThroughPlayAndBackToTheMenu) {
    Game* game = startGame(writeGameData("screens"));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->state, u32(INTRO_SCREEN));
    // The intro's button is the menu button 300 design pixels lower: (540, 35).
    for (u32 page = 1; page <= 5; ++page) {
        click(game, 600, 50);
        EXPECT_EQ(game->introPage, page);
        EXPECT_EQ(game->state, u32(INTRO_SCREEN));
    }
    // The sixth picture opens its sphere at (200, 200, 0) and grows it in the same step.
    EXPECT_FLOAT_EQ(game->spheres[0].centre.x, 200.0f);
    EXPECT_NEAR(game->spheres[0].radius, 0.1f + 1.15f, 1e-5f);
    EXPECT_EQ(game->menuButton.y, 335);  // the rectangle stays the menu's
    // A click there while the sphere grows (the button is not drawn then) still goes on.
    click(game, 600, 50);
    EXPECT_EQ(game->state, u32(MENU_SCREEN));
    EXPECT_EQ(game->spheres[0].radius, 0.0f);
    EXPECT_FLOAT_EQ(game->spheres[0].centre.x, 0.0f);

    click(game, 600, 350);
    EXPECT_EQ(game->state, u32(PLAY_SCREEN));
    EXPECT_EQ(game->countdown, 6000);
    EXPECT_EQ(game->people.count, 8u);

    game->input = GameInput();
    game->countdown = 1;
    game->runStep();
    EXPECT_EQ(game->state, u32(PLAY_SCREEN));
    game->runStep();
    EXPECT_EQ(game->state, u32(END_SCREEN));
    click(game, 600, 350);
    EXPECT_EQ(game->state, u32(MENU_SCREEN));
}

TEST(ScreensTest, IntroSphereGrowsTo300Point25In261Steps) {
    Game* game = startGame(writeGameData("intro-sphere"));
    ASSERT_NE(game, nullptr);
    game->introPage = 4;
    game->input.mouseNow[0] = 600;
    game->input.mouseNow[1] = 50;
    game->runStep();
    game->input.leftButtonNow = 1;
    game->runStep();
    game->input.leftButtonNow = 0;
    u32 steps = 0;
    game->runStep();  // the click: radius 0.1, then the first growth
    ++steps;
    EXPECT_EQ(game->introPage, 5u);
    game->input.mouseNow[0] = 0;  // leave the button alone
    while (game->spheres[0].radius < 300.0f && steps < 1000) {
        game->runStep();
        ++steps;
    }
    EXPECT_EQ(steps, 261u);
    EXPECT_NEAR(game->spheres[0].radius, 300.25f, 0.01f);
    game->runStep();
    EXPECT_NEAR(game->spheres[0].radius, 300.25f, 0.01f);  // stops there
}

TEST(ScreensTest, EscapeHeldPausesOnce) {
    Game* game = gameOnScreen("escape", PLAY_SCREEN);
    ASSERT_NE(game, nullptr);
    escape(game, true);
    EXPECT_EQ(game->state, u32(PAUSE_SCREEN));
    EXPECT_EQ(game->countdown, 5999);  // the pausing step still ran as a play step
    for (u32 i = 0; i < 50; ++i) escape(game, true);
    EXPECT_EQ(game->state, u32(PAUSE_SCREEN));
    EXPECT_EQ(game->countdown, 5999);  // pause freezes play
    escape(game, false);
    EXPECT_EQ(game->state, u32(PAUSE_SCREEN));
    escape(game, true);
    EXPECT_EQ(game->state, u32(PLAY_SCREEN));
    for (u32 i = 0; i < 50; ++i) escape(game, true);
    EXPECT_EQ(game->state, u32(PLAY_SCREEN));
    EXPECT_EQ(game->countdown, 5949);
}

TEST(ScreensTest, PauseButtonResumes) {
    Game* game = gameOnScreen("pause-button", PAUSE_SCREEN);
    ASSERT_NE(game, nullptr);
    click(game, 560, 340);
    EXPECT_EQ(game->state, u32(PLAY_SCREEN));
}

TEST(ScreensTest, EscapeInTheLastStepPausesAndResumingEnds) {
    Game* game = gameOnScreen("escape-last", PLAY_SCREEN);
    ASSERT_NE(game, nullptr);
    game->countdown = 0;
    escape(game, true);
    EXPECT_EQ(game->state, u32(PAUSE_SCREEN));
    EXPECT_EQ(game->countdown, -1);
    escape(game, false);
    escape(game, true);
    EXPECT_EQ(game->state, u32(PLAY_SCREEN));
    escape(game, true);
    EXPECT_EQ(game->state, u32(END_SCREEN));
}

TEST(FixedStepTest, AccumulatorRunsStepsStrictlyAboveOneStepLength) {
    struct Case {
        f32 accumulatorBefore;
        f32 dt;
        u32 steps;
        f32 left;
    };
    const Case cases[] = {
        {0.0f, 0.04f, 2, 0.04f - 2 * kStepSeconds},
        {0.0f, kStepSeconds, 0, kStepSeconds},  // exactly one step length: none
        {kStepSeconds, 0.0001f, 1, 0.0001f},
        {0.0f, 0.01f, 0, 0.01f},
        {0.0f, 0.5f, 29, 0.5f - 29 * kStepSeconds},
    };
    for (const Case& c : cases) {
        Game* game = gameOnScreen("accumulator", PLAY_SCREEN);
        ASSERT_NE(game, nullptr);
        game->stepAccumulator = c.accumulatorBefore;
        f32 left = game->advanceFrame(c.dt);
        EXPECT_EQ(u32(6000 - game->countdown), c.steps) << c.dt;
        EXPECT_NEAR(left, c.left, 1e-6f) << c.dt;
        EXPECT_EQ(left, game->stepAccumulator);
        EXPECT_FLOAT_EQ(game->playTime, c.dt);
    }
}

TEST(FixedStepTest, PlayTimeRunsOnEveryScreen) {
    Game* game = gameOnScreen("play-time", PAUSE_SCREEN);
    ASSERT_NE(game, nullptr);
    game->advanceFrame(0.25f);
    game->state = END_SCREEN;
    game->advanceFrame(0.5f);
    EXPECT_FLOAT_EQ(game->playTime, 0.75f);
    EXPECT_EQ(game->countdown, 6000);
}

TEST(FixedStepTest, EndScreenShowsWholeSecondsWithThePauseIncluded) {
    Game* game = gameOnScreen("end-seconds", PLAY_SCREEN);
    ASSERT_NE(game, nullptr);
    const f32 frame = 0.25f;
    f32 lastPlayFrame = -1.0f;
    u32 frames = 0;
    // Play 40 s, pause for 20.5 s, then play until the countdown runs out.
    while (game->state != END_SCREEN && frames < 100000) {
        ++frames;
        bool pausing = frames > 160 && frames < 160 + 82;
        game->input.keyEscape = (frames == 161 || frames == 160 + 82) ? 1 : 0;
        game->advanceFrame(frame);
        if (pausing) {
            EXPECT_EQ(game->state, u32(PAUSE_SCREEN)) << frames;
        }
        // What the play screen's drawing does every frame.
        if (game->state == PLAY_SCREEN) {
            game->noteShownSeconds();
            lastPlayFrame = game->playTime;
        }
    }
    ASSERT_EQ(game->state, u32(END_SCREEN));
    // 6001 steps of 1/60 s plus the 20.5 s of pause: the last play frame was drawn
    // at 120.25 s.
    EXPECT_FLOAT_EQ(lastPlayFrame, 120.25f);
    EXPECT_EQ(game->shownSeconds, 120);
    game->advanceFrame(frame);
    EXPECT_EQ(game->shownSeconds, 120);  // the end screen keeps the last one shown
}

TEST(CameraStepTest, WheelNotchesAndEasing) {
    Game* game = gameOnScreen("wheel", PLAY_SCREEN);
    ASSERT_NE(game, nullptr);
    game->targetHeight = 16.0f;
    game->eye.z = 16.0f;
    game->input.wheelUpNow = 3;
    game->runStep();
    EXPECT_EQ(game->targetHeight, 20.0f);  // 18, 20, then held at 20
    EXPECT_EQ(game->input.wheelUpNow, 0);
    // d = -4, u = 4/30: the eye rises by u(3 - 2u).
    f32 u = 4.0f / 30.0f;
    EXPECT_FLOAT_EQ(game->eye.z, 16.0f + u * (3.0f - 2.0f * u));
    // Notches are used by the first step of a frame only.
    game->input.wheelDownNow = 1;
    game->stepAccumulator = 0.0f;
    game->advanceFrame(0.04f);
    EXPECT_EQ(game->targetHeight, 18.0f);
    game->targetHeight = 2.0f;
    game->input.wheelDownNow = 2;
    game->runStep();
    EXPECT_EQ(game->targetHeight, 2.0f);
}

TEST(CameraStepTest, PanClampsTheEye) {
    Game* game = gameOnScreen("pan", PLAY_SCREEN);
    ASSERT_NE(game, nullptr);
    game->eye = Vector3D(394.5f, 200.0f, 20.0f);
    game->lookOffset = Vector3D(0.0f, 0.9f, -0.43f);
    game->refreshCamera();  // the view the next step reads its directions from
    game->input.arrowAxes = Vector2D{1.0f, 0.0f};
    game->runStep();
    EXPECT_EQ(game->eye.x, 395.0f);
    EXPECT_FLOAT_EQ(game->eye.y, 200.0f);
    game->input.arrowAxes = Vector2D{0.0f, 1.0f};  // forward: the look offset's horizontal part
    game->runStep();
    EXPECT_FLOAT_EQ(game->eye.y, 200.9f);
    EXPECT_EQ(game->eye.x, 395.0f);
    EXPECT_FLOAT_EQ(game->eye.z, 20.0f);  // the keys never change the height
    game->eye = Vector3D(6.0f, 4.0f, 20.0f);
    game->input.arrowAxes = Vector2D{-1.0f, -1.0f};
    game->runStep();
    EXPECT_EQ(game->eye.x, 5.0f);
    EXPECT_EQ(game->eye.y, 5.0f);
}

TEST(CameraStepTest, RightDragOf100DesignPixelsTurnsTenDegrees) {
    Game* game = gameOnScreen("drag", PLAY_SCREEN);
    ASSERT_NE(game, nullptr);
    game->onResize(1920, 1080);  // 150 window pixels are 100 design pixels
    Vector3D before = game->lookOffset;
    game->input.rightButtonNow = 1;
    game->input.mouseNow[0] = 900;
    game->input.mouseNow[1] = 500;
    game->runStep();
    EXPECT_EQ(game->rightDragging, 1);
    EXPECT_FLOAT_EQ(game->lookOffset.x, before.x);  // no turn on the first step
    game->input.mouseNow[0] = 1050;
    game->runStep();
    Vector3D after = game->lookOffset;
    // A turn about the vertical: the height part stays, the horizontal part turns
    // clockwise seen from above (to the right) by 10 degrees.
    EXPECT_NEAR(after.z, before.z, 1e-5f);
    f32 turn = atan2f(after.y, after.x) - atan2f(before.y, before.x);
    EXPECT_NEAR(turn * 180.0f / 3.14159265f, -10.0f, 1e-3f);
    game->input.rightButtonNow = 0;
    game->runStep();
    EXPECT_EQ(game->rightDragging, 0);
    // A minimised window reports no size: dragging then turns nothing.
    game->onResize(0, 0);
    before = game->lookOffset;
    game->input.rightButtonNow = 1;
    game->runStep();
    game->input.mouseNow[0] = 100;
    game->runStep();
    EXPECT_EQ(game->lookOffset.x, before.x);
    EXPECT_EQ(game->lookOffset.y, before.y);
}
