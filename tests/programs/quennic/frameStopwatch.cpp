// The game with a stopwatch on its frames: the same program entry, game and
// backend (OpenGL for QuennicBenchmark, Direct3D 12 for VostrelBenchmark), with
// the update and render hooks timed and the draw calls counted (the link wraps
// drawIndexedInRenderer). Whoever plays it (playThrough.py benchmark) closes the
// window; the report then goes to "benchmark.txt" in the program folder:
//   - the CPU-side time of Game::update + Game::render per frame of play, median
//     and 99th percentile, in milliseconds;
//   - the whole frame, from one render to the next (the backend's submission and
//     presentation included), median and 99th percentile;
//   - of that, the median time of Game::update and of the draw calls themselves;
//   - draw calls per frame of play, median and largest;
//   - the time from process creation to the end of the first frame's drawing;
//   - the peak working set and the peak private bytes.
#include <windows.h>
#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>

#include "engine/program/programEntry.h"
#include "engine/render/renderer.h"
#include "game/game.h"
#include "stopwatch.h"
#include "game/programHooks.h"

extern "C" void __real_drawIndexedInRenderer(Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexBuffer);

namespace {

TOVRIC_PROGRAM_RENDERER(benchmarkRenderer);

const u32 kFrameCapacity = 200000;  // an hour at 60 frames a second
f64* frameMilliseconds = nullptr;
u32* frameDraws = nullptr;
u32 frameCount = 0;

f64 updateMilliseconds = 0.0;
u32 drawsThisFrame = 0;
f64 drawMillisecondsThisFrame = 0.0;
f64* frameDrawMilliseconds = nullptr;
f64* frameUpdateMilliseconds = nullptr;
f64* frameIntervalMilliseconds = nullptr;
u32 intervalCount = 0;
LARGE_INTEGER previousRenderStart;
bool previousRenderWasPlay = false;
bool firstFrameDrawn = false;
f64 startupMilliseconds = 0.0;

void* newGame(const u16* localeName) {
    frameMilliseconds = static_cast<f64*>(calloc(kFrameCapacity, sizeof(f64)));
    frameDraws = static_cast<u32*>(calloc(kFrameCapacity, sizeof(u32)));
    frameDrawMilliseconds = static_cast<f64*>(calloc(kFrameCapacity, sizeof(f64)));
    frameUpdateMilliseconds = static_cast<f64*>(calloc(kFrameCapacity, sizeof(f64)));
    frameIntervalMilliseconds = static_cast<f64*>(calloc(kFrameCapacity, sizeof(f64)));
    return createGame(localeName);
}

void updateGame(void* game, f32 seconds, const FrameInput* input) {
    const LARGE_INTEGER start = stopwatchNow();
    static_cast<Game*>(game)->update(seconds, *input);
    updateMilliseconds = stopwatchMillisecondsSince(start);
}

void renderGame(void* game) {
    Game* g = static_cast<Game*>(game);
    drawsThisFrame = 0;
    drawMillisecondsThisFrame = 0.0;
    const LARGE_INTEGER start = stopwatchNow();
    const bool playing = g->state == PLAY_SCREEN;
    if (playing && previousRenderWasPlay && frameIntervalMilliseconds && intervalCount < kFrameCapacity) {
        frameIntervalMilliseconds[intervalCount++] =
            stopwatchMillisecondsBetween(previousRenderStart, start);
    }
    previousRenderStart = start;
    previousRenderWasPlay = playing;
    g->render();
    const f64 renderMilliseconds = stopwatchMillisecondsSince(start);
    if (!firstFrameDrawn) {
        firstFrameDrawn = true;
        startupMilliseconds = millisecondsSinceProcessStart();
    }
    if (g->state == PLAY_SCREEN && frameMilliseconds && frameDraws && frameDrawMilliseconds &&
        frameUpdateMilliseconds && frameCount < kFrameCapacity) {
        frameMilliseconds[frameCount] = updateMilliseconds + renderMilliseconds;
        frameDraws[frameCount] = drawsThisFrame;
        frameDrawMilliseconds[frameCount] = drawMillisecondsThisFrame;
        frameUpdateMilliseconds[frameCount] = updateMilliseconds;
        ++frameCount;
    }
}

int compareF64(const void* a, const void* b) {
    const f64 x = *static_cast<const f64*>(a), y = *static_cast<const f64*>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

int compareU32(const void* a, const void* b) {
    const u32 x = *static_cast<const u32*>(a), y = *static_cast<const u32*>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// The value below which the given fraction of the sorted values lies (nearest rank).
template <typename T>
T percentile(const T* sorted, u32 count, f64 fraction) {
    if (count == 0) return T(0);
    u32 rank = u32(fraction * count + 0.999999);
    if (rank < 1) rank = 1;
    if (rank > count) rank = count;
    return sorted[rank - 1];
}

void writeReport() {
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
    FILE* file = fopen("benchmark.txt", "w");
    if (!file) return;
    if (frameMilliseconds && frameDraws && frameDrawMilliseconds && frameUpdateMilliseconds) {
        qsort(frameMilliseconds, frameCount, sizeof(f64), compareF64);
        qsort(frameDraws, frameCount, sizeof(u32), compareU32);
        qsort(frameDrawMilliseconds, frameCount, sizeof(f64), compareF64);
        qsort(frameUpdateMilliseconds, frameCount, sizeof(f64), compareF64);
    }
    if (frameIntervalMilliseconds) {
        qsort(frameIntervalMilliseconds, intervalCount, sizeof(f64), compareF64);
    }
    fprintf(file, "frames of play: %u\n", frameCount);
    fprintf(file, "update + render per frame, median: %.3f ms\n", percentile(frameMilliseconds, frameCount, 0.5));
    fprintf(file, "update + render per frame, 99th percentile: %.3f ms\n",
            percentile(frameMilliseconds, frameCount, 0.99));
    fprintf(file, "  of which Game::update, median: %.3f ms\n", percentile(frameUpdateMilliseconds, frameCount, 0.5));
    fprintf(file, "  of which inside the draw calls, median: %.3f ms\n",
            percentile(frameDrawMilliseconds, frameCount, 0.5));
    fprintf(file, "whole frame, render to render, median: %.3f ms\n",
            percentile(frameIntervalMilliseconds, intervalCount, 0.5));
    fprintf(file, "whole frame, render to render, 99th percentile: %.3f ms\n",
            percentile(frameIntervalMilliseconds, intervalCount, 0.99));
    fprintf(file, "draw calls per frame, median: %u\n", percentile(frameDraws, frameCount, 0.5));
    fprintf(file, "draw calls per frame, largest: %u\n", frameCount ? frameDraws[frameCount - 1] : 0u);
    fprintf(file, "start-up to the first drawn frame: %.0f ms\n", startupMilliseconds);
    fprintf(file, "peak working set: %.1f MiB\n", f64(memory.PeakWorkingSetSize) / (1024.0 * 1024.0));
    fprintf(file, "peak private bytes: %.1f MiB\n", f64(memory.PeakPagefileUsage) / (1024.0 * 1024.0));
    fclose(file);
}

}  // namespace

extern "C" void __wrap_drawIndexedInRenderer(Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexBuffer) {
    ++drawsThisFrame;
    const LARGE_INTEGER start = stopwatchNow();
    __real_drawIndexedInRenderer(r, shader, indexBuffer, vertexBuffer);
    drawMillisecondsThisFrame += stopwatchMillisecondsSince(start);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ProgramHooks hooks = gameProgramHooks();
    hooks.createGame = newGame;
    hooks.update = updateGame;
    hooks.render = renderGame;
    hooks.renderer = &benchmarkRenderer;
    hooks.atExit = writeReport;
    return runProgram(instance, &hooks);
}
