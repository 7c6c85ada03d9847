/*
 * Runs the game in fixed steps and holds what a screen does in one of them. update stores the
 * frame's input, advanceFrame calls runStep for each step's worth of gathered time, and runStep
 * picks the step function by state. Those functions move between screens by setting state, which
 * takes effect at the next step. One frame's input may serve several steps or none, so presses and
 * wheel notches have to be used up or remembered as they are handled.
 */
#include <math.h>

#include "engine/math/angles.h"
#include "engine/math/lookAt.h"
#include "engine/math/quaternion.h"
#include "game/game.h"
#include "game/gameTuning.h"

f32 Game::update(f32 dt, const GameInput& frameInput) {
    input = frameInput;
    return advanceFrame(dt);
}

f32 Game::advanceFrame(f32 dt) {
    playTime += dt;
    stepAccumulator += dt;
    // Strictly greater: an accumulator of exactly one step runs none.
    while (stepAccumulator > kStepSeconds) {
        // 2.5 steps of gathered time run two steps and leave 0.5 for the next frame; exactly 2 run
        // one and leave one.
        runStep();
        stepAccumulator -= kStepSeconds;
    }
    return stepAccumulator;
}

void Game::runStep() {
    switch (state) {
    case MENU_SCREEN:
        menuStep();
        break;
    case INTRO_SCREEN:
        introStep();
        break;
    case PLAY_SCREEN:
        playStep();
        break;
    case PAUSE_SCREEN:
        pauseStep();
        break;
    case END_SCREEN:
        endStep();
        break;
    default:
        break;
    }
}

void Game::refreshCamera() {
    setPerspective(camera3D, fov, kAspect, kNearPlane, kFarPlane);
    // The target lies lookOffset away from the eye, so rotating lookOffset turns the camera
    // without moving it.
    lookAt(camera3D.view, eye, eye + lookOffset, up);
}

void Game::menuStep() {
    refreshCamera();
    // The map was checked when the resources were loaded, so a game always starts.
    if (updateButton(&menuButton) && loadTownMap()) {
        state = PLAY_SCREEN;
    }
}

void Game::introStep() {
    refreshCamera();
    // The intro's button is the menu button moved down; its state lives in
    // menuButton while the rectangle stays the menu's.
    Button button = menuButton;
    button.y = introButton().y;
    bool clicked = updateButton(&button);
    i32 x = menuButton.x;
    i32 y = menuButton.y;
    menuButton = button;
    menuButton.x = x;
    menuButton.y = y;

    Sphere& sphere = spheres[0];
    if (clicked) {
        ++introPage;
        // The last page opens sphere 0 for the growth below; one more click closes it and takes
        // introPage past that page, which ends the growth.
        if (introPage == kIntroPages - 1) {
            sphere.centre = Vector3D(200.0f, 200.0f, 0.0f);
            sphere.radius = kSphereStartRadius;
        } else if (introPage > kIntroPages - 1) {
            state = MENU_SCREEN;
            sphere.centre = Vector3D(0.0f, 0.0f, 0.0f);
            sphere.radius = 0.0f;
        }
    }
    if (introPage == kIntroPages - 1 && sphere.radius < kIntroSphereFullRadius) {
        sphere.radius += kIntroSphereGrowth;
    }
}

void Game::endStep() {
    refreshCamera();
    if (updateButton(&menuButton)) {
        state = MENU_SCREEN;
    }
}

// Escape acts on its press edge only.
static bool escapePressed(const GameInput& input, u8* escapeHeld) {
    // playStep and pauseStep share escapeHeld, so the press that pauses does not resume the game
    // at the next step while the key is still down.
    if (!input.keyEscape) {
        *escapeHeld = 0;
        return false;
    }
    if (*escapeHeld) {
        return false;
    }
    *escapeHeld = 1;
    return true;
}

void Game::pauseStep() {
    if (updateButton(&pauseButton)) {
        state = PLAY_SCREEN;
    }
    if (escapePressed(input, &escapeHeld)) {
        state = PLAY_SCREEN;
    }
}

static f32 clampf(f32 value, f32 low, f32 high) {
    return value < low ? low : (value > high ? high : value);
}

