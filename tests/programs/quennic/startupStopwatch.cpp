// The game with a stopwatch on its start: the same program entry, game and
// backend (OpenGL for QuennicStartup, Direct3D 12 for VostrelStartup), with the
// steps of the start timed through wrapped links (the link wraps the functions
// below). Once the first frame after loading is on the
// screen, "startup.txt" in the program folder lists, in milliseconds:
//   - when the window and its context were ready, and how long they took;
//   - each shader's compile and link;
//   - the files read and decoded, by folder and kind, with their counts;
//   - the font atlas, the game's construction, the resource loading as a whole;
//   - the first frame, and when it was shown, from the creation of the process.
// The program then runs on until whoever started it closes its window.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "engine/mesh/meshData.h"
#include "engine/program/programEntry.h"
#include "engine/render/renderer.h"
#include "game/game.h"
#include "stopwatch.h"
#include "game/programHooks.h"

extern "C" {
bool __real_initRenderer(Renderer* r, RendererSettings settings, const char* title);
bool __real_loadShaderFromSourceInRenderer(Renderer* r, Shader* shader, const char* source);
void __real_swapBuffersOnRenderer(Renderer* r);
void __real_endFrameInRenderer(Renderer* r);
bool __real__Z19loadTextureFromFileP7TexturePKc(Texture* texture, const char* path);
bool __real__ZN8MeshData4loadEPKc(MeshData* mesh, const char* path);
u8* __real__Z7loadPNGPKcPtS1_S1_(const char* path, u16* width, u16* height, u16* channels);
u32 __real_uploadTextureInRenderer(Renderer* r, const void* data, u64 dataSize, u16 width, u16 height,
                                   TextureKind kind, WrapMode wrap, u16 mipsInData, u16 mipsWanted, u16 channels,
                                   PixelFormat format, u32 handle);
void __real__ZN4Font10buildAtlasEP11FT_FaceRec_(Font* font, FT_Face face);
}

namespace {

TOVRIC_PROGRAM_RENDERER(startupRenderer);

// One line of the report: a step, or a group of like steps added up.
struct Step {
    char name[160];
    f64 milliseconds;
    u32 count;
};

const u32 kStepCapacity = 256;
Step steps[kStepCapacity];
u32 stepCount = 0;
bool reported = false;

void addStep(const char* name, f64 milliseconds) {
    if (reported) return;
    for (u32 i = 0; i < stepCount; ++i) {
        if (strcmp(steps[i].name, name) == 0) {
            steps[i].milliseconds += milliseconds;
            ++steps[i].count;
            return;
        }
    }
    if (stepCount == kStepCapacity) return;
    snprintf(steps[stepCount].name, sizeof(steps[stepCount].name), "%s", name);
    steps[stepCount].milliseconds = milliseconds;
    steps[stepCount].count = 1;
    ++stepCount;
}

// "read and decode data/Lissmere/pieces/*.dmesh": files grouped by folder and kind.
void addFileStep(const char* what, const char* path, f64 milliseconds) {
    const char* slash = strrchr(path, '/');
    const char* dot = strrchr(path, '.');
    char name[160];
    snprintf(name, sizeof(name), "%s %.*s*%s", what, slash ? int(slash - path + 1) : 0, path, dot ? dot : "");
    addStep(name, milliseconds);
}

f64 windowReadyAt = 0.0;
u32 shaderNumber = 0;
u32 swapCount = 0;
LARGE_INTEGER loopStart;

void writeReport(f64 firstPictureAt) {
    FILE* file = fopen("startup.txt", "w");
    if (!file) return;
    fprintf(file, "window and context ready at: %.1f ms after process creation\n", windowReadyAt);
    for (u32 i = 0; i < stepCount; ++i) {
        fprintf(file, "%s: %.1f ms", steps[i].name, steps[i].milliseconds);
        if (steps[i].count > 1) fprintf(file, " (%u)", steps[i].count);
        fprintf(file, "\n");
    }
    fprintf(file, "first picture shown at: %.1f ms after process creation\n", firstPictureAt);
    fclose(file);
    reported = true;
}

void* newGame(const u16* localeName) {
    const LARGE_INTEGER start = stopwatchNow();
    void* game = createGame(localeName);
    addStep("game construction (language file, font)", stopwatchMillisecondsSince(start));
    return game;
}

bool loadGameResources(void* game) {
    const LARGE_INTEGER start = stopwatchNow();
    const bool loaded = static_cast<Game*>(game)->loadResources();
    addStep("resource loading as a whole", stopwatchMillisecondsSince(start));
    loopStart = stopwatchNow();
    return loaded;
}

}  // namespace

