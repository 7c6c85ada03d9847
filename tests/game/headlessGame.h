#pragma once
// A whole game run without a window: a data folder written by the test (small
// files of its own, the font, quad and character copied from the built data), the
// recording render backend, and the Game record constructed and loaded as the
// program does. Games are kept for the life of the test process, as the program
// keeps its one record.
#include <string>

#include "engine/render/renderer.h"
#include "game/game.h"

// Three path nodes P, Q, R along x; Q leads to activity A, which leads back to R;
// activity B leads back to P. Map units: five to a world unit.
extern const char kSmallTownMap[];

struct GameDataOptions {
    std::string map = kSmallTownMap;
    // World size of the square ground (z = 0) that serves as town mesh and pieces.
    float groundSize = 400.0f;
    // The game's own language files from the built data, in place of the small fixtures.
    bool gameTexts = false;
    // The engine's default font, "data/Corvath/PatuaOne-Regular.ttf", beside the game's.
    bool defaultFont = false;
};

// Writes a complete data folder below the test output folder and returns the
// folder that holds "data/" (ending in '/').
std::string writeGameData(const std::string& name, const GameDataOptions& options = GameDataOptions());

// Points the file helpers at `folder`, starts the recording backend on a fresh
// Renderer (programRenderer) and constructs a game record.
Game* constructGame(const std::string& folder);

// constructGame, then loadResources (which must succeed) and the first resize.
Game* startGame(const std::string& folder, u32 width = 1280, u32 height = 720);

// Runs play steps with the given input until `steps` have run.
void runPlaySteps(Game* game, u32 steps);

// The ground point (z = 0) that the ray from the eye along `direction` meets.
Vector3D groundPoint(const Game* game, const Vector3D& direction);
