#include "engine/image/ddsReader.h"

#include <string.h>

#include <new>

#include "engine/image/ddsFlip.h"
#include "engine/image/imageLimits.h"
#include "engine/image/readStream.h"
#include "engine/render/textureLevels.h"

namespace {

const u32 headerSize = 128;  // the magic and the 124-byte header
const u32 dx10HeaderSize = 20;

const u32 pixelFormatFourCC = 0x4;
const u32 pixelFormatRGB = 0x40;
const u32 pixelFormatAlphaPixels = 0x1;
const u32 pixelFormatAlphaOnly = 0x2;

const u32 dxgiFormatBC1 = 71;
const u32 dxgiFormatBC2 = 74;
const u32 dxgiFormatBC3 = 77;
const u32 resourceDimensionTexture2D = 3;

struct Layout {
    u16 pixelFormat;
    u16 channels;
    u32 fileBytesPerPixel;  // uncompressed: as stored
    u32 bytesPerPixel;      // uncompressed: as handed on
    u32 blockSize;          // block formats: bytes per 4 x 4 block, else 0
};

bool recognizeFourCC(const u8* header, FILE* file, u64* dataOffset, Layout* layout) {
    u32 flags = readLittleEndian32(header + 80);
    const u8* fourCC = header + 84;
    if (!(flags & pixelFormatFourCC) || fourCC[0] != 'D' || fourCC[1] != 'X') {
        return false;
    }
    u16 format = 0xFFFF;
    if (memcmp(fourCC, "DX10", 4) == 0) {
        u8 extension[dx10HeaderSize];
        if (fread(extension, 1, sizeof(extension), file) != sizeof(extension)) {
            return false;
        }
        *dataOffset += dx10HeaderSize;
        u32 dxgiFormat = readLittleEndian32(extension);
        if (readLittleEndian32(extension + 4) == resourceDimensionTexture2D) {
            if (dxgiFormat == dxgiFormatBC1) format = PIXEL_FORMAT_BC1;
            if (dxgiFormat == dxgiFormatBC2) format = PIXEL_FORMAT_BC2;
            if (dxgiFormat == dxgiFormatBC3) format = PIXEL_FORMAT_BC3;
        }
    } else if (memcmp(fourCC, "DXT1", 4) == 0) {
        format = PIXEL_FORMAT_BC1;
    } else if (memcmp(fourCC, "DXT3", 4) == 0) {
        format = PIXEL_FORMAT_BC2;
    } else if (memcmp(fourCC, "DXT5", 4) == 0) {
        format = PIXEL_FORMAT_BC3;
    }
    if (format == 0xFFFF) {
        return false;
    }
    *layout = Layout{format, 4, 0, 0, format == PIXEL_FORMAT_BC1 ? 8u : 16u};
    return true;
}

bool recognizeMasks(const u8* header, Layout* layout) {
    u32 flags = readLittleEndian32(header + 80);
    u32 bitCount = readLittleEndian32(header + 88);
    u32 red = readLittleEndian32(header + 92);
    u32 green = readLittleEndian32(header + 96);
    u32 blue = readLittleEndian32(header + 100);
    u32 alpha = readLittleEndian32(header + 104);
    bool rgb = flags & pixelFormatRGB;
    bool rgba = rgb && (flags & pixelFormatAlphaPixels);
    if (rgba && bitCount == 32 && red == 0xFF && green == 0xFF00 && blue == 0xFF0000 && alpha == 0xFF000000u) {
        *layout = Layout{PIXEL_FORMAT_RGBA, 4, 4, 4, 0};
    } else if (rgba && bitCount == 32 && red == 0xFF0000 && green == 0xFF00 && blue == 0xFF &&
               alpha == 0xFF000000u) {
        *layout = Layout{PIXEL_FORMAT_BGRA, 4, 4, 4, 0};
    } else if (rgb && bitCount == 32 && red == 0xFF && green == 0xFF00 && blue == 0xFF0000 && alpha == 0) {
        // 32-bit pixels whose fourth byte is unused: handed on as 3-byte RGB.
        *layout = Layout{PIXEL_FORMAT_RGB, 3, 4, 3, 0};
    } else if (rgb && bitCount == 32 && red == 0xFF0000 && green == 0xFF00 && blue == 0xFF && alpha == 0) {
        *layout = Layout{PIXEL_FORMAT_BGR, 3, 4, 3, 0};
    } else if ((flags & pixelFormatAlphaOnly) && bitCount == 8 && alpha == 0xFF) {
        *layout = Layout{PIXEL_FORMAT_R8, 1, 1, 1, 0};
    } else {
        return false;
    }
    return true;
}

u32 levelSide(u32 side, u32 level) {
    u32 s = side >> level;
    return s ? s : 1;
}

u32 blocksAcross(u32 side) {
    u32 blocks = (side + 3) / 4;
    return blocks ? blocks : 1;
}

// Bytes of one level as stored in the file.
u64 levelFileSize(const Layout& layout, u32 width, u32 height) {
    if (layout.blockSize) {
        return u64(layout.blockSize) * blocksAcross(width) * blocksAcross(height);
    }
    return u64(width) * height * layout.fileBytesPerPixel;
}

// Drops the unused fourth byte of 32-bit RGB pixels.
void packPixels(u8* to, const u8* from, u64 pixelCount, u32 fromSize, u32 toSize) {
    for (u64 i = 0; i < pixelCount; ++i) {
        memcpy(to + i * toSize, from + i * fromSize, toSize);
    }
}

// Rows are read a run at a time, a run small enough to stay in the first-level
// cache beside the stream's own buffer. A run holds at least one row.
const u64 RUN_BYTES = 16 * 1024;

// Bytes of one row as stored (a row of blocks for the block formats) and as
// handed on.
u64 fileRowSize(const Layout& layout, u32 width) {
    return layout.blockSize ? u64(blocksAcross(width)) * layout.blockSize : u64(width) * layout.fileBytesPerPixel;
}

u64 rowSize(const Layout& layout, u32 width) {
    return layout.blockSize ? fileRowSize(layout, width) : u64(width) * layout.bytesPerPixel;
}

u64 runRows(u64 rowBytes) { return rowBytes < RUN_BYTES ? RUN_BYTES / rowBytes : 1; }

// Most runs are read straight into the place where they end up and put in order
// there. Two go through a staging block instead, from which each row is written
// to its place: 32-bit RGB pixels, which shrink, and BC3, whose flip takes
// enough arithmetic that it pays to do it while the level's memory is written
// rather than after.
bool readsThroughStaging(const Layout& layout) {
    return layout.bytesPerPixel != layout.fileBytesPerPixel || layout.pixelFormat == PIXEL_FORMAT_BC3;
}

// Reads one level into `level`, bottom row first and every block flipped. A run
// read in place lands upside down within itself: its rows swap in pairs from
// its ends inward, their blocks flipping as they go.
bool readLevel(FILE* file, u8* level, const Layout& layout, u32 width, u32 height, u8* staging) {
    const u32 rows = layout.blockSize ? blocksAcross(height) : height;
    const u64 stored = fileRowSize(layout, width);
    const u64 handed = rowSize(layout, width);
    const u64 most = runRows(stored);
    for (u32 j = 0; j < rows;) {
        const u32 n = u32(most < rows - j ? most : rows - j);
        u8* run = level + u64(rows - j - n) * handed;
        if (fread(staging ? staging : run, 1, n * stored, file) != n * stored) {
            return false;
        }
        if (!staging) {
            for (u32 k = 0; 2 * k < n; ++k) {
                swapFlippedRows(run + u64(k) * stored, run + u64(n - 1 - k) * stored, stored, layout.pixelFormat);
            }
        } else {
            for (u32 k = 0; k < n; ++k) {
                u8* to = run + u64(n - 1 - k) * handed;
                if (handed == stored) {
                    copyFlippedRow(to, staging + u64(k) * stored, stored, layout.pixelFormat);
                } else {
                    packPixels(to, staging + u64(k) * stored, width, layout.fileBytesPerPixel, layout.bytesPerPixel);
                }
            }
        }
        j += n;
    }
    return true;
}

} // namespace

