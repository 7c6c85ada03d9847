// The program over the OpenGL backend with one entry point hidden from it:
//   opengl3_start_failure [name]
// returns what program entry returns: 1 when the backend cannot start, 0 after
// one frame when nothing is hidden. Each message box shown meanwhile is closed
// and written to stdout as "box: <caption>: <text>".
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "backends/opengl3/glApi.h"
#include "engine/program/programEntry.h"
#include "engine/render/renderer.h"
#include "messageBoxWatcher.h"

namespace {

TOVRIC_PROGRAM_RENDERER(renderer);
const char* hiddenName = "";
int game = 0;

PROC WINAPI withoutHiddenName(LPCSTR name) { return strcmp(name, hiddenName) == 0 ? nullptr : wglGetProcAddress(name); }

void* createGame(const u16*) { return &game; }
const char* title(void*) { return "Start"; }
bool loadResources(void*) { return true; }
void update(void*, f32, const FrameInput*) { PostMessageW(rendererInternal(&renderer)->window.m_hwnd, WM_CLOSE, 0, 0); }
void render(void*) {}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) hiddenName = argv[1];
    glEntryPointSource = withoutHiddenName;
    ProgramHooks hooks = {};
    hooks.createGame = createGame;
    hooks.title = title;
    hooks.loadResources = loadResources;
    hooks.update = update;
    hooks.render = render;
    hooks.renderer = &renderer;
    watchForMessageBoxes();
    const int code = runProgram(GetModuleHandleW(nullptr), &hooks);
    for (const ClosedMessageBox& box : takeClosedMessageBoxList()) printf("box: %s: %s\n", box.caption.c_str(), box.text.c_str());
    return code;
}
