// Vostrel: the town game over the Direct3D 12 backend, which is linked in. Its
// Renderer embeds the backend's state; the shared program entry does the rest.
#include <windows.h>

#include "engine/render/renderer.h"
#include "game/programHooks.h"

// Zero-filled before WinMain runs, as the backend expects.
namespace {
TOVRIC_PROGRAM_RENDERER(vostrelRenderer);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ProgramHooks hooks = gameProgramHooks();
    hooks.renderer = &vostrelRenderer;
    return runProgram(instance, &hooks);
}
