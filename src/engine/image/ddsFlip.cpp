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

// The scalar flip of the 8-byte half at `offset` in its row.
u64 flipHalf(u64 v, u64 offset, u16 pixelFormat) {
    if (pixelFormat == PIXEL_FORMAT_BC1 || (offset & 15) != 0) {
        return reverseHighBytes(v);
    }
    return pixelFormat == PIXEL_FORMAT_BC2 ? reverseShorts(v) : reverseAlphaRows(v);
}

#if defined(TOVRIC_DDS_SHUFFLES)
#define TOVRIC_AVX2 __attribute__((target("avx2")))
#define TOVRIC_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

// Where the processor has AVX2, byte shuffles flip 64 bytes at a time. A shuffle
// works on 16-byte lanes: two BC1 blocks, or one BC2 block, each. BC3 first
// gathers the alpha halves of four blocks into one vector and their colour
// halves into another: the alpha shuffle exchanges the two 24-bit halves of
// every index value, whose 12-bit rows then swap in pairs, a delta swap of
// six operations.
struct ShuffleOrders {
    u8 block[32];  // BC1, BC2, and the colour halves of BC3
    u8 alpha[32];  // the alpha halves of BC3
};

const ShuffleOrders bc1Orders = {
    {0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12, 0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12}, {}};
const ShuffleOrders bc2Orders = {
    {6, 7, 4, 5, 2, 3, 0, 1, 8, 9, 10, 11, 15, 14, 13, 12, 6, 7, 4, 5, 2, 3, 0, 1, 8, 9, 10, 11, 15, 14, 13, 12}, {}};
const ShuffleOrders bc3Orders = {
    {0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12, 0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12},
    {0, 1, 5, 6, 7, 2, 3, 4, 8, 9, 13, 14, 15, 10, 11, 12, 0, 1, 5, 6, 7, 2, 3, 4, 8, 9, 13, 14, 15, 10, 11, 12}};

TOVRIC_AVX2_INLINE __m256i load256(const u8* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

TOVRIC_AVX2_INLINE void store256(u8* at, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v); }

// Flips the 64 bytes held in `low` and `high`.
template <bool Bc3>
TOVRIC_AVX2_INLINE void flip64(__m256i& low, __m256i& high, __m256i order, __m256i alphaOrder) {
    if constexpr (Bc3) {
        const __m256i alpha = _mm256_shuffle_epi8(_mm256_unpacklo_epi64(low, high), alphaOrder);
        const __m256i colour = _mm256_shuffle_epi8(_mm256_unpackhi_epi64(low, high), order);
        const __m256i lowerRows = _mm256_set1_epi64x(0x000FFF000FFF0000ll);
        const __m256i delta = _mm256_and_si256(_mm256_xor_si256(_mm256_srli_epi64(alpha, 12), alpha), lowerRows);
        const __m256i swapped = _mm256_xor_si256(alpha, _mm256_or_si256(delta, _mm256_slli_epi64(delta, 12)));
        low = _mm256_unpacklo_epi64(swapped, colour);
        high = _mm256_unpackhi_epi64(swapped, colour);
    } else {
        (void)alphaOrder;
        low = _mm256_shuffle_epi8(low, order);
        high = _mm256_shuffle_epi8(high, order);
    }
}

template <bool Bc3>
TOVRIC_AVX2 u64 swapFlippedShuffled(u8* a, u8* b, u64 size, const ShuffleOrders& orders) {
    const __m256i order = load256(orders.block);
    const __m256i alphaOrder = load256(orders.alpha);
    u64 i = 0;
    for (; i + 64 <= size; i += 64) {
        __m256i lowA = load256(a + i), highA = load256(a + i + 32);
        __m256i lowB = load256(b + i), highB = load256(b + i + 32);
        flip64<Bc3>(lowA, highA, order, alphaOrder);
        flip64<Bc3>(lowB, highB, order, alphaOrder);
        store256(a + i, lowB);
        store256(a + i + 32, highB);
        store256(b + i, lowA);
        store256(b + i + 32, highA);
    }
    return i;
}

template <bool Bc3>
TOVRIC_AVX2 u64 copyFlippedShuffled(u8* to, const u8* from, u64 size, const ShuffleOrders& orders) {
    const __m256i order = load256(orders.block);
    const __m256i alphaOrder = load256(orders.alpha);
    u64 i = 0;
    for (; i + 64 <= size; i += 64) {
        __m256i low = load256(from + i), high = load256(from + i + 32);
        flip64<Bc3>(low, high, order, alphaOrder);
        store256(to + i, low);
        store256(to + i + 32, high);
    }
    return i;
}

const ShuffleOrders& shuffleOrders(u16 pixelFormat) {
    return pixelFormat == PIXEL_FORMAT_BC1 ? bc1Orders : pixelFormat == PIXEL_FORMAT_BC2 ? bc2Orders : bc3Orders;
}

// The bytes of each row done by shuffles; the scalar code does the rest.
TOVRIC_AVX2 u64 swapFlippedShuffled(u8* a, u8* b, u64 size, u16 pixelFormat) {
    const ShuffleOrders& orders = shuffleOrders(pixelFormat);
    return pixelFormat == PIXEL_FORMAT_BC3 ? swapFlippedShuffled<true>(a, b, size, orders)
                                           : swapFlippedShuffled<false>(a, b, size, orders);
}

TOVRIC_AVX2 u64 copyFlippedShuffled(u8* to, const u8* from, u64 size, u16 pixelFormat) {
    const ShuffleOrders& orders = shuffleOrders(pixelFormat);
    return pixelFormat == PIXEL_FORMAT_BC3 ? copyFlippedShuffled<true>(to, from, size, orders)
                                           : copyFlippedShuffled<false>(to, from, size, orders);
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

void swapFlippedRows(u8* a, u8* b, u64 size, u16 pixelFormat) {
    if (!isBlockCompressed(pixelFormat)) {
        u8 held[256];
        for (u64 i = 0; a != b && i < size; i += sizeof(held)) {
            const u64 n = size - i < sizeof(held) ? size - i : sizeof(held);
            memcpy(held, a + i, n);
            memcpy(a + i, b + i, n);
            memcpy(b + i, held, n);
        }
        return;
    }
    u64 done = 0;
#if defined(TOVRIC_DDS_SHUFFLES)
    if (hasByteShuffles()) {
        done = swapFlippedShuffled(a, b, size, pixelFormat);
    }
#endif
    for (u64 i = done; i < size; i += 8) {
        const u64 fromA = load64(a + i);
        const u64 fromB = load64(b + i);
        store64(a + i, flipHalf(fromB, i, pixelFormat));
        store64(b + i, flipHalf(fromA, i, pixelFormat));
    }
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
        store64(to + i, flipHalf(load64(from + i), i, pixelFormat));
    }
}
