#include "engine/image/pngReader.h"

#include <setjmp.h>
#include <string.h>

#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/image/imageLimits.h"
#include "engine/image/readStream.h"

namespace {

const u8 pngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// libpng's own handler would end the process; this one unwinds to readPNG.
[[noreturn]] void raisePngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void ignorePngWarning(png_structp, png_const_charp) {}

// Turns every kind of PNG into 8-bit grey, RGB or RGBA. Returns the number of
// passes over the rows that reading takes (7 for an interlaced file, else 1).
int requestEightBitSamples(png_structp png, png_infop info) {
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) {
            png_set_tRNS_to_alpha(png);
        }
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (bitDepth == 16) {
        png_set_strip_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    return png_set_interlace_handling(png);
}

// Each colour byte becomes (c × a) / 255 in single precision, truncated. That is
// the integer quotient, which (x + 1 + (x >> 8)) >> 8 gives for every product x
// of two bytes; an alpha byte is multiplied by 255 and so stays as it was.
u8 premultiplied(u32 colour, u32 alpha) {
    const u32 product = colour * alpha;
    return u8((product + 1 + (product >> 8)) >> 8);
}

#if defined(__SSE2__)
// Two pixels as eight 16-bit lanes.
__m128i premultiplyTwoPixels(__m128i pixels) {
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    __m128i factors = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    factors = _mm_or_si128(_mm_and_si128(factors, colourLanes), alphaLanes);
    const __m128i product = _mm_mullo_epi16(pixels, factors);
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(product, _mm_set1_epi16(1)), _mm_srli_epi16(product, 8));
    return _mm_srli_epi16(sum, 8);
}
#endif

void premultiplyAlpha(u8* pixels, u64 pixelCount) {
    u64 i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(i32(0xFF000000u));
    for (; i + 4 <= pixelCount; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(pixels + i * 4);
        const __m128i four = _mm_loadu_si128(at);
        // Opaque pixels, common in pictures, keep their colour.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(four, alphaBytes), alphaBytes)) == 0xFFFF) continue;
        const __m128i low = premultiplyTwoPixels(_mm_unpacklo_epi8(four, zero));
        const __m128i high = premultiplyTwoPixels(_mm_unpackhi_epi8(four, zero));
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
    for (; i < pixelCount; ++i) {
        u8* pixel = pixels + i * 4;
        pixel[0] = premultiplied(pixel[0], pixel[3]);
        pixel[1] = premultiplied(pixel[1], pixel[3]);
        pixel[2] = premultiplied(pixel[2], pixel[3]);
    }
}

} // namespace

void readPngData(png_structp png, png_bytep buffer, png_size_t length) {
    FILE* file = static_cast<FILE*>(png_get_io_ptr(png));
    if (fread(buffer, 1, length, file) != length) {
        png_error(png, "the file ends inside the image");
    }
}

u8* readPNG(FILE* file, u16* width, u16* height, u16* channels) {
    u8 signature[8];
    if (fread(signature, 1, sizeof(signature), file) != sizeof(signature) ||
        memcmp(signature, pngSignature, sizeof(signature)) != 0) {
        return nullptr;
    }
    png_structp png = png_create_read_struct("1.6.37", nullptr, raisePngError, ignorePngWarning);
    if (!png) {
        return nullptr;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    // Written after setjmp and read after a longjmp, hence volatile.
    u8* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        delete[] pixels;
        delete[] rows;
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, file, readPngData);
    png_set_sig_bytes(png, 8);
    png_set_user_limits(png, maxImageSide, maxImageSide);
    png_read_info(png, info);
    const int passes = requestEightBitSamples(png, info);
    png_read_update_info(png, info);

    u32 imageWidth = png_get_image_width(png, info);
    u32 imageHeight = png_get_image_height(png, info);
    u32 channelCount = png_get_channels(png, info);
    u64 rowSize = png_get_rowbytes(png, info);
    if (png_get_bit_depth(png, info) != 8 || (channelCount != 1 && channelCount != 3 && channelCount != 4) ||
        rowSize != u64(imageWidth) * channelCount) {
        png_error(png, "unexpected sample layout");
    }
    pixels = new (std::nothrow) u8[rowSize * imageHeight];
    rows = new (std::nothrow) png_bytep[imageHeight];
    if (!pixels || !rows) {
        png_error(png, "out of memory");
    }
    // The file's top row lands last: rows are handed on bottom row first.
    for (u32 i = 0; i < imageHeight; ++i) {
        rows[i] = pixels + u64(imageHeight - 1 - i) * rowSize;
    }
    // A file read in one pass is premultiplied a row at a time, while the row is
    // still in cache; an interlaced one once all its passes are done.
    const bool premultiply = channelCount == 4;
    if (passes == 1) {
        for (u32 i = 0; i < imageHeight; ++i) {
            png_read_row(png, rows[i], nullptr);
            if (premultiply) premultiplyAlpha(rows[i], imageWidth);
        }
    } else {
        png_read_image(png, rows);
        if (premultiply) premultiplyAlpha(pixels, u64(imageWidth) * imageHeight);
    }
    delete[] rows;
    png_destroy_read_struct(&png, &info, nullptr);

    u8* result = pixels;
    *width = u16(imageWidth);
    *height = u16(imageHeight);
    *channels = u16(channelCount);
    return result;
}

u8* loadPNG(const char* path, u16* width, u16* height, u16* channels) {
    FILE* file = openReadStream(path);
    if (!file) {
        return nullptr;
    }
    u8* pixels = readPNG(file, width, height, channels);
    fclose(file);
    return pixels;
}
