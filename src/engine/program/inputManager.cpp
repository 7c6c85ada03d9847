/*
 * Holds the one input record and takes its per-update snapshot. Live mouse fields written by the
 * window procedure are copied, and a few keys are polled from the system.
 */
#include "engine/program/inputManager.h"

InputManager inputManager = {};

namespace {
u8 isDown(int key) { return (GetAsyncKeyState(key) & 0x8000) ? 1 : 0; }
} // namespace

void InputManager::update() {
    wheelUpNow = wheelUp;
    wheelDownNow = wheelDown;
    mouseNow.x = mouseX;
    mouseNow.y = mouseY;
    droppedFilesSeen = droppedFiles;
    // Counting restarts here, so a notch is reported by one update only.
    wheelUp = 0;
    wheelDown = 0;

    // Keys and buttons are taken only while the program's window is the active foreground window.
    if (GetActiveWindow() != GetForegroundWindow()) return;
    // When the return above is taken, keys, axes and button copies keep their previous values.
    keySpace = isDown(VK_SPACE);
    keyLeftControl = isDown(VK_LCONTROL);
    keyF1 = isDown(VK_F1);
    keyF2 = isDown(VK_F2);
    keyF3 = isDown(VK_F3);
    keyF4 = isDown(VK_F4);
    keyEscape = isDown(VK_ESCAPE);
    arrowAxes.x = isDown(VK_LEFT) ? -1.0f : isDown(VK_RIGHT) ? 1.0f : 0.0f;
    arrowAxes.y = isDown(VK_UP) ? 1.0f : isDown(VK_DOWN) ? -1.0f : 0.0f;
    leftButtonNow = leftButton;
    rightButtonNow = rightButton;
    middleButtonNow = middleButton;
}