bool readDDS(FILE* file, DdsImage* out) {
    u64 fileLength = 0;
    if (!measureStream(file, &fileLength)) {
        return false;
    }
    u8 header[headerSize];
    if (fread(header, 1, sizeof(header), file) != sizeof(header) || memcmp(header, "DDS ", 4) != 0) {
        return false;
    }
    u64 dataOffset = headerSize;
    Layout layout;
    if (!recognizeFourCC(header, file, &dataOffset, &layout) && !recognizeMasks(header, &layout)) {
        return false;
    }
    u32 height = readLittleEndian32(header + 12);
    u32 width = readLittleEndian32(header + 16);
    if (width == 0 || height == 0 || width > maxImageSide || height > maxImageSide) {
        return false;
    }
    u32 mipCount = readLittleEndian32(header + 28);
    u32 levelLimit = fullMipChainLength(width, height);
    if (mipCount == 0) {
        mipCount = 1;
    }
    if (mipCount > levelLimit) {
        mipCount = levelLimit;
    }
    u64 fileSize = 0;
    for (u32 i = 0; i < mipCount; ++i) {
        fileSize += levelFileSize(layout, levelSide(width, i), levelSide(height, i));
    }
    if (dataOffset + fileSize > fileLength) {
        return false;
    }
    const u64 size = layout.blockSize ? fileSize : fileSize / layout.fileBytesPerPixel * layout.bytesPerPixel;
    const u64 stored = fileRowSize(layout, width);
    const bool staged = readsThroughStaging(layout);
    u8* data = new (std::nothrow) u8[size];
    u8* staging = staged ? new (std::nothrow) u8[stored > RUN_BYTES ? stored : RUN_BYTES] : nullptr;
    bool read = data && (staging || !staged);
    u8* level = data;
    for (u32 i = 0; read && i < mipCount; ++i) {
        const u32 w = levelSide(width, i);
        const u32 h = levelSide(height, i);
        read = readLevel(file, level, layout, w, h, staging);
        level += rowSize(layout, w) * (layout.blockSize ? blocksAcross(h) : h);
    }
    delete[] staging;
    if (!read) {
        delete[] data;
        return false;
    }
    out->data = data;
    out->width = width;
    out->height = height;
    out->mipCount = mipCount;
    out->channels = layout.channels;
    out->pixelFormat = layout.pixelFormat;
    return true;
}

u8* loadDDS(const char* path, u16* width, u16* height, u16* channels, u16* pixelFormat, u32* mipCount) {
    FILE* file = openReadStream(path);
    if (!file) {
        return nullptr;
    }
    DdsImage image;
    bool ok = readDDS(file, &image);
    fclose(file);
    if (!ok) {
        return nullptr;
    }
    *width = u16(image.width);
    *height = u16(image.height);
    *channels = image.channels;
    *pixelFormat = image.pixelFormat;
    *mipCount = image.mipCount;
    return image.data;
}
