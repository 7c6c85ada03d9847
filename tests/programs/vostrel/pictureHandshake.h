#pragma once
// How a picture program meets scenePictures.py: the program runs as
//
//   program.exe <output folder> <name>
//
// draws the same frame again and again, and after enough frames for every
// backend to draw whole ones writes "<output folder>/<name>.ready": the client
// area's place on the screen ("x y width height"), then one line per probe
// ("x y r g b": a client pixel counted from the top left and the colour it must
// show). It closes its window once "<output folder>/<name>.done" appears.
#include "engine/core/types.h"

struct PictureProbe {
    i32 x, y;
    u8 r, g, b;
};

// Reads the two arguments; false when they are not there.
bool readPictureArguments();

// To be called after each frame is drawn, with the probes of the picture.
void afterPictureFrame(const PictureProbe* probes = nullptr, u32 probeCount = 0);
