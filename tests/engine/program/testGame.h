#pragma once
// A small game for driving program entry: it logs its calls into the recording
// backend's log, registers a resize callback while loading, and closes the
// window after a set number of frames.
#include <string>

#include "engine/program/programEntry.h"

struct TestGame {
    bool resourcesLoad = true;
    int closeAfterFrames = 2; // posts WM_CLOSE during this frame's update; 0: never
    int sleepMilliseconds = 0; // in every update
    int updates = 0;
    f32 seconds[8] = {};
    u32 resizeWidth = 0, resizeHeight = 0;
    std::string localeName; // as program entry handed it over, in its low bytes
    int inputs = 0; // updates that came with an input copy
};

extern TestGame testGame;

// Hooks over testGame, with the given Renderer.
ProgramHooks testGameHooks(Renderer* renderer);
