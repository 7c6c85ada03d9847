/*
 * Creates the shared FreeType handle; a failed start leaves it null, so the next call tries again.
 */
#include "engine/text/freeTypeLibrary.h"

FT_Library freeTypeLibrary = nullptr;

bool ensureFreeTypeLibrary() {
    if (!freeTypeLibrary && FT_Init_FreeType(&freeTypeLibrary) != 0) {
        freeTypeLibrary = nullptr;
    }
    return freeTypeLibrary != nullptr;
}