void Game::playStep() {
    // No return here: the step that finds the countdown spent still runs to its end.
    if (countdown <= 0) {
        state = END_SCREEN;
    }
    const Matrix4x4& view = camera3D.view;
    // The view still holds the last camera, so this must come before it is reset below. Dropping z
    // makes forward level: forward (0, 1, 0) with up (0, 0, 1) gives right (1, 0, 0).
    Vector3D forward(-view[2], -view[6], 0.0f);
    forward.normalize();
    Vector3D right = cross(forward, up);

    if (escapePressed(input, &escapeHeld)) {
        state = PAUSE_SCREEN;
    }

    f32 ahead = input.arrowAxes.y;
    f32 aside = input.arrowAxes.x;
    // Moving ahead uses the horizontal part of lookOffset, so a steeper look moves less: the
    // direction loadTownMap sets covers about 0.9 units a step. Height is left to the easing
    // below.
    eye.x += ahead * lookOffset.x + aside * right.x;
    eye.y += ahead * lookOffset.y + aside * right.y;
    eye.z += aside * right.z;
    eye.x = clampf(eye.x, kEyeMin, kEyeMax);
    eye.y = clampf(eye.y, kEyeMin, kEyeMax);

    camera3D.view.setIdentity();
    camera3D.projection.setIdentity();

    // Counting the notches down in input keeps a second step of the same frame from applying them
    // again.
    for (; input.wheelUpNow > 0; --input.wheelUpNow) {
        targetHeight = targetHeight < kHighestTarget ? targetHeight + kWheelStep : kHighestTarget;
    }
    for (; input.wheelDownNow > 0; --input.wheelDownNow) {
        targetHeight = targetHeight > kLowestTarget ? targetHeight - kWheelStep : kLowestTarget;
    }

    // The eye moves towards targetHeight by share * (3 - 2 * share): a share of 0.5 moves it 1
    // unit, 0.1 only 0.28, so it slows as it arrives.
    f32 heightAbove = eye.z - targetHeight;
    f32 share = (heightAbove < 0.0f ? -heightAbove : heightAbove) / kHeightEaseSpan;
    f32 ease = share * (3.0f - 2.0f * share);
    eye.z = heightAbove < 0.0f ? eye.z + ease : eye.z - ease;

    refreshCamera();

    if (input.rightButtonNow) {
        if (!rightDragging) {
            // The first step of a drag only notes the mouse position, so the view does not jump by
            // the distance from an earlier drag.
            dragMouse[0] = input.mouseNow[0];
            dragMouse[1] = input.mouseNow[1];
            rightDragging = 1;
        } else {
            i32 x0 = dragMouse[0];
            i32 y0 = dragMouse[1];
            i32 x1 = input.mouseNow[0];
            i32 y1 = input.mouseNow[1];
            dragMouse[0] = x1;
            dragMouse[1] = y1;
            // A minimised window reports no size: no turn rather than an invalid offset.
            if (ui.screenWidth > 0 && ui.screenHeight > 0) {
                // Half angles: a rotation quaternion holds the sine and cosine of half its turn.
                f32 halfTurn = (f32(kDesignWidth) / f32(ui.screenWidth)) * f32(x1 - x0) / -kDragPixelsPerDegree *
                               f32(DEGREES_TO_RADIANS) * 0.5f;
                f32 halfTilt = (f32(kDesignHeight) / f32(ui.screenHeight)) * f32(y1 - y0) / kDragPixelsPerDegree *
                               f32(DEGREES_TO_RADIANS) * 0.5f;
                f32 sinTurn = sinf(halfTurn);
                f32 sinTilt = sinf(halfTilt);
                Quaternion turn = {up.x * sinTurn, up.y * sinTurn, up.z * sinTurn, cosf(halfTurn)};
                Quaternion tilt = {right.x * sinTilt, right.y * sinTilt, right.z * sinTilt, cosf(halfTilt)};
                // Both axes must have length one for these to be pure rotations; right does
                // because forward was normalized.
                turn.rotate(lookOffset);
                tilt.rotate(lookOffset);
            }
        }
    } else {
        rightDragging = 0;
    }

    leftButtonStep();
    shrinkReleasedSpheres(spheres);
    stepPeople();

    // These count steps of play, so they stand still during a pause.
    messageTimer -= kTimerPerStep;
    bonusFlashTimer -= kTimerPerStep;
    countdown -= 1;
}

void Game::noteShownSeconds() {
    shownSeconds = i32(playTime);
}
