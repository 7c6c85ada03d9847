// The game's own frame at one fixed moment, drawn through whichever backend the
// program links, so that the two backends' pictures can be compared. Play is
// started as the menu's button starts it and run for half a minute of fixed
// frames (the people spread along their paths), then three spheres are opened
// around people near the eye and the message and the "+1000" flash are put on
// screen. From then on nothing steps, and every frame draws that same state.
//
//   scene.exe <output folder> <name>
//
// After enough frames for every backend to draw whole ones, the program writes
// the client area's place on the screen ("x y width height") to
// "<output folder>/<name>.ready", and closes its window once
// "<output folder>/<name>.done" appears.
#include <windows.h>
#include <shellapi.h>

#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include "engine/render/renderer.h"
#include "game/game.h"
#include "game/programHooks.h"

namespace {

TOVRIC_PROGRAM_RENDERER(sceneRenderer);

// Half-second frames of play: the people spread along their paths and animate.
const u32 kSceneFrames = 60;
const f32 kSceneFrameSeconds = 0.5f;
const u32 kOpenedSpheres = 3;
const f32 kSceneSphereRadius = 12.0f;
// A person at least this far inside every frustum plane is well in view.
const f32 kInViewMargin = 8.0f;
const u32 kFramesBeforeReady = 40;

char readyPath[1024];
char donePath[1024];
bool sceneSet = false;
u32 framesDrawn = 0;

bool wellInView(const Camera& camera, const Vector3D& p) {
    for (const Vector4D& plane : camera.frustumPlanes) {
        if (plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w < kInViewMargin) return false;
    }
    return true;
}

void setUpScene(Game* game) {
    game->state = MENU_SCREEN;
    if (!game->loadTownMap()) return;
    game->state = PLAY_SCREEN;
    for (u32 i = 0; i < kSceneFrames; ++i) game->advanceFrame(kSceneFrameSeconds);

    // Each sphere goes around the person nearest the eye that is well in view and
    // away from the spheres already open.
    computeFrustumPlanes(game->camera3D);
    const Path* firstPath = game->paths.count ? &game->paths[0] : nullptr;
    for (u32 opened = 0; opened < kOpenedSpheres; ++opened) {
        f32 nearest = 1e30f;
        for (u32 i = 0; i < game->people.count; ++i) {
            const Vector3D p = personPosition(game->people[i], firstPath);
            bool apart = true;
            for (u32 k = 0; k < opened; ++k) {
                const Vector3D offset = p - game->spheres[k].centre;
                apart = apart && dot(offset, offset) > 9.0f * kSceneSphereRadius * kSceneSphereRadius;
            }
            const Vector3D toEye = p - game->eye;
            if (!apart || !wellInView(game->camera3D, p) || dot(toEye, toEye) >= nearest) continue;
            nearest = dot(toEye, toEye);
            Sphere& sphere = game->spheres[opened];
            sphere.centre = p;
            sphere.radius = kSceneSphereRadius;
            sphere.maxRadius = kSceneSphereRadius;
            sphere.growing = 0;
        }
    }
    game->messageTimer = 1.0f;
    game->bonusFlashTimer = 1.0f;
}

void updateScene(void* game, f32, const FrameInput*) {
    if (!sceneSet) setUpScene(static_cast<Game*>(game));
    sceneSet = true;
}

void reportClientArea(HWND window) {
    RECT client;
    POINT origin = {0, 0};
    GetClientRect(window, &client);
    ClientToScreen(window, &origin);
    char temporary[1040];
    snprintf(temporary, sizeof temporary, "%s.part", readyPath);
    if (FILE* file = fopen(temporary, "w")) {
        fprintf(file, "%ld %ld %ld %ld\n", origin.x, origin.y, client.right - client.left, client.bottom - client.top);
        fclose(file);
        MoveFileExA(temporary, readyPath, MOVEFILE_REPLACE_EXISTING);
    }
}

// The game's window, made by this thread: another game may have its own open on
// the same display.
BOOL CALLBACK findGameWindow(HWND window, LPARAM found) {
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (wcscmp(className, L"TovricWindowClass") != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void renderScene(void* game) {
    static_cast<Game*>(game)->render();
    ++framesDrawn;
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findGameWindow, reinterpret_cast<LPARAM>(&window));
    if (!window) return;
    if (framesDrawn == kFramesBeforeReady) reportClientArea(window);
    if (framesDrawn > kFramesBeforeReady && GetFileAttributesA(donePath) != INVALID_FILE_ATTRIBUTES) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

bool readArguments() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    bool ok = arguments && count == 3;
    if (ok) {
        char folder[900], name[100];
        ok = WideCharToMultiByte(CP_UTF8, 0, arguments[1], -1, folder, sizeof folder, nullptr, nullptr) > 0 &&
             WideCharToMultiByte(CP_UTF8, 0, arguments[2], -1, name, sizeof name, nullptr, nullptr) > 0;
        snprintf(readyPath, sizeof readyPath, "%s/%s.ready", folder, name);
        snprintf(donePath, sizeof donePath, "%s/%s.done", folder, name);
    }
    LocalFree(arguments);
    return ok;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (!readArguments()) return 2;
    ProgramHooks hooks = gameProgramHooks();
    hooks.renderer = &sceneRenderer;
    hooks.update = updateScene;
    hooks.render = renderScene;
    return runProgram(instance, &hooks);
}
