#pragma once
// The program's one FreeType library handle, created on first need and never
// released. Fonts, layout and the game all open their faces on it.
#include <ft2build.h>
#include FT_FREETYPE_H

// Null until ensureFreeTypeLibrary has made it.
extern FT_Library freeTypeLibrary;

// Creates the library unless it exists; false when FreeType cannot start.
bool ensureFreeTypeLibrary();
