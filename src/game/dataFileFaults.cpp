/*
 * Deals with data files that cannot be used: one function works out the reason and reports it, the
 * other puts a single pixel in place of a picture.
 */
#include "game/dataFileFaults.h"

#include <stdio.h>

#include "engine/core/startupReport.h"
#include "engine/image/readStream.h"
#include "engine/image/textureLoader.h"
#include "engine/render/programRenderer.h"

void noteUnusableDataFile(const char* path, u64 usableSize) {
    FILE* file = openReadStream(path);
    if (!file) {
        noteUnusableFile(path, FILE_MISSING);
        return;
    }
    // Stays -1 when seeking fails, which reports the file as not valid. An empty file with the
    // default usableSize of 1 is too short, as 0 < 1.
    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0) {
        size = ftell(file);
    }
    fclose(file);
    noteUnusableFile(path, size >= 0 && u64(size) < usableSize ? FILE_TOO_SHORT : FILE_NOT_VALID);
}

void loadTextureOrNeutral(Texture* texture, const char* path, NeutralPixel neutral) {
    if (loadTextureFromFile(texture, path)) {
        return;
    }
    const u8 pixel[4] = {0, 0, 0, u8(neutral == NEUTRAL_BLACK ? 255 : 0)};
    texture->width = 1;
    texture->height = 1;
    texture->channels = 4;
    texture->pixelFormat = PIXEL_FORMAT_RGBA;
    texture->id = uploadTextureInRenderer(programRenderer, pixel, sizeof(pixel), 1, 1, TEXTURE_KIND_COLOR_MIPMAPPED,
                                          WRAP_MIRRORED_REPEAT, 1, 1, 4, PIXEL_FORMAT_RGBA, texture->id);
}
