#pragma once
// The entry shared by every program: works out the program folder, has the
// backend open the window, starts the audio engine, loads the game's resources
// and runs the main loop until the window is closed. A program's WinMain fills
// ProgramHooks with thin wrappers over its Game and calls runProgram.
#include "engine/core/types.h"
#include "engine/program/frameInput.h"

struct Renderer;

struct ProgramHooks {
    // Allocates the game record zero-filled and constructs it; never released.
    void* (*createGame)(const u16* localeName);
    // The game's title, given to initRenderer.
    const char* (*title)(void* game);
    bool (*loadResources)(void* game);
    // One frame's update with the frame time in seconds; the game steps in fixed steps itself.
    void (*update)(void* game, f32 seconds, const FrameInput* input);
    void (*render)(void* game);

    // The program's Renderer (a program that links its backend defines it with
    // the backend's state embedded). Null: the engine's own record.
    Renderer* renderer;

    // Seams for the program that loads its backend library. Each may be null.
    // Right after the program folder is made current, before registerWndProc;
    // false ends start-up with exit code 1 (having noted why in the start-up report).
    bool (*bindBackend)();
    // When initRenderer fails, at most once: whether another backend may be tried.
    // False ends start-up with exit code 1 and nothing released.
    bool (*canRetryBackend)();
    // Then, after the failed backend's cleanupRenderer has run on `renderer`:
    // frees that backend, puts `renderer` back in its zero-filled start state and
    // binds another; true when one is bound, after which the window is opened again
    // as at the first attempt, with the same game. False (having noted why) ends
    // start-up with exit code 1.
    bool (*retryBackend)(Renderer* renderer);
    // At the very end, after the audio engine is shut down.
    void (*atExit)();
};

// Returns the process exit code: 0 after the window was closed, 1 when start-up
// failed. Every failed start shows the player "Could not initialize the
// application" (unless the backend showed its own box because its window could
// not be made) and writes why to the debugger output and stderr.
int runProgram(void* instance, const ProgramHooks* hooks);

