/*
 * Widens a BMP's 24-bit pixels to 4 bytes each in a block without row padding, rows still bottom
 * first. The stored rows are freed before returning; the new block is the caller's to release with
 * delete[].
 */
#include "engine/image/plainReader.h"

#include <new>

#include "engine/image/bmpReader.h"
#include "engine/image/readStream.h"

u8* loadPlainImage(const char* path, u16* width, u16* height) {
    FILE* file = openReadStream(path);
    if (!file) {
        return nullptr;
    }
    BmpPixels source;
    bool ok = readBmpPixels(file, &source);
    fclose(file);
    if (!ok) {
        return nullptr;
    }
    u8* pixels = new (std::nothrow) u8[u64(source.width) * source.height * 4];
    if (!pixels) {
        delete[] source.rows;
        return nullptr;
    }
    // Row by row, so that the BMP's row padding never shifts the pixels.
    u8* to = pixels;
    for (u32 y = 0; y < source.height; ++y) {
        const u8* from = source.rows + u64(y) * source.stride;
        for (u32 x = 0; x < source.width; ++x, from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            // The fourth byte repeats the third, which is red in BMP order: 10, 20, 30 becomes 10,
            // 20, 30, 30.
            to[3] = from[2];
        }
    }
    delete[] source.rows;
    *width = u16(source.width);
    *height = u16(source.height);
    return pixels;
}
