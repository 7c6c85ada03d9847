#include "engine/program/programEntry.h"

#include <windows.h>
#include <shellapi.h>
#include <stdlib.h>

#include <new>

#include "engine/core/files.h"
#include "engine/core/startFailure.h"
#include "engine/core/startupReport.h"
#include "engine/program/audioEngine.h"
#include "engine/program/errorBoxWatch.h"
#include "engine/program/frameInputCopy.h"
#include "engine/program/programState.h"
#include "engine/program/userLocale.h"
#include "engine/program/windowProcedure.h"
#include "engine/render/programRenderer.h"

namespace {

// The record used when the program brings none (its backend is a library).
Renderer engineRenderer;

// The command line as UTF-8; nothing reads it, the programs take no options.
char** argumentTexts = nullptr;
int argumentCount = 0;

void convertCommandLine() {
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &argumentCount);
    if (!wide) {
        argumentCount = 0;
        return;
    }
    argumentTexts = new (std::nothrow) char*[argumentCount > 0 ? argumentCount : 1];
    for (int i = 0; argumentTexts && i < argumentCount; ++i) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        argumentTexts[i] = bytes > 0 ? new (std::nothrow) char[bytes] : nullptr;
        if (argumentTexts[i]) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argumentTexts[i], bytes, nullptr, nullptr);
    }
    LocalFree(wide);
}

// No backend could start. A backend whose window could not be made has shown
// its own box; the player gets no second one, but why the start failed (a
// library the retry could not take among it) still goes out.
int backendsFailed() {
    const bool backendShowedItsBox = stopWatchingForErrorBoxes();
    writeStartupReport();
    if (!backendShowedItsBox) showStartFailedBox();
    return 1;
}

} // namespace

int runProgram(void* instance, const ProgramHooks* hooks) {
    Renderer* r = hooks->renderer ? hooks->renderer : &engineRenderer;
    programRenderer = r;

    convertCommandLine();
    // Every relative data path resolves against the program folder from here on.
    if (!initBasePath(instance)) {
        noteStartupProblem("The program's folder could not be made the current folder");
        showStartFailed();
        return 1;
    }
    if (hooks->bindBackend && !hooks->bindBackend()) {
        showStartFailed();
        return 1;
    }

    // The window opens on this one path; a program that loads its backend may
    // come round once more with another backend and the same game.
    void* game = nullptr;
    startWatchingForErrorBoxes();
    for (bool retried = false;; retried = true) {
        registerWndProc(wndProc);
        rendererSettings = defaultRendererSettings();
        running = false;
        if (!game) {
            u16 locale[LOCALE_NAME_LENGTH + 1] = {};
            readUserLocaleName(locale, LOCALE_NAME_LENGTH);
            game = hooks->createGame(locale);
        }
        if (!game) {
            stopWatchingForErrorBoxes();
            return 1;
        }
        if (initRenderer(r, rendererSettings, hooks->title(game))) break;

        if (retried || !hooks->canRetryBackend || !hooks->canRetryBackend()) return backendsFailed();
        cleanupRenderer(r);
        if (!hooks->retryBackend(r)) return backendsFailed();
    }
    stopWatchingForErrorBoxes();

    // A black window while loading.
    const f32 black[4] = {0, 0, 0, 1};
    clearColorBufferOnRenderer(r, black);
    endFrameInRenderer(r);
    swapBuffersOnRenderer(r);
    beginFrameInRenderer(r);

    // The game plays no sound: an audio engine that fails to start is no error.
    void* audioBlock = calloc(1, sizeof(SoLoud::Soloud));
    SoLoud::Soloud* audio = audioBlock ? new (audioBlock) SoLoud::Soloud() : nullptr;
    if (audio) audio->init(SoLoud::Soloud::CLIP_ROUNDOFF, SoLoud::Soloud::WINMM, 44100, 4096);

    if (!hooks->loadResources(game)) {
        showStartFailed();
        cleanupRenderer(r);
        return 1;
    }

    // Submits what loading recorded; the size is sent again so that the first
    // frame of the loop runs the resize callbacks that loading registered.
    endFrameInRenderer(r);
    resizeBackBuffersOnRenderer(r, r->width, r->height);

    LARGE_INTEGER last, now, frequency;
    QueryPerformanceCounter(&last);
    QueryPerformanceFrequency(&frequency);

    while (running) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        QueryPerformanceCounter(&now);
        // Whole microseconds, then seconds in single precision.
        const i64 microseconds = (now.QuadPart - last.QuadPart) * 1000000 / frequency.QuadPart;
        const f32 seconds = f32(microseconds) / 1000000.0f;

        const FrameInput input = takeFrameInput();
        hooks->update(game, seconds, &input);
        beginFrameInRenderer(r);
        hooks->render(game);
        endFrameInRenderer(r);
        swapBuffersOnRenderer(r);
        last = now;
    }

    cleanupRenderer(r);
    if (audio) {
        audio->deinit();
        audio->~Soloud();
        free(audioBlock);
    }
    if (hooks->atExit) hooks->atExit();
    return 0;
}
