#pragma once
// What the texture tests draw and read with: a shader that samples unit 0
// across bands of the window, frames drawn twice for the constant ring, and a
// texture's levels read back as Direct3D 12 holds them.
#include <vector>

#include "d3d12TestSupport.h"
#include "samplingShaders.h"

typedef std::vector<u8> Bytes;

// Bands across the whole width, one below the other from the top, each a quad of
// format 8 whose u runs from 0 at the left edge to 2 at the right, v 0.5.
struct Bands {
    u32 indexBuffer;
    std::vector<u32> vertexBuffers;
    u32 height; // pixels
    // The row through the middle of a band, counted from the bottom as the frame copy counts.
    u32 middle(u32 band) const { return 720 - height * band - height / 2; }
};
Bands makeBands(Renderer* r, u32 count);

// One band per texture, from the top, each sampling its texture on unit 0 with
// the shader; drawn twice (see drawTwiceAndReadBack) and read back.
FrameCopy drawBandsTwiceAndReadBack(Renderer* r, Shader* shader, const std::vector<u32>& textures);

// A 1 x 1 texture of one texel, without mip levels: a new one, or uploaded anew
// into a handle.
u32 uploadTexel(Renderer* r, const Rgba& texel, u32 handle = RENDERER_NO_HANDLE);

// Bytes of one level of the texture as Direct3D 12 holds it: rowBytes per row
// (a row of blocks for compressed formats), rows rows; empty when there are fewer.
Bytes levelBytes(Renderer* r, u32 handle, u32 level, u32 rowBytes, u32 rows);
