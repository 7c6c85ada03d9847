#pragma once
// The town map: a text of brace-delimited entity blocks of quoted key/value pairs.
// "PathNode" entities mark the walking path, "ActivityNode" entities the activity
// places. Every scan stays inside the text it was given. The game reads the map
// here, once, and builds each game from what was read.
#include "engine/containers/dynamicArray.h"
#include "engine/core/types.h"
#include "engine/math/vectors.h"
#include "game/ownedString.h"
#include "game/town.h"

constexpr const char kTownMapPath[] = "data/Lissmere/work/town.map";

// Values are returned NUL-terminated in a buffer of this size; longer values are
// not taken.
constexpr u32 kEntityValueCapacity = 256;

// Origins are in map units: each number is divided by 50 and multiplied by 10.
constexpr f32 kOriginDivisor = 50.0f;
constexpr f32 kOriginScale = 10.0f;

// Activities last at least one step of the game's timers.
constexpr f32 kMinimumActivityWait = 0.016f;

// Looks `key` up among the top-level pairs of a block: `block` points after the
// opening brace and `length` characters are scanned. The first matching pair
// wins; its value goes NUL-terminated into `value` (kEntityValueCapacity bytes).
// False when the key is not at the top level, its pair is unfinished inside the
// block, or the value does not fit.
bool findEntityValue(const char* block, u64 length, const char* key, char* value);

// Reads the three space-separated numbers of an "origin" value, each divided by 50
// (missing numbers read as 0); returns out.
Vector3D& parseOrigin(Vector3D& out, const char* text);

// The map as read, before linking: the path nodes in file order with their ids
// and neighbour names, and the activities with their ids and "next" names, all
// lists parallel.
struct TownMapData {
    DynamicArray<PathPoint> nodes;
    DynamicArray<String> nodeIds;
    DynamicArray<String> neighbourNames;
    DynamicArray<Activity> activities;
    DynamicArray<String> activityIds;
    DynamicArray<String> nextNames;
};

// Reads the entities of a map text of `length` characters (it may stop earlier at
// a NUL) into `out`, which is emptied first. Activities whose "next" names no path
// node are dropped, since nobody could walk back from them, and waits below one
// step are raised to kMinimumActivityWait. False when the map has no path node.
bool readTownMap(const char* text, u64 length, TownMapData* out);

// Reads the map file at `path` whole and then its entities into `out` as
// readTownMap does; false, with `out` empty, when the file cannot be read or the
// map has no path node.
bool readTownMapFile(const char* path, TownMapData* out);
