// A program built like the real ones but over the recording backend and the
// test game, for tests that act on its windows from outside (xdotool):
//   entryProbe failResources   the resources fail: the message box, exit code 1
//   entryProbe run             runs until its window is closed: exit code 0
#include <windows.h>

#include <string.h>

#include "engine/program/programEntry.h"
#include "recordingRenderer.h"
#include "testGame.h"

int main(int argc, char** argv) {
    static Renderer renderer;
    recordingControl.createWindow = true;
    testGame.closeAfterFrames = 0;
    testGame.resourcesLoad = !(argc > 1 && strcmp(argv[1], "failResources") == 0);
    // A frame every few milliseconds, as presentation would pace it.
    testGame.sleepMilliseconds = 5;
    ProgramHooks hooks = testGameHooks(&renderer);
    return runProgram(GetModuleHandleW(nullptr), &hooks);
}
