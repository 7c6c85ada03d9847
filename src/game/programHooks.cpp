/*
 * Wraps Game's methods in plain functions that take the game as a void pointer, and collects them
 * in a ProgramHooks. The casts require the pointer to be the Game that newGame returned.
 */
#include "game/programHooks.h"

#include "game/game.h"

namespace {

void* newGame(const u16* localeName) { return createGame(localeName); }
const char* gameTitle(void* game) { return static_cast<Game*>(game)->title; }
bool loadGameResources(void* game) { return static_cast<Game*>(game)->loadResources(); }
void updateGame(void* game, f32 seconds, const FrameInput* input) {
    static_cast<Game*>(game)->update(seconds, *input);
}
void renderGame(void* game) { static_cast<Game*>(game)->render(); }

} // namespace

ProgramHooks gameProgramHooks() {
    // Zeroed first, so hooks not assigned below stay null.
    ProgramHooks hooks = {};
    hooks.createGame = newGame;
    hooks.title = gameTitle;
    hooks.loadResources = loadGameResources;
    hooks.update = updateGame;
    hooks.render = renderGame;
    return hooks;
}
