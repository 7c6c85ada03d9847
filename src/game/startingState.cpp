// Where a start leaves the player: the first intro picture, the camera over the
// town's corner looking in, every sphere closed.
#include "engine/math/lookAt.h"
#include "game/game.h"
#include "game/gameTuning.h"

// The 2D cameras map the design size onto the whole view, and z from 7 (nearest)
// to -5 onto the depth range.
static void setOrthographicCamera(Camera* camera) {
    camera->view.setIdentity();
    Matrix4x4& p = camera->projection;
    p.setIdentity();
    p[0] = 2.0f / f32(kDesignWidth);
    p[5] = 2.0f / f32(kDesignHeight);
    p[10] = -1.0f / 6.0f;
    p[12] = -1.0f;
    p[13] = -1.0f;
    p[14] = 1.0f / 6.0f;
    p[15] = 1.0f;
}

void Game::setStartingState() {
    setOrthographicCamera(&uiCamera);
    setOrthographicCamera(&introCamera);
    fov = kStartFieldOfView;
    camera3D.view.setIdentity();
    camera3D.projection.setIdentity();
    setPerspective(camera3D, fov, kAspect, kNearPlane, kFarPlane);
    up = Vector3D(0.0f, 0.0f, 1.0f);
    eye = Vector3D(39.826656f, 20.62184f, 46.000019f);
    lookOffset = Vector3D(0.58625132f, 0.75352138f, -0.2975994f);
    lookOffset.normalize();
    lookAt(camera3D.view, eye, townModel.transform.position, up);
    targetHeight = eye.z;

    for (Sphere& sphere : spheres) {
        sphere.centre = Vector3D(0.0f, 0.0f, 0.0f);
        sphere.radius = 0.0f;
        sphere.growing = 0;
    }
    introPage = 0;
    stepAccumulator = 0.0f;
    state = INTRO_SCREEN;
    escapeHeld = 0;
    leftHeld = 0;
    rightDragging = 0;
}
