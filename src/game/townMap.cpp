/*
 * Turns the map text into the parallel lists of TownMapData. readTownMap cuts the text into
 * top-level brace blocks, readEntity looks up the keys of each through findEntityValue and appends
 * a path node or an activity, and linkReturnNodes then resolves names to node indices. Linking
 * comes last because an activity may name a node that stands later in the text. Positions in these
 * lists serve as links, so entries must be added, moved and dropped in all lists of a group
 * together.
 */
#include "game/townMap.h"

#include <stdlib.h>
#include <string.h>

#include "engine/core/files.h"

// Index of the next `wanted` character at or after `from`, or `length`.
static u64 findChar(const char* text, u64 from, u64 length, char wanted) {
    // A `from` beyond `length` comes back unchanged, so callers clamp or test it first.
    while (from < length && text[from] != wanted) {
        ++from;
    }
    return from;
}

// From an opening brace at `open`: the index of the brace that closes it, every
// brace counted, or `length` when the text ends first.
static u64 matchingBrace(const char* text, u64 open, u64 length) {
    // The text at `open` must be a brace, or a closing one could take the unsigned depth below
    // zero. For "{a{b}c}" the result is 6.
    u32 depth = 0;
    for (u64 i = open; i < length; ++i) {
        if (text[i] == '{') {
            ++depth;
        } else if (text[i] == '}') {
            if (--depth == 0) {
                return i;
            }
        }
    }
    return length;
}

// Steps over whole pairs, so a value is never mistaken for a key. In "id" "n1", quotes included,
// the key spans 1 to 3, the value 6 to 8, and the scan goes on at 9.
bool findEntityValue(const char* block, u64 length, const char* key, char* value) {
    u64 keyLength = strlen(key);
    u64 i = 0;
    while (i < length) {
        char c = block[i];
        if (c == '"') {
            u64 keyStart = i + 1;
            u64 keyEnd = findChar(block, keyStart, length, '"');
            u64 valueOpen = findChar(block, keyEnd + 1 < length ? keyEnd + 1 : length, length, '"');
            u64 valueStart = valueOpen + 1;
            u64 valueEnd = valueStart < length ? findChar(block, valueStart, length, '"') : length;
            // An unfinished pair ends the search whatever its key, as nothing after it can be
            // paired up.
            if (valueEnd >= length) {
                return false;
            }
            // Comparing lengths first keeps "id" from matching a longer key that begins with it,
            // and keeps memcmp inside the key.
            if (keyEnd - keyStart == keyLength && memcmp(block + keyStart, key, size_t(keyLength)) == 0) {
                u64 valueLength = valueEnd - valueStart;
                // The closing NUL needs a place too: 255 characters fit, 256 do not.
                if (valueLength >= kEntityValueCapacity) {
                    return false;
                }
                memcpy(value, block + valueStart, size_t(valueLength));
                value[valueLength] = 0;
                return true;
            }
            i = valueEnd + 1;
        } else if (c == '/' && i > 0 && block[i - 1] == '/') {
            // Reached at the second slash of a comment. Slashes inside quotes do not get here,
            // since pairs are skipped whole.
            i = findChar(block, i, length, '\n');
        } else if (c == '{') {
            // Keys of a nested block stay hidden from the lookup. An unclosed one puts i past
            // length, which ends the loop.
            i = matchingBrace(block, i, length) + 1;
        } else {
            ++i;
        }
    }
    return false;
}

// "100 -50 25" gives 2, -1 and 0.5, which readOrigin then scales to 20, -10 and 5.
Vector3D& parseOrigin(Vector3D& out, const char* text) {
    f32* components[3] = {&out.x, &out.y, &out.z};
    const char* at = text;
    for (f32* component : components) {
        while (*at == ' ') {
            ++at;
        }
        *component = f32(atof(at)) / kOriginDivisor;
        // Stops at the NUL, so when numbers run out the remaining calls of atof see an empty text
        // and give 0.
        while (*at && *at != ' ') {
            ++at;
        }
    }
    return out;
}

static Vector3D readOrigin(const char* block, u64 length, char* value) {
    Vector3D origin(0.0f, 0.0f, 0.0f);
    if (findEntityValue(block, length, "origin", value)) {
        parseOrigin(origin, value);
        origin = origin * kOriginScale;
    }
    return origin;
}

