// The left button in play: a press on a person inside an open sphere catches or
// tests them, a press on the town outside every open sphere opens one there,
// holding the button grows it and releasing it lets it shrink.
#include "engine/mesh/rayMesh.h"
#include "game/game.h"
#include "game/gameTuning.h"

void Game::testPeopleOnLine(const Vector3D& direction) {
    const Path* firstPath = paths.count ? &paths[0] : nullptr;
    for (u32 i = 0; i < people.count; ++i) {
        Person& person = people[i];
        // Only people at an activity or walking back from it can be clicked.
        if (!person.activity || !(person.progress >= 0.0f)) {
            continue;
        }
        Vector3D position = personPosition(person, firstPath);
        if (!insideOpenSphere(spheres, position)) {
            continue;
        }
        if (!lineMeetsSphere(eye, direction, position, kPersonClickRadius)) {
            continue;
        }
        if (person.marked()) {
            catchPerson(&person);
            countdown += kCatchBonus;
            bonusFlashTimer = kBonusFlashSeconds;
            return;
        }
        messageTimer = kMessageSeconds;
    }
}

void Game::leftButtonStep() {
    bool down = input.leftButtonNow != 0;
    if (down && !leftHeld) {
        Vector3D direction;
        mouseRay(&direction);
        for (u32 slot = 0; slot < kSphereCount; ++slot) {
            const Sphere& sphere = spheres[slot];
            if (sphere.open() && lineMeetsSphere(eye, direction, sphere.centre, sphere.radius)) {
                testPeopleOnLine(direction);
                break;
            }
        }
        leftHeld = 1;
        pressOpenedSphere = 0;
        const Transform& placement = townModel.transform;
        f32 distance = -1.0f;
        if (intersectRayMesh(eye, direction, placement.position, placement.scale, placement.rotation, distance,
                             townMesh.vertices.data, townMesh.indices.data, townMesh.indices.count,
                             townMesh.vertexFormat)) {
            Vector3D hit = eye + direction * distance;
            if (!insideOpenSphere(spheres, hit)) {
                pressOpenedSphere = 1;
                openSphere(&spheres[currentSphere], hit);
                countdown -= kSphereCost;
            }
        }
    } else if (down) {
        if (pressOpenedSphere) {
            growSphere(&spheres[currentSphere]);
        }
    } else if (leftHeld) {
        leftHeld = 0;
        spheres[currentSphere].growing = 0;
        currentSphere = (currentSphere + 1) & (kSphereCount - 1);
    }
}
