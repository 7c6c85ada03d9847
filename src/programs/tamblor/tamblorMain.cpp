// Tamblor: the town game over a render backend that it loads as a library at
// start-up (Direct3D 12 when the system has it, else OpenGL 3.0) and calls by
// the addresses it looked up. The shared program entry does the rest.
#include <windows.h>

#include "game/programHooks.h"
#include "loader/backendLibrary.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ProgramHooks hooks = gameProgramHooks();
    hooks.bindBackend = loadBackendLibrary;
    hooks.canRetryBackend = canRetryWithOpenGLLibrary;
    hooks.retryBackend = retryWithOpenGLLibrary;
    hooks.atExit = freeBackendLibrary;
    return runProgram(instance, &hooks);
}
