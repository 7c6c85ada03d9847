// Quennic: the town game over the OpenGL 3.0 backend, which is linked in. Its
// Renderer embeds the backend's state; the shared program entry does the rest.
#include <windows.h>

#include "engine/core/programEntry.h"
#include "engine/render/renderer.h"
#include "game/game.h"

namespace {
TOVRIC_PROGRAM_RENDERER(quennicRenderer);
}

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
    hooks.renderer = &quennicRenderer;
    return runProgram(instance, &hooks);
}
