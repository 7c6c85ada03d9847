/*
 * Builds BMP, PNG and DDS files in memory from fixtures. BMP and DDS headers are laid out by hand:
 * a zeroed buffer is sized first, fields are put at fixed offsets, and the pixel data is appended
 * last. Values go in as given, without checks, so tests can describe files that contradict
 * themselves. PNG goes through libpng, which refuses some fixtures itself.
 */
#include "imageFixtures.h"

#include <string.h>

// Overwrites four bytes that must already exist; the buffer is not grown. 0x00FF0005 is stored as
// 05 00 FF 00.
void putLittleEndian32(Bytes& bytes, size_t offset, u32 value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = u8(value >> (8 * i));
    }
}

static void putLittleEndian16(Bytes& bytes, size_t offset, u16 value) {
    bytes[offset] = u8(value);
    bytes[offset + 1] = u8(value >> 8);
}

Bytes makeBmp(const BmpFixture& f) {
    // The fields below reach byte 37, so infoSize and gap must come to at least 24.
    Bytes bytes(14 + f.infoSize + f.gap, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    u32 offset = 14 + f.infoSize + f.gap;
    putLittleEndian32(bytes, 2, u32(offset + f.pixelData.size()));
    putLittleEndian32(bytes, 10, offset);
    putLittleEndian32(bytes, 14, f.infoSize);
    putLittleEndian32(bytes, 18, u32(f.width));
    // A negative height is stored in two's complement: -2 becomes FE FF FF FF.
    putLittleEndian32(bytes, 22, u32(f.height));
    putLittleEndian16(bytes, 26, 1);
    putLittleEndian16(bytes, 28, f.bitCount);
    putLittleEndian32(bytes, 30, f.compression);
    putLittleEndian32(bytes, 34, f.imageSizeField);
    for (u32 i = 0; i < f.gap; ++i) {
        bytes[14 + f.infoSize + i] = 0xEE;
    }
    bytes.insert(bytes.end(), f.pixelData.begin(), f.pixelData.end());
    return bytes;
}

Bytes padBmpRows(const Bytes& tight, u32 width, u32 height) {
    // Rounds a row up to a multiple of four: width 1 gives 4, width 2 gives 8 and width 3 gives
    // 12.
    u32 stride = (width * 3 + 3) & ~3u;
    Bytes padded(size_t(stride) * height, 0xAB);
    for (u32 y = 0; y < height; ++y) {
        memcpy(&padded[size_t(y) * stride], &tight[size_t(y) * width * 3], width * 3);
    }
    return padded;
}

// libpng calls this many times for one image, so each piece goes on the end.
static void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Without a flush function libpng would use its own, which takes the io pointer for a FILE.
static void flushNothing(png_structp) {}

Bytes makePng(const PngFixture& f) {
    Bytes out;
    // With no error handlers given, libpng jumps to the setjmp point on an error, so that point
    // must be set before the writing starts.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No bytes when libpng refuses the fixture: no reader accepts an empty file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Bytes();
    }
    png_set_write_fn(png, &out, appendToBytes, flushNothing);
    png_set_IHDR(png, info, f.width, f.height, f.bitDepth, f.colorType,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and its alpha must be set before png_write_info, which writes their chunks.
    if (!f.palette.empty()) {
        png_set_PLTE(png, info, f.palette.data(), int(f.palette.size()));
    }
    if (!f.paletteAlpha.empty()) {
        png_set_tRNS(png, info, f.paletteAlpha.data(), int(f.paletteAlpha.size()), nullptr);
    }
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const Bytes& row : f.rows) {
        rows.push_back(const_cast<png_bytep>(row.data()));
    }
    // Reads one pointer for each row of the height, so the fixture must hold that many full rows.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes makeDds(const DdsFixture& f) {
    Bytes bytes(128, 0);
    memcpy(bytes.data(), "DDS ", 4);
    putLittleEndian32(bytes, 4, 124);
    // The mip count flag is set only above one level, while the count itself is written in either
    // case.
    putLittleEndian32(bytes, 8, 0x1007 | (f.mipCount > 1 ? 0x20000 : 0));
    putLittleEndian32(bytes, 12, f.height);
    putLittleEndian32(bytes, 16, f.width);
    putLittleEndian32(bytes, 20, f.linearSize);
    putLittleEndian32(bytes, 28, f.mipCount);
    putLittleEndian32(bytes, 76, 32);
    putLittleEndian32(bytes, 80, f.pixelFormatFlags);
    // Copies exactly four characters, without a terminator.
    memcpy(&bytes[84], f.fourCC, 4);
    putLittleEndian32(bytes, 88, f.bitCount);
    for (int i = 0; i < 4; ++i) {
        putLittleEndian32(bytes, 92 + 4 * i, f.masks[i]);
    }
    putLittleEndian32(bytes, 108, 0x1000);
    // The extension sits between header and data, moving the data from byte 128 to 148.
    if (f.dx10) {
        Bytes extension(20, 0);
        putLittleEndian32(extension, 0, f.dxgiFormat);
        putLittleEndian32(extension, 4, f.resourceDimension);
        putLittleEndian32(extension, 12, 1);
        bytes.insert(bytes.end(), extension.begin(), extension.end());
    }
    bytes.insert(bytes.end(), f.data.begin(), f.data.end());
    return bytes;
}
