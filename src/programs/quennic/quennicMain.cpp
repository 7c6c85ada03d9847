// Quennic: the town game over the OpenGL 3.0 backend, which is linked in. Its
// Renderer embeds the backend's state; the shared program entry does the rest.
#include <windows.h>

#include "engine/render/renderer.h"
#include "game/programHooks.h"

namespace {
TOVRIC_PROGRAM_RENDERER(quennicRenderer);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ProgramHooks hooks = gameProgramHooks();
    hooks.renderer = &quennicRenderer;
    return runProgram(instance, &hooks);
}
