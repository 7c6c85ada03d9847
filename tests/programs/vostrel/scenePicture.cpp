// The game's own frame at one fixed moment, drawn through whichever backend the
// program links, so that the two backends' pictures can be compared. Play is
// started as the menu's button starts it and run for half a minute of fixed
// frames (the people spread along their paths), then three spheres are opened
// around people near the eye and the message and the "+1000" flash are put on
// screen. From then on nothing steps, and every frame draws that same state.
// It meets scenePictures.py as pictureHandshake.h says.
//
// Built with TOVRIC_SCENE_LOADS_ITS_BACKEND it links no backend: as Tamblor, it
// loads a backend library from its own folder at start-up. Built with
// TOVRIC_SCENE_CHECKS_RESOURCE_STATES it draws through the resource-state
// checker (tests/backends/d3d12/stateChecker.h), and a violation ends it with an
// exit code of its own after the violations' lines on stderr.
#include <windows.h>

#include "engine/render/renderer.h"
#include "game/game.h"
#include "game/programHooks.h"
#if TOVRIC_SCENE_LOADS_ITS_BACKEND
#include "loader/backendLibrary.h"
#endif
#if TOVRIC_SCENE_CHECKS_RESOURCE_STATES
#include <stdio.h>

#include "stateChecker.h"
#endif
#include "pictureHandshake.h"

namespace {

TOVRIC_PROGRAM_RENDERER(sceneRenderer);

// Half-second frames of play: the people spread along their paths and animate.
const u32 kSceneFrames = 60;
const f32 kSceneFrameSeconds = 0.5f;
const u32 kOpenedSpheres = 3;
const f32 kSceneSphereRadius = 12.0f;
// A person at least this far inside every frustum plane is well in view.
const f32 kInViewMargin = 8.0f;
#if TOVRIC_SCENE_CHECKS_RESOURCE_STATES
const int kStateViolationsExitCode = 3;
#endif

bool sceneSet = false;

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

void renderScene(void* game) {
    static_cast<Game*>(game)->render();
    afterPictureFrame();
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (!readPictureArguments()) return 2;
    ProgramHooks hooks = gameProgramHooks();
    hooks.renderer = &sceneRenderer;
    hooks.update = updateScene;
    hooks.render = renderScene;
#if TOVRIC_SCENE_LOADS_ITS_BACKEND
    hooks.bindBackend = loadBackendLibrary;
    hooks.canRetryBackend = canRetryWithOpenGLLibrary;
    hooks.retryBackend = retryWithOpenGLLibrary;
    hooks.atExit = freeBackendLibrary;
#endif
    const int exitCode = runProgram(instance, &hooks);
#if TOVRIC_SCENE_CHECKS_RESOURCE_STATES
    const std::vector<std::string> violations = takeStateViolations();
    for (const std::string& line : violations) fprintf(stderr, "resource-state violation: %s\n", line.c_str());
    if (!violations.empty() && exitCode == 0) return kStateViolationsExitCode;
#endif
    return exitCode;
}
