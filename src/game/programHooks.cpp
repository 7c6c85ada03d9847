#include "game/programHooks.h"

#include "game/game.h"

namespace {

void* newGame() { return createGame(); }
const char* gameTitle(void* game) { return static_cast<Game*>(game)->title; }
bool loadGameResources(void* game) { return static_cast<Game*>(game)->loadResources(); }
void updateGame(void* game, f32 seconds) { static_cast<Game*>(game)->update(seconds); }
void renderGame(void* game) { static_cast<Game*>(game)->render(); }

} // namespace

ProgramHooks gameProgramHooks() {
    ProgramHooks hooks = {};
    hooks.createGame = newGame;
    hooks.title = gameTitle;
    hooks.loadResources = loadGameResources;
    hooks.update = updateGame;
    hooks.render = renderGame;
    return hooks;
}
