/*
 * Refreshes the input manager and copies what a frame needs into a plain record; update must come
 * first, since it takes the copies and restarts the wheel counts.
 */
#include "engine/program/frameInputCopy.h"

#include "engine/program/inputManager.h"

FrameInput takeFrameInput() {
    inputManager.update();
    FrameInput input;
    input.leftButtonNow = inputManager.leftButtonNow;
    input.rightButtonNow = inputManager.rightButtonNow;
    input.mouseNow[0] = inputManager.mouseNow.x;
    input.mouseNow[1] = inputManager.mouseNow.y;
    input.wheelUpNow = inputManager.wheelUpNow;
    input.wheelDownNow = inputManager.wheelDownNow;
    input.keyEscape = inputManager.keyEscape;
    input.arrowAxes = inputManager.arrowAxes;
    return input;
}
