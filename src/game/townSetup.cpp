/*
 * Starts a game from the map already read: it rebuilds paths, activities and people, and resets
 * camera, spheres and timers. People point into paths, activities and the texture arrays, and path
 * points into activities, so each array has to be complete before addresses in it are taken. One
 * LookChooser serves all the people, so its texture cycles run on from one group to the next.
 */
#include <string.h>

#include "game/game.h"
#include "game/gameTuning.h"
#include "game/resourceFiles.h"

namespace {

// The body textures of the people, by spawn order: even and odd node indices
// cycle through their own textures; textures 0, 1, 4 and 5 have other-world
// looks of their own (8 to 11), the others look alike in both worlds.
struct LookChooser {
    // Even calls give the pairs 4/10, 5/11, 6/6, 7/7 and start again; odd ones give 0/8, 1/9, 2/2,
    // 3/3. The other-world index moves only when it is used, which keeps these pairs together.
    u32 evenTexture = 4;
    u32 evenOther = 10;
    u32 oddTexture = 0;
    u32 oddOther = 8;

    // Sets both body textures; true when the other look got a texture of its own.
    bool choose(u32 k, DynamicArray<Texture>& textures, Person* person) {
        bool ownOther;
        if (k % 2 == 0) {
            person->normalLook.bodyTexture = &textures[evenTexture];
            ownOther = evenTexture <= 5;
            if (ownOther) {
                person->otherLook.bodyTexture = &textures[evenOther];
                evenOther = evenOther == 10 ? 11 : 10;
            } else {
                person->otherLook.bodyTexture = &textures[evenTexture];
            }
            evenTexture = evenTexture == 7 ? 4 : evenTexture + 1;
        } else {
            person->normalLook.bodyTexture = &textures[oddTexture];
            ownOther = oddTexture <= 1;
            if (ownOther) {
                person->otherLook.bodyTexture = &textures[oddOther];
                oddOther = oddOther == 8 ? 9 : 8;
            } else {
                person->otherLook.bodyTexture = &textures[oddTexture];
            }
            oddTexture = (oddTexture + 1) % 4;
        }
        return ownOther;
    }
};

// Gives 0 to 0.95 in steps of 0.05: a draw of 47 leaves 7 and gives 0.35.
f32 twentieth(u32 draw) {
    return f32(draw % 20) / 20.0f;
}

}  // namespace

bool Game::loadTownMap() {
    // Tested before anything is changed, so a refusal leaves the present game as it was. choose
    // indexes the textures without a check of its own and relies on this one.
    if (townMap.nodes.count == 0 || peopleTextures.count < kPeopleTextureCount) {
        return false;
    }
    const TownMapData& map = townMap;
    paths.free();
    people.clear();
    activities.clear();

    for (u32 k = 0; k < map.activities.count; ++k) {
        activities.push(map.activities[k]);
    }
    u32 n = map.nodes.count;
    paths.resize(2);
    for (u32 k = 0; k < n; ++k) {
        paths[0].push(map.nodes[k]);
    }
    for (u32 k = 0; k < n; ++k) {
        // Node k sits at n - 1 - k on the reversed path: with five nodes, node 1 is at index 3.
        // The neighbour links below use the same mirroring.
        paths[1].push(map.nodes[n - 1 - k]);
    }
    for (u32 k = 0; k < n; ++k) {
        const String& neighbour = map.neighbourNames[k];
        if (neighbour.empty()) {
            continue;
        }
        for (u32 l = 0; l < activities.count; ++l) {
            const String& id = map.activityIds[l];
            // The first activity with the id wins; a name that matches none leaves the point's
            // activity null.
            if (!id.empty() && strcmp(neighbour.text, id.text) == 0) {
                paths[0][k].activity = &activities[l];
                paths[1][n - 1 - k].activity = &activities[l];
                break;
            }
        }
    }

    // Equal to the eye's starting z, so playStep has no height to ease at first.
    targetHeight = 20.0f;
    eye = Vector3D(54.607193f, 25.596996f, 20.0f);
    lookOffset = Vector3D(0.31910887f, 0.84051424f, -0.43784478f);
    for (Sphere& sphere : spheres) {
        sphere.radius = 0.0f;
    }
    countdown = kCountdownSteps;
    playTime = 0.0f;
    currentSphere = 0;
    messageTimer = 0.0f;
    bonusFlashTimer = 0.0f;

    LookChooser looks;
    for (u32 p = 0; p < 2; ++p) {
        for (u32 k = 0; k < n; ++k) {
            // Two draws per walker in a fixed order; adding or swapping one changes what all later
            // people get from the same random sequence.
            u32 r1 = nextRandom();
            u32 r2 = nextRandom();
            Person person;
            person.walkPath = &paths[p];
            person.nodeIndex = k;
            person.progress = twentieth(r1);
            person.hopPhase = twentieth(r2);
            person.normalLook.clipIndex = CLIP_WALKING;
            person.otherLook.clipIndex = CLIP_WALKING;
            // The result is not used: walkers may get another texture for the other world but no
            // marker.
            looks.choose(k, peopleTextures, &person);
            people.push(person);
        }
    }
    for (u32 k = 0; k < activities.count; ++k) {
        u32 r1 = nextRandom();
        u32 r2 = nextRandom();
        Person person;
        // The lowest bit of the draw picks one of the two paths.
        person.walkPath = &paths[r1 & 1];
        person.nodeIndex = k;
        person.progress = 0.0f;
        person.hopPhase = twentieth(r2);
        person.activity = &activities[k];
        person.normalLook.clipIndex = CLIP_AT_ACTIVITY;
        person.otherLook.clipIndex = CLIP_AT_ACTIVITY;
        if (looks.choose(k, peopleTextures, &person)) {
            // This third draw happens only for people whose other look has its own texture. They
            // all get the first marker; an odd draw adds the second.
            u32 r3 = nextRandom();
            person.otherLook.firstMarker = &firstMarkerTexture;
            if (r3 & 1) {
                person.otherLook.secondMarker = &secondMarkerTexture;
            }
            person.otherLook.clipIndex = CLIP_MARKED;
        }
        people.push(person);
    }
    return true;
}
