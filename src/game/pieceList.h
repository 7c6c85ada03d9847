#pragma once
// The town piece lists ("town_light_textures", "town_dark_textures"): a u32 count,
// then per piece a u64 byte length and that many bytes of texture path, no
// terminator; little-endian. Piece i's mesh is the prefix + i + ".dmesh".
#include <stdio.h>

#include "engine/containers/dynamicArray.h"
#include "engine/core/types.h"
#include "game/ownedString.h"

// Names and mesh names go through buffers of this size.
constexpr u32 kPieceNameCapacity = 512;

constexpr const char kLightPieceList[] = "data/Lissmere/town_light_textures";
constexpr const char kDarkPieceList[] = "data/Lissmere/town_dark_textures";
constexpr const char kLightPiecePrefix[] = "data/Lissmere/town_light_";
constexpr const char kDarkPiecePrefix[] = "data/Lissmere/town_dark_";

// Reads every name of the list at `path` into `names` (emptied first). False, with
// `names` empty, when the file cannot be opened or ends early, or when an entry is
// an empty path, one longer than kPieceNameCapacity bytes or one with a NUL inside.
bool readPieceList(const char* path, DynamicArray<String>* names);

// The same from an open stream, read from its current position; `names` keeps
// what was read before a failure, which the caller drops.
bool readPieceNames(FILE* file, DynamicArray<String>* names);

// "%s%u.dmesh" of the prefix and the piece index into `out` (kPieceNameCapacity
// bytes); false when it does not fit.
bool pieceMeshName(const char* prefix, u32 index, char* out);
