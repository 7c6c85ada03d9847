// A stand-in backend library for Tamblor's start-up tests. It exports the names
// its export list gives (the 35 the programs call, or all but one), does
// nothing, fails initRenderer, and writes every event with the process's error
// mode at that moment to "<its own file name>.log" beside itself, so a test
// sees from outside whether it was loaded, called and freed. Built with
// FAKE_BACKEND_SHOWS_ITS_BOX, it fails initRenderer as a backend whose window
// could not be made does: with its own error box.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "engine/math/vectors.h"
#include "engine/render/rendererFunctions.h"
#include "engine/render/windowTexts.h"

namespace {

HMODULE self = nullptr;

void logEvent(const char* event) {
    wchar_t path[MAX_PATH + 8];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    lstrcatW(path, L".log");
    FILE* log = _wfopen(path, L"a");
    if (!log) return;
    fprintf(log, "%s %u\n", event, GetErrorMode());
    fclose(log);
}

// Each function's first step: its event, then, in the variant that shows its
// box, initRenderer's box, which waits for a click as the backends' own does.
void takeCall(const char* name) {
    logEvent(name);
#ifdef FAKE_BACKEND_SHOWS_ITS_BOX
    if (strcmp(name, "initRenderer") == 0)
        MessageBoxA(nullptr, WINDOW_CREATION_FAILED_TEXT, ERROR_CAPTION, MB_ICONERROR);
#endif
}

template <typename Result>
Result nothing() {
    return Result();
}

} // namespace

// The stand-ins take their arguments and leave them.
#pragma GCC diagnostic ignored "-Wunused-parameter"

// initRenderer answers false like every other function: zero of its type.
#define FAKE_BACKEND_FUNCTION(called, returnType, name, parameters, arguments) \
    extern "C" returnType name parameters {                                   \
        takeCall(#name);                                                      \
        return nothing<returnType>();                                         \
    }
TOVRIC_RENDERER_FUNCTIONS(FAKE_BACKEND_FUNCTION)
#undef FAKE_BACKEND_FUNCTION

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        self = instance;
        logEvent("attach");
    } else if (reason == DLL_PROCESS_DETACH) {
        logEvent("detach");
    }
    return TRUE;
}
