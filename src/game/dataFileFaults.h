#pragma once
// What the game does with data files it cannot use: a required one is noted in
// the start-up report with the reason, a picture is replaced by one neutral pixel.
#include "engine/core/types.h"

struct Texture;

// Notes in the start-up report that the file at `path` cannot be used: missing
// when it cannot be opened, too short when it holds fewer than `usableSize`
// bytes, else not valid.
void noteUnusableDataFile(const char* path, u64 usableSize = 1);

// What stands in for a texture that cannot be read.
enum NeutralPixel : u32 {
    NEUTRAL_BLACK = 0,  // an opaque black pixel, for surfaces
    NEUTRAL_CLEAR = 1,  // a fully transparent pixel, for pictures laid over the scene
};

// loadTextureFromFile; when the file cannot be read or decoded, a 1 x 1 texture of
// the neutral pixel is uploaded in its place, so that the handle never names
// nothing and a draw never shows whatever texture was bound before.
void loadTextureOrNeutral(Texture* texture, const char* path, NeutralPixel neutral);
