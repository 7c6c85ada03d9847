/*
 * Walks people round closed paths, with detours to activities, one fixed step at a time.
 * stepPeople advances `progress`, and its range together with `activity` selects the phase;
 * personPosition reads the same pair to interpolate a place. Both ask returnNodeIndex for the node
 * after an activity, so the walk back ends where the person next stands. catchPerson drops a
 * person from whatever phase back onto the path.
 */
#include "game/game.h"
#include "game/gameTuning.h"

u32 returnNodeIndex(const Person& person, const Path* firstPath) {
    u32 next = person.activity->next;
    if (person.walkPath == firstPath) {
        return next;
    }
    // `next` counts along the first path, so it is mirrored on the reversed one: with 10 nodes,
    // next 3 becomes 10 - 1 - 3 = 6. It must be below the count, or the unsigned result wraps.
    return person.walkPath->count - 1 - next;
}

Vector3D personPosition(const Person& person, const Path* firstPath) {
    // A person spawned at an activity carries the activity's number as its node
    // index until it reaches its return node, so the node is read only when walking.
    const Path& path = *person.walkPath;
    if (!person.activity) {
        Vector3D a = path[person.nodeIndex].position;
        // The modulo closes the path: the last node leads back to node 0.
        Vector3D b = path[(person.nodeIndex + 1) % path.count].position;
        return a + (b - a) * person.progress;
    }
    Vector3D p = person.activity->position;
    if (person.progress < 0.0f) {
        Vector3D a = path[person.nodeIndex].position;
        return a + (p - a) * -person.progress;
    }
    if (person.progress < 1.0f) {
        return p;
    }
    Vector3D r = path[returnNodeIndex(person, firstPath)].position;
    return p + (r - p) * (person.progress - 1.0f);
}

static void setClip(Person* person, u32 clip) {
    person->normalLook.clipIndex = clip;
    person->otherLook.clipIndex = clip;
}

void Game::stepPeople() {
    const Path* firstPath = paths.count ? &paths[0] : nullptr;
    for (u32 i = 0; i < people.count; ++i) {
        Person& person = people[i];
        Path& path = *person.walkPath;
        u32 count = path.count;
        if (!person.activity) {
            u32 j = (person.nodeIndex + 1) % count;
            Vector3D a = path[person.nodeIndex].position;
            Vector3D b = path[j].position;
            // Progress becomes a distance, grows by the step and becomes a fraction again, so
            // speed doesn't depend on the stretch's length. With length 10, progress 0.5 and a
            // step of 1: (5 + 1) / 10 = 0.6.
            person.progress = (length(person.progress * (b - a)) + kWalkPerStep) / length(b - a);
            if (person.progress > 1.0f) {
                person.progress = 0.0f;
                person.nodeIndex = j;
                // The draw happens only at nodes that have an activity, so a change in this order
                // shifts the random numbers everyone gets afterwards.
                if (path[j].activity && (nextRandom() & 1)) {
                    person.activity = path[j].activity;
                    // The value has to be below 0 to select the approach branch; from 0 up the
                    // person would count as already there.
                    person.progress = kTurnAsideProgress;
                }
            }
        } else if (person.progress < 0.0f) {
            Vector3D a = path[person.nodeIndex].position;
            Vector3D p = person.activity->position;
            f32 q = (length(-person.progress * (p - a)) + kWalkPerStep) / length(p - a);
            if (q > 1.0f) {
                person.progress = 0.0f;
                setClip(&person, CLIP_AT_ACTIVITY);
                if (nextRandom() & 1) {
                    person.otherLook.firstMarker = &firstMarkerTexture;
                    // Only otherLook changes: about half of the arrivals are marked, and half of
                    // those get the second marker too.
                    person.otherLook.clipIndex = CLIP_MARKED;
                    if (nextRandom() & 1) {
                        person.otherLook.secondMarker = &secondMarkerTexture;
                    }
                }
            } else {
                person.progress = -q;
            }
        } else if (person.progress < 1.0f) {
            f32 wait = person.activity->wait;
            person.progress = (person.progress * wait + kTimerPerStep) / wait;
        } else {
            setClip(&person, CLIP_WALKING);
            Vector3D p = person.activity->position;
            u32 back = returnNodeIndex(person, firstPath);
            Vector3D r = path[back].position;
            // Here progress runs from 1 to 2, so 1 comes off before the step and goes back on
            // after. At 1.5 over length 10 with a step of 1: (5 + 1) / 10 + 1 = 1.6.
            f32 q = (length((person.progress - 1.0f) * (r - p)) + kWalkPerStep) / length(r - p) + 1.0f;
            person.progress = q;
            if (q > 2.0f) {
                person.progress = 0.0f;
                person.nodeIndex = back;
                // Cleared last, since returnNodeIndex reads the activity. The markers stay on
                // until this point, though the marked clip ended when the walk back began.
                person.activity = nullptr;
                person.otherLook.firstMarker = nullptr;
                person.otherLook.secondMarker = nullptr;
            }
        }
        person.hopPhase += kHopPerStep;
        if (person.hopPhase > 2.0f) {
            // Subtracting keeps the remainder, so the hop's rhythm doesn't jump at the wrap.
            person.hopPhase -= 2.0f;
        }
    }
}

void Game::catchPerson(Person* person) {
    u32 count = person->walkPath->count;
    person->nodeIndex = nextRandom() % count;
    person->progress = f32(nextRandom() % 20) / 20.0f;
    person->hopPhase = f32(nextRandom() % 20) / 20.0f;
    person->normalLook.firstMarker = nullptr;
    person->normalLook.secondMarker = nullptr;
    person->otherLook.firstMarker = nullptr;
    person->otherLook.secondMarker = nullptr;
    setClip(person, CLIP_WALKING);
    // Without an activity the random progress, 0 to 0.95 in steps of 0.05, reads as a place
    // between two nodes.
    person->activity = nullptr;
}
