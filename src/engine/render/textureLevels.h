#pragma once
// Sizes of the mip levels handed to uploadTextureInRenderer. Level k of a
// w x h texture is max(1, w >> k) x max(1, h >> k), so non-square chains end
// at 1 x 1 instead of at a zero-sized level.
#include "engine/render/rendererTypes.h"

inline u32 mipLevelExtent(u32 size, u32 level) {
    const u32 extent = level < 32 ? size >> level : 0;
    return extent ? extent : 1;
}

inline bool isBlockCompressed(u32 format) {
    return format == PIXEL_FORMAT_BC1 || format == PIXEL_FORMAT_BC2 || format == PIXEL_FORMAT_BC3;
}

// Bytes of one level: channels x width x height for plain data; 8 (BC1) or 16
// (BC2, BC3) bytes per 4 x 4 block, a partial block counting whole.
inline u64 textureLevelByteSize(u32 format, u32 channels, u32 width, u32 height) {
    if (isBlockCompressed(format)) {
        const u64 blocks = (u64(width) + 3) / 4 * ((u64(height) + 3) / 4);
        return blocks * (format == PIXEL_FORMAT_BC1 ? 8 : 16);
    }
    return u64(channels) * width * height;
}

// Bytes of levels 0 to levelCount - 1 laid one after the other.
inline u64 textureChainByteSize(u32 format, u32 channels, u32 width, u32 height, u32 levelCount) {
    u64 total = 0;
    for (u32 k = 0; k < levelCount; ++k)
        total += textureLevelByteSize(format, channels, mipLevelExtent(width, k), mipLevelExtent(height, k));
    return total;
}

// Levels of a full chain down to 1 x 1.
inline u32 fullMipChainLength(u32 width, u32 height) {
    u32 largest = width > height ? width : height;
    u32 levels = 1;
    while (largest > 1) {
        largest >>= 1;
        ++levels;
    }
    return levels;
}
