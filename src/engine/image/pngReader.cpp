#include "engine/image/pngReader.h"

#include <setjmp.h>
#include <string.h>

#include <new>

#include "engine/image/imageLimits.h"
#include "engine/image/readStream.h"

namespace {

const u8 pngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// libpng's own handler would end the process; this one unwinds to readPNG.
[[noreturn]] void raisePngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void ignorePngWarning(png_structp, png_const_charp) {}

// Turns every kind of PNG into 8-bit grey, RGB or RGBA.
void requestEightBitSamples(png_structp png, png_infop info) {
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
    png_set_interlace_handling(png);
}

// Each colour byte becomes (c × a) / 255 in single precision, truncated. The
// 65,536 results are worked out once, in that very arithmetic, and looked up.
struct PremultipliedBytes {
    u8 byAlpha[256][256];  // [a][c]
};

const PremultipliedBytes& premultipliedBytes() {
    static const PremultipliedBytes table = [] {
        PremultipliedBytes t;
        for (int a = 0; a < 256; ++a) {
            for (int c = 0; c < 256; ++c) {
                t.byAlpha[a][c] = u8(f32(c) * f32(a) / 255.0f);
            }
        }
        return t;
    }();
    return table;
}

void premultiplyAlpha(u8* pixels, u64 pixelCount) {
    const PremultipliedBytes& table = premultipliedBytes();
    for (u64 i = 0; i < pixelCount; ++i) {
        u8* pixel = pixels + i * 4;
        const u8* row = table.byAlpha[pixel[3]];
        pixel[0] = row[pixel[0]];
        pixel[1] = row[pixel[1]];
        pixel[2] = row[pixel[2]];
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
    requestEightBitSamples(png, info);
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
    png_read_image(png, rows);
    delete[] rows;
    png_destroy_read_struct(&png, &info, nullptr);

    u8* result = pixels;
    if (channelCount == 4) {
        premultiplyAlpha(result, u64(imageWidth) * imageHeight);
    }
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
