#include "game/programHooks.h"

#include "engine/core/programEntry.h"
#include "game/game.h"

static void* newGame() { return createGame(); }
static const char* gameTitle(void* game) { return static_cast<Game*>(game)->title; }
static bool loadGameResources(void* game) { return static_cast<Game*>(game)->loadResources(); }
static void updateGame(void* game, f32 seconds) { static_cast<Game*>(game)->update(seconds); }
static void renderGame(void* game) { static_cast<Game*>(game)->render(); }

void setGameProgramHooks(ProgramHooks* hooks, Renderer* renderer) {
    *hooks = {};
    hooks->createGame = newGame;
    hooks->title = gameTitle;
    hooks->loadResources = loadGameResources;
    hooks->update = updateGame;
    hooks->render = renderGame;
    hooks->renderer = renderer;
}