extern "C" bool __wrap_initRenderer(Renderer* r, RendererSettings settings, const char* title) {
    const LARGE_INTEGER start = stopwatchNow();
    const bool ready = __real_initRenderer(r, settings, title);
    addStep("window and context", stopwatchMillisecondsSince(start));
    windowReadyAt = millisecondsSinceProcessStart();
    return ready;
}

extern "C" bool __wrap_loadShaderFromSourceInRenderer(Renderer* r, Shader* shader, const char* source) {
    const LARGE_INTEGER start = stopwatchNow();
    const bool loaded = __real_loadShaderFromSourceInRenderer(r, shader, source);
    char name[64];
    snprintf(name, sizeof(name), "shader %u compile and link", ++shaderNumber);
    addStep(name, stopwatchMillisecondsSince(start));
    return loaded;
}

extern "C" bool __wrap__Z19loadTextureFromFileP7TexturePKc(Texture* texture, const char* path) {
    const LARGE_INTEGER start = stopwatchNow();
    const bool loaded = __real__Z19loadTextureFromFileP7TexturePKc(texture, path);
    addFileStep("read, decode and upload", path, stopwatchMillisecondsSince(start));
    return loaded;
}

// Inside the texture steps above: the PNG decoding and the uploads on their own.
extern "C" u8* __wrap__Z7loadPNGPKcPtS1_S1_(const char* path, u16* width, u16* height, u16* channels) {
    const LARGE_INTEGER start = stopwatchNow();
    u8* pixels = __real__Z7loadPNGPKcPtS1_S1_(path, width, height, channels);
    addStep("within the texture steps: reading and decoding the PNG files", stopwatchMillisecondsSince(start));
    return pixels;
}
extern "C" u32 __wrap_uploadTextureInRenderer(Renderer* r, const void* data, u64 dataSize, u16 width, u16 height,
                                              TextureKind kind, WrapMode wrap, u16 mipsInData, u16 mipsWanted,
                                              u16 channels, PixelFormat format, u32 handle) {
    const LARGE_INTEGER start = stopwatchNow();
    const u32 id = __real_uploadTextureInRenderer(r, data, dataSize, width, height, kind, wrap, mipsInData,
                                                  mipsWanted, channels, format, handle);
    addStep("within the texture steps: uploads (with their mip levels)", stopwatchMillisecondsSince(start));
    return id;
}
extern "C" bool __wrap__ZN8MeshData4loadEPKc(MeshData* mesh, const char* path) {
    const LARGE_INTEGER start = stopwatchNow();
    const bool loaded = __real__ZN8MeshData4loadEPKc(mesh, path);
    addFileStep("read and decode", path, stopwatchMillisecondsSince(start));
    return loaded;
}

extern "C" void __wrap__ZN4Font10buildAtlasEP11FT_FaceRec_(Font* font, FT_Face face) {
    const LARGE_INTEGER start = stopwatchNow();
    __real__ZN4Font10buildAtlasEP11FT_FaceRec_(font, face);
    addStep("font atlas", stopwatchMillisecondsSince(start));
}

// The first end of a frame after loading submits what loading recorded (on
// Direct3D 12 the uploads and mip levels themselves).
extern "C" void __wrap_endFrameInRenderer(Renderer* r) {
    const LARGE_INTEGER start = stopwatchNow();
    __real_endFrameInRenderer(r);
    static bool loadingSubmitted = false;
    if (loopStart.QuadPart != 0 && !loadingSubmitted) {
        loadingSubmitted = true;
        addStep("within the first frame: submitting what loading recorded", stopwatchMillisecondsSince(start));
    }
}
// The first swap shows the black window of loading; the second, the first frame.
extern "C" void __wrap_swapBuffersOnRenderer(Renderer* r) {
    __real_swapBuffersOnRenderer(r);
    if (++swapCount == 2 && !reported) {
        addStep("first frame (update, render, swap)", stopwatchMillisecondsSince(loopStart));
        writeReport(millisecondsSinceProcessStart());
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ProgramHooks hooks = gameProgramHooks();
    hooks.createGame = newGame;
    hooks.loadResources = loadGameResources;
    hooks.renderer = &startupRenderer;
    return runProgram(instance, &hooks);
}
