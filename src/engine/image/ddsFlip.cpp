#include "engine/image/ddsFlip.h"

#include <string.h>

#include "engine/render/textureLevels.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TOVRIC_DDS_SHUFFLES 1
#endif

// Each block is handled as little-endian 64-bit halves, with shifts and masks.
namespace {

u64 load64(const u8* at) {
    u64 value;
    memcpy(&value, at, sizeof(value));
    return value;
}

void store64(u8* at, u64 value) { memcpy(at, &value, sizeof(value)); }

// Reverses bytes 4 to 7 (the colour index rows); bytes 0 to 3 stay.
u64 reverseHighBytes(u64 v) {
    return (v & 0x00000000FFFFFFFFull) | ((v & 0x000000FF00000000ull) << 24) | ((v & 0x0000FF0000000000ull) << 8) |
           ((v >> 8) & 0x0000FF0000000000ull) | ((v >> 24) & 0x000000FF00000000ull);
}

// Reverses the four 16-bit rows of a BC2 alpha half.
u64 reverseShorts(u64 v) {
    return (v << 48) | ((v & 0x00000000FFFF0000ull) << 16) | ((v >> 16) & 0x00000000FFFF0000ull) | (v >> 48);
}

// Reverses the four 12-bit rows of the 48-bit index value above the two BC3
// alpha end points.
u64 reverseAlphaRows(u64 v) {
    const u64 rows = v >> 16;
    const u64 flipped = ((rows & 0xFFFull) << 36) | ((rows & 0xFFF000ull) << 12) | ((rows >> 12) & 0xFFF000ull) |
                        ((rows >> 36) & 0xFFFull);
    return (v & 0xFFFFull) | (flipped << 16);
}

#if defined(TOVRIC_DDS_SHUFFLES)
// Where the processor has AVX2, one byte shuffle does every BC1 and BC2 flip and
// the byte moves of BC3: it exchanges the two 24-bit halves of the alpha index
// value, whose 12-bit rows then swap in pairs. The shuffle works on 16-byte
// lanes: two BC1 blocks, or one BC2 or BC3 block, each.
template <bool Bc3>
__attribute__((target("avx2"))) u64 copyFlippedShuffled(u8* to, const u8* from, u64 size, __m256i order) {
    const __m256i pairMask = _mm256_setr_epi64x(0x000FFF000FFF0000ll, 0, 0x000FFF000FFF0000ll, 0);
    const __m256i keep = _mm256_setr_epi64x(0xFFFF, -1, 0xFFFF, -1);
    u64 i = 0;
    for (; i + 32 <= size; i += 32) {
        __m256i v = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)), order);
        if (Bc3) {
            v = _mm256_or_si256(_mm256_and_si256(v, keep),
                                _mm256_or_si256(_mm256_slli_epi64(_mm256_and_si256(v, pairMask), 12),
                                                _mm256_and_si256(_mm256_srli_epi64(v, 12), pairMask)));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), v);
    }
    return i;
}

__attribute__((target("avx2"))) u64 copyFlippedShuffled(u8* to, const u8* from, u64 size, u16 pixelFormat) {
    if (pixelFormat == PIXEL_FORMAT_BC1) {
        const __m256i order = _mm256_setr_epi8(0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12, 0, 1, 2, 3, 7, 6,
                                               5, 4, 8, 9, 10, 11, 15, 14, 13, 12);
        return copyFlippedShuffled<false>(to, from, size, order);
    }
    if (pixelFormat == PIXEL_FORMAT_BC2) {
        const __m256i order = _mm256_setr_epi8(6, 7, 4, 5, 2, 3, 0, 1, 8, 9, 10, 11, 15, 14, 13, 12, 6, 7, 4, 5, 2, 3,
                                               0, 1, 8, 9, 10, 11, 15, 14, 13, 12);
        return copyFlippedShuffled<false>(to, from, size, order);
    }
    const __m256i order = _mm256_setr_epi8(0, 1, 5, 6, 7, 2, 3, 4, 8, 9, 10, 11, 15, 14, 13, 12, 0, 1, 5, 6, 7, 2, 3,
                                           4, 8, 9, 10, 11, 15, 14, 13, 12);
    return copyFlippedShuffled<true>(to, from, size, order);
}

bool hasByteShuffles() {
    static const bool present = __builtin_cpu_supports("avx2");
    return present;
}
#endif

} // namespace

void flipBC1Block(u8* block) { store64(block, reverseHighBytes(load64(block))); }

void flipBC2Block(u8* block) {
    store64(block, reverseShorts(load64(block)));
    store64(block + 8, reverseHighBytes(load64(block + 8)));
}

void flipBC3Block(u8* block) {
    store64(block, reverseAlphaRows(load64(block)));
    store64(block + 8, reverseHighBytes(load64(block + 8)));
}

void copyFlippedRow(u8* to, const u8* from, u64 size, u16 pixelFormat) {
    if (!isBlockCompressed(pixelFormat)) {
        memcpy(to, from, size);
        return;
    }
    u64 done = 0;
#if defined(TOVRIC_DDS_SHUFFLES)
    if (hasByteShuffles()) {
        done = copyFlippedShuffled(to, from, size, pixelFormat);
    }
#endif
    for (u64 i = done; i < size; i += 8) {
        const u64 v = load64(from + i);
        if (pixelFormat == PIXEL_FORMAT_BC1) {
            store64(to + i, reverseHighBytes(v));
        } else if ((i & 15) == 0) {
            store64(to + i, pixelFormat == PIXEL_FORMAT_BC2 ? reverseShorts(v) : reverseAlphaRows(v));
        } else {
            store64(to + i, reverseHighBytes(v));
        }
    }
}
