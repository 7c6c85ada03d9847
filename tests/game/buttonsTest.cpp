/*
 * Checks where the buttons land for a window size, how a button turns mouse position and press
 * into a state and a click, and which ray the mouse casts into the scene. Layout, input and ray
 * tests run on a started headless game, while the state tests drive updateButtonState on bare
 * Button records. A button's next state depends on its last one, so the moves of a sequence must
 * run in order on the same button.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "game/button.h"
#include "game/game.h"
#include "headlessGame.h"

TEST(ButtonLayoutTest, ScaledFromTheDesignSize) {
    struct Case {
        u32 width, height;
        i32 x, y, menuWidth, menuHeight, textX, textY, menuTextWidth, menuTextHeight;
        i32 pauseWidth, pauseTextWidth;
        i32 pixelSize;
    };
    // Positions scale with the window and lose their fraction: 335 * 1.5 = 502.5 gives 502, and
    // 335 * 0.5 = 167.5 gives 167. The font follows too, 36 * 1.5 = 54.
    const Case cases[] = {
        {1280, 720, 540, 335, 250, 50, 550, 345, 230, 40, 200, 180, 36},
        {1920, 1080, 810, 502, 375, 75, 825, 517, 345, 60, 300, 270, 54},
        {640, 360, 270, 167, 125, 25, 275, 172, 115, 20, 100, 90, 18},
    };
    Game* game = startGame(writeGameData("layout"));
    ASSERT_NE(game, nullptr);
    for (const Case& c : cases) {
        // The same game is resized from case to case, so the layout has to start from the design
        // numbers each time; scaling the previous result would carry its lost fractions along.
        game->onResize(c.width, c.height);
        const Button& menu = game->menuButton;
        const Button& pause = game->pauseButton;
        EXPECT_EQ(menu.x, c.x) << c.width;
        EXPECT_EQ(menu.y, c.y) << c.width;
        EXPECT_EQ(menu.width, c.menuWidth) << c.width;
        EXPECT_EQ(menu.height, c.menuHeight) << c.width;
        EXPECT_EQ(menu.textX, c.textX) << c.width;
        EXPECT_EQ(menu.textY, c.textY) << c.width;
        EXPECT_EQ(menu.text.width, c.menuTextWidth) << c.width;
        EXPECT_EQ(menu.text.height, c.menuTextHeight) << c.width;
        EXPECT_EQ(menu.text.mode, 4) << c.width;
        EXPECT_EQ(menu.text.font, &game->font) << c.width;
        EXPECT_EQ(menu.text.color.w, 1.0f) << c.width;
        EXPECT_EQ(pause.x, c.x) << c.width;
        EXPECT_EQ(pause.textY, c.textY) << c.width;
        EXPECT_EQ(pause.width, c.pauseWidth) << c.width;
        EXPECT_EQ(pause.height, c.menuHeight) << c.width;
        EXPECT_EQ(pause.text.width, c.pauseTextWidth) << c.width;
        EXPECT_EQ(game->font.pixelSize, c.pixelSize) << c.width;
        EXPECT_EQ(game->viewportWidth, c.width);
        EXPECT_EQ(game->ui.screenHeight, i32(c.height));
        EXPECT_EQ(game->ui.viewportWidth, i32(c.width));
        EXPECT_EQ(game->viewportX, 0);
    }
    // The intro's button: the menu's moved down by 300 design pixels.
    game->onResize(1280, 720);
    // y grows upwards, so moving down subtracts: 335 - 300 = 35 for the button and 345 - 300 = 45
    // for its text, while x stays.
    Button intro = game->introButton();
    EXPECT_EQ(intro.y, 35);
    EXPECT_EQ(intro.textY, 45);
    EXPECT_EQ(intro.x, 540);
}

TEST(ButtonStateTest, EdgesOfTheRectangle) {
    struct Case {
        i32 mx, my;
        bool inside;
    };
    // The left and bottom edges belong to the button, the right and top ones do not: 540 + 250 =
    // 790 is outside and 789 inside, 335 + 50 = 385 outside and 384 inside.
    const Case cases[] = {
        {540, 335, true}, {789, 384, true}, {540, 360, true}, {600, 335, true},
        {790, 360, false}, {600, 385, false}, {539, 360, false}, {600, 334, false},
    };
    for (const Case& c : cases) {
        // Each point gets a new button, because a state left by the previous point would influence
        // the next.
        Button button = {};
        button.x = 540;
        button.y = 335;
        button.width = 250;
        button.height = 50;
        updateButtonState(&button, c.mx, c.my, false);
        EXPECT_EQ(button.state, c.inside ? u32(BUTTON_HOVER) : u32(BUTTON_IDLE)) << c.mx << ", " << c.my;
    }
}

// A click is a release inside after a press that began inside, that is, from BUTTON_PRESSED. A
// button entered with the mouse already down becomes BUTTON_HELD_ENTERING, and its release gives
// hover without a click. Leaving while pressed forgets the press, and a disabled button stays
// disabled.
TEST(ButtonStateTest, Sequences) {
    struct Move {
        bool inside;
        bool down;
        u32 state;
        bool clicked;
    };
    struct Case {
        const char* what;
        u32 start;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        {"press inside, release inside", BUTTON_IDLE,
         {{true, false, BUTTON_HOVER, false}, {true, true, BUTTON_PRESSED, false}, {true, false, BUTTON_HOVER, true}}},
        {"press inside, leave, come back held, release", BUTTON_IDLE,
         {{true, false, BUTTON_HOVER, false},
          {true, true, BUTTON_PRESSED, false},
          {false, true, BUTTON_IDLE, false},
          {true, true, BUTTON_HELD_ENTERING, false},
          {true, false, BUTTON_HOVER, false}}},
        {"press outside, move in, release", BUTTON_IDLE,
         {{false, true, BUTTON_IDLE, false}, {true, true, BUTTON_HELD_ENTERING, false}, {true, false, BUTTON_HOVER, false}}},
        {"down on the first sight of the mouse", BUTTON_IDLE,
         {{true, true, BUTTON_HELD_ENTERING, false}, {true, true, BUTTON_HELD_ENTERING, false}}},
        {"disabled", BUTTON_DISABLED,
         {{true, false, BUTTON_DISABLED, false},
          {true, true, BUTTON_DISABLED, false},
          {true, false, BUTTON_DISABLED, false},
          {false, false, BUTTON_DISABLED, false}}},
    };
    for (const Case& c : cases) {
        Button button = {};
        button.x = 10;
        button.y = 10;
        button.width = 20;
        button.height = 20;
        button.state = c.start;
        for (size_t i = 0; i < c.moves.size(); ++i) {
            const Move& move = c.moves[i];
            // The button spans 10 to 29, so 15 is inside and 50 outside; y stays at 15 throughout.
            i32 x = move.inside ? 15 : 50;
            bool clicked = updateButtonState(&button, x, 15, move.down);
            EXPECT_EQ(clicked, move.clicked) << c.what << ", move " << i;
            EXPECT_EQ(button.state, move.state) << c.what << ", move " << i;
        }
    }
}

TEST(ButtonStateTest, GameButtonReadsTheInputCopyLessTheViewportOrigin) {
    Game* game = startGame(writeGameData("button-input"));
    ASSERT_NE(game, nullptr);
    game->input.mouseNow[0] = 545;
    game->input.mouseNow[1] = 340;
    EXPECT_FALSE(game->updateButton(&game->menuButton));
    EXPECT_EQ(game->menuButton.state, u32(BUTTON_HOVER));
    // 545 - 10 = 535 falls left of the button's edge at 540, so hover drops back to idle although
    // the mouse did not move.
    game->viewportX = 10;  // the mouse is then at 535, outside
    EXPECT_FALSE(game->updateButton(&game->menuButton));
    EXPECT_EQ(game->menuButton.state, u32(BUTTON_IDLE));
}

TEST(MouseRayTest, CentreAndEdgesOfTheWindow) {
    Game* game = startGame(writeGameData("ray"));
    ASSERT_NE(game, nullptr);
    game->eye = Vector3D(10.0f, 20.0f, 30.0f);
    game->lookOffset = Vector3D(0.3f, 0.8f, -0.5f);
    game->lookOffset.normalize();
    // The view matrix is derived from the eye and the look offset, so this has to follow both
    // assignments and precede the reads below.
    game->refreshCamera();
    const Matrix4x4& view = game->camera3D.view;
    // The camera's axes in world space are the rows of the view rotation, which lie four elements
    // apart in column-major storage. The camera looks along its negative z axis, hence the signs
    // of forward.
    Vector3D side(view[0], view[4], view[8]);
    Vector3D upward(view[1], view[5], view[9]);
    Vector3D forward(-view[2], -view[6], -view[10]);
    f32 px = game->camera3D.projection[0];
    f32 py = game->camera3D.projection[5];

    struct Case {
        i32 mx, my;
        f32 ndcX, ndcY;
    };
    // Window pixels map to -1..1 on both axes: 320 / 1280 * 2 - 1 = -0.5 and 540 / 720 * 2 - 1 =
    // 0.5.
    const Case cases[] = {{640, 360, 0, 0}, {0, 360, -1, 0}, {640, 0, 0, -1}, {1280, 720, 1, 1}, {320, 540, -0.5f, 0.5f}};
    for (const Case& c : cases) {
        game->input.mouseNow[0] = c.mx;
        game->input.mouseNow[1] = c.my;
        Vector3D ray;
        EXPECT_EQ(game->mouseRay(&ray), &ray);
        // Undoes the projection at distance 1: dividing by its scale turns the -1..1 coordinate
        // into an offset along the side and upward axes.
        Vector3D expected = side * (c.ndcX / px) + upward * (c.ndcY / py) + forward;
        expected.normalize();
        EXPECT_NEAR(ray.x, expected.x, 1e-5f) << c.mx << ", " << c.my;
        EXPECT_NEAR(ray.y, expected.y, 1e-5f) << c.mx << ", " << c.my;
        EXPECT_NEAR(ray.z, expected.z, 1e-5f) << c.mx << ", " << c.my;
        EXPECT_NEAR(length(ray), 1.0f, 1e-5f);
    }
    // The centre looks along the look offset.
    game->input.mouseNow[0] = 640;
    game->input.mouseNow[1] = 360;
    Vector3D centre;
    game->mouseRay(&centre);
    EXPECT_NEAR(dot(centre, game->lookOffset), 1.0f, 1e-5f);
    // Without a window size there is no ray.
    game->ui.screenWidth = 0;
    // The vector still holds the unit ray from above, so a length of 0 shows that the call
    // overwrote it with zeros.
    game->mouseRay(&centre);
    EXPECT_EQ(length(centre), 0.0f);
}
