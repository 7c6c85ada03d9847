/*
 * Chooses a decoder from the end of the path and lets it fill local copies of the size, channel
 * count, pixel format and level count. These reach the texture record only after pixels have come
 * back. The chain's byte size and wanted length are derived from the same values, and a single
 * upload hands everything to the program's renderer. The pixel block is owned here from the
 * reader's return until it is deleted after the upload.
 */
#include "engine/image/textureLoader.h"

#include <string.h>

#include "engine/image/bmpReader.h"
#include "engine/image/ddsReader.h"
#include "engine/image/plainReader.h"
#include "engine/image/pngReader.h"
#include "engine/render/programRenderer.h"
#include "engine/render/textureLevels.h"

namespace {

enum class ImageKind { Bmp, Png, Dds, Plain };

ImageKind imageKindOf(const char* path) {
    size_t length = strlen(path);
    // The length test comes first so that path[length - 4] cannot read before the string. A path
    // such as "a.jpeg" has 'j' at that place and counts as Plain.
    if (length < 4 || path[length - 4] != '.') {
        return ImageKind::Plain;
    }
    const char* extension = path + length - 3;
    if (memcmp(extension, "bmp", 3) == 0) return ImageKind::Bmp;
    if (memcmp(extension, "png", 3) == 0) return ImageKind::Png;
    if (memcmp(extension, "dds", 3) == 0) return ImageKind::Dds;
    return ImageKind::Plain;
}

u16 pngPixelFormat(u16 channels) {
    // A failed PNG load leaves the count at 0, which gives R8 here; the null check on the pixels
    // returns before that format is used.
    if (channels == 4) return PIXEL_FORMAT_RGBA;
    if (channels == 3) return PIXEL_FORMAT_RGB;
    return PIXEL_FORMAT_R8;
}

} // namespace

bool loadTextureFromFile(Texture* texture, const char* path) {
    u16 width = 0;
    u16 height = 0;
    u16 channels = 0;
    u16 pixelFormat = 0;
    // Stays 1 unless the DDS reader sets it, as the other readers are not given it.
    u32 mipsInData = 1;
    u8* pixels = nullptr;
    switch (imageKindOf(path)) {
    case ImageKind::Bmp:
        pixels = loadBMP(path, &width, &height);
        channels = 3;
        pixelFormat = PIXEL_FORMAT_BGR;
        break;
    case ImageKind::Png:
        pixels = loadPNG(path, &width, &height, &channels);
        pixelFormat = pngPixelFormat(channels);
        break;
    case ImageKind::Dds:
        pixels = loadDDS(path, &width, &height, &channels, &pixelFormat, &mipsInData);
        break;
    case ImageKind::Plain:
        pixels = loadPlainImage(path, &width, &height);
        channels = 4;
        pixelFormat = PIXEL_FORMAT_BGRA;
        break;
    }
    if (!pixels) {
        return false;
    }
    texture->width = width;
    texture->height = height;
    texture->channels = channels;
    texture->pixelFormat = pixelFormat;
    u32 mipsWanted = fullMipChainLength(width, height);
    // Every loader returns its levels one after the other, each at least 1 x 1.
    const u64 dataSize = textureChainByteSize(pixelFormat, channels, width, height, mipsInData);
    texture->id = uploadTextureInRenderer(programRenderer, pixels, dataSize, width, height, TEXTURE_KIND_COLOR_MIPMAPPED,
                                          WRAP_MIRRORED_REPEAT, u16(mipsInData), u16(mipsWanted), channels,
                                          PixelFormat(pixelFormat), texture->id);
    delete[] pixels;
    return true;
}
