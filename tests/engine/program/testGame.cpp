/*
 * Supplies program entry with hooks that all work on one global TestGame. createGame returns its
 * address, which comes back as the first argument of the later hooks, while each hook except title
 * logs its call for the tests to compare in order. The update counter decides when the window is
 * asked to close.
 */
#include "testGame.h"

#include <windows.h>

#include <string>

#include "engine/core/startupReport.h"
#include "engine/render/programRenderer.h"
#include "recordingRenderer.h"

TestGame testGame;

namespace {

void* createGame(const u16* localeName) {
    recordCall("Game::Game");
    // Keeps the low byte of each unit, enough for ASCII locale names; a null name adds nothing.
    for (u32 i = 0; localeName && localeName[i]; ++i) testGame.localeName += char(localeName[i]);
    return &testGame;
}

const char* title(void*) { return "Test game"; }

void onResize(void* game, u32 width, u32 height) {
    recordCall("Game::onResize", "%u %u", width, height);
    static_cast<TestGame*>(game)->resizeWidth = width;
    static_cast<TestGame*>(game)->resizeHeight = height;
}

bool loadResources(void* game) {
    recordCall("Game::loadResources");
    // Registered before the result is known, so a failed load also leaves this call in the log.
    registerForOnResizeInRenderer(programRenderer, onResize, game);
    const bool loaded = static_cast<TestGame*>(game)->resourcesLoad;
    if (!loaded) noteUnusableFile("data/Test/missing.bin", FILE_MISSING);
    return loaded;
}

void update(void* data, f32 seconds, const FrameInput* input) {
    TestGame* game = static_cast<TestGame*>(data);
    recordCall("Game::update");
    if (input) ++game->inputs;
    // Only the first 8 frame times have a slot; later updates are still counted.
    if (game->updates < 8) game->seconds[game->updates] = seconds;
    ++game->updates;
    if (game->sleepMilliseconds) Sleep(DWORD(game->sleepMilliseconds));
    // The counter has already been raised, so 2 matches during the second update and 0 matches
    // none. Posting leaves the close queued until messages are next drained.
    if (game->updates == game->closeAfterFrames)
        PostMessageW(rendererInternal(programRenderer)->window.m_hwnd, WM_CLOSE, 0, 0);
}

void render(void*) {
    recordCall("Game::render");
    clearFrameBuffer(programRenderer);
}

} // namespace

ProgramHooks testGameHooks(Renderer* renderer) {
    ProgramHooks hooks = {};
    hooks.createGame = createGame;
    hooks.title = title;
    hooks.loadResources = loadResources;
    hooks.update = update;
    hooks.render = render;
    hooks.renderer = renderer;
    return hooks;
}
