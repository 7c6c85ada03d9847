// Tamblor: the town game over a render backend that it loads as a library at
// start-up (Direct3D 12 when the system has it, else OpenGL 3.0) and calls by
// the addresses it looked up. The shared program entry does the rest.
#include <windows.h>

#include "engine/core/programEntry.h"
#include "game/game.h"
#include "loader/backendLibrary.h"

static void* newGame() { return createGame(); }
static const char* gameTitle(void* game) { return static_cast<Game*>(game)->title; }
static bool loadGameResources(void* game) { return static_cast<Game*>(game)->loadResources(); }
static void updateGame(void* game, f32 seconds) { static_cast<Game*>(game)->update(seconds); }
static void renderGame(void* game) { static_cast<Game*>(game)->render(); }

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ProgramHooks hooks = {};
    hooks.createGame = newGame;
    hooks.title = gameTitle;
    hooks.loadResources = loadGameResources;
    hooks.update = updateGame;
    hooks.render = renderGame;
    hooks.bindBackend = loadBackendLibrary;
    hooks.canRetryBackend = canRetryWithOpenGLLibrary;
    hooks.retryBackend = retryWithOpenGLLibrary;
    hooks.atExit = freeBackendLibrary;
    return runProgram(instance, &hooks);
}
