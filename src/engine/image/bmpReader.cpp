/*
 * Checks a BMP's headers against the size limits and the measured stream length before allocating,
 * then reads all rows with one call. loadBMP adds opening and closing the file, and passes the
 * block to its caller, who releases it with delete[].
 */
#include "engine/image/bmpReader.h"

#include <new>

#include "engine/image/readStream.h"
#include "engine/image/imageLimits.h"

namespace {

const u32 fileHeaderSize = 14;
const u32 infoHeaderSize = 40;

} // namespace

bool readBmpPixels(FILE* file, BmpPixels* out) {
    u64 fileLength = 0;
    // Measuring also rewinds, so the header read below starts at byte 0.
    if (!measureStream(file, &fileLength)) {
        return false;
    }
    u8 header[fileHeaderSize + infoHeaderSize];
    if (fread(header, 1, sizeof(header), file) != sizeof(header)) {
        return false;
    }
    if (header[0] != 'B' || header[1] != 'M') {
        return false;
    }
    u32 dataOffset = readLittleEndian32(header + 10);
    u32 infoSize = readLittleEndian32(header + 14);
    i32 width = i32(readLittleEndian32(header + 18));
    i32 height = i32(readLittleEndian32(header + 22));
    u16 bitCount = readLittleEndian16(header + 28);
    u32 compression = readLittleEndian32(header + 30);
    // Top-down files (negative height) and every packed or compressed layout are refused.
    if (infoSize < infoHeaderSize || bitCount != 24 || compression != 0) {
        return false;
    }
    // The signs are tested first, so the casts to u32 keep the values. The upper limit also lets
    // loadBMP narrow both sides to u16 without loss.
    if (width <= 0 || height <= 0 || u32(width) > maxImageSide || u32(height) > maxImageSide) {
        return false;
    }
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes, 15 + 3 is 18, and the mask leaves
    // 16.
    u32 stride = (u32(width) * 3 + 3) & ~3u;
    u64 size = u64(stride) * u64(height);
    // The image size field is optional for uncompressed files and often wrong, so
    // the rows are measured from the dimensions and checked against the file.
    if (dataOffset < fileHeaderSize + infoSize || u64(dataOffset) + size > fileLength) {
        return false;
    }
    // The offset lies within a length that ftell gave as a long, so this cast cannot overflow.
    if (fseek(file, long(dataOffset), SEEK_SET) != 0) {
        return false;
    }
    u8* rows = new (std::nothrow) u8[size];
    if (!rows) {
        return false;
    }
    if (fread(rows, 1, size, file) != size) {
        delete[] rows;
        return false;
    }
    out->rows = rows;
    out->width = u32(width);
    out->height = u32(height);
    out->stride = stride;
    return true;
}

u8* loadBMP(const char* path, u16* width, u16* height) {
    FILE* file = openReadStream(path);
    if (!file) {
        return nullptr;
    }
    BmpPixels pixels;
    bool ok = readBmpPixels(file, &pixels);
    fclose(file);
    if (!ok) {
        return nullptr;
    }
    *width = u16(pixels.width);
    *height = u16(pixels.height);
    return pixels.rows;
}