// A missing key gives an empty string, which the linking code takes as naming nothing.
static String readString(const char* block, u64 length, const char* key, char* value) {
    String result;
    if (findEntityValue(block, length, key, value)) {
        result.assign(value, strlen(value));
    }
    return result;
}

static void readEntity(const char* block, u64 length, TownMapData* out) {
    char value[kEntityValueCapacity];
    memset(value, 0, sizeof(value));
    if (!findEntityValue(block, length, "classname", value)) {
        return;
    }
    // The lookups below reuse `value` as their buffer, so the class name must be tested before any
    // of them.
    if (strcmp(value, "PathNode") == 0) {
        PathPoint point;
        point.position = readOrigin(block, length, value);
        out->nodes.push(point);
        out->nodeIds.push(readString(block, length, "id", value));
        out->neighbourNames.push(readString(block, length, "neighbourActivity", value));
    } else if (strcmp(value, "ActivityNode") == 0) {
        Activity activity;
        activity.position = readOrigin(block, length, value);
        // Without "anim" or "wait" the defaults of Activity stay.
        if (findEntityValue(block, length, "anim", value)) {
            activity.anim = atoi(value);
        }
        if (findEntityValue(block, length, "wait", value)) {
            activity.wait = f32(atof(value));
        }
        // Also catches a wait that is not a number.
        if (!(activity.wait >= kMinimumActivityWait)) {
            activity.wait = kMinimumActivityWait;
        }
        out->activities.push(activity);
        out->activityIds.push(readString(block, length, "id", value));
        out->nextNames.push(readString(block, length, "next", value));
    }
}

// Sets every activity's `next` to the last path node whose id its "next" names,
// and drops the activities that name none.
static void linkReturnNodes(TownMapData* map) {
    // Kept entries slide down over dropped ones: if the second of three names no node, the third
    // moves to index 1 and the lists shrink to 2.
    u32 kept = 0;
    for (u32 k = 0; k < map->activities.count; ++k) {
        bool found = false;
        const String& next = map->nextNames[k];
        if (!next.empty()) {
            for (u32 l = 0; l < map->nodeIds.count; ++l) {
                const String& id = map->nodeIds[l];
                if (!id.empty() && strcmp(next.text, id.text) == 0) {
                    // Node order here is the order of path 0, so l is also the index there. The
                    // search runs on, which lets a later node with the same id win.
                    map->activities[k].next = l;
                    found = true;
                }
            }
        }
        if (!found) {
            continue;
        }
        // An entry already in place is left alone, so no string is moved onto itself.
        if (kept != k) {
            map->activities[kept] = map->activities[k];
            map->activityIds[kept] = static_cast<String&&>(map->activityIds[k]);
            map->nextNames[kept] = static_cast<String&&>(map->nextNames[k]);
        }
        ++kept;
    }
    map->activities.resize(kept);
    map->activityIds.resize(kept);
    map->nextNames.resize(kept);
}

static void emptyTownMap(TownMapData* out) {
    out->nodes.clear();
    out->nodeIds.clear();
    out->neighbourNames.clear();
    out->activities.clear();
    out->activityIds.clear();
    out->nextNames.clear();
}

bool readTownMap(const char* text, u64 length, TownMapData* out) {
    emptyTownMap(out);
    u64 textLength = 0;
    while (textLength < length && text[textLength]) {
        ++textLength;
    }
    u64 at = 0;
    while (true) {
        u64 open = findChar(text, at, textLength, '{');
        if (open >= textLength) {
            break;
        }
        u64 close = matchingBrace(text, open, textLength);
        if (close >= textLength) {
            break;  // an unfinished block at the end is dropped
        }
        readEntity(text + open + 1, close - open - 1, out);
        at = close + 1;
    }
    linkReturnNodes(out);
    // Without nodes the linking has dropped every activity too, so false also means empty lists.
    return out->nodes.count > 0;
}

bool readTownMapFile(const char* path, TownMapData* out) {
    char* text = readTextFile(path);
    if (!text) {
        emptyTownMap(out);
        return false;
    }
    const bool read = readTownMap(text, strlen(text), out);
    delete[] text;
    return read;
}
