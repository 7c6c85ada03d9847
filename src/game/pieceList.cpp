/*
 * Reads the texture names of the town's pieces and builds the mesh file name for a piece index.
 * readPieceList opens and closes the file around readPieceNames, which parses the stream, and
 * empties the list on failure so that callers see a whole list or none.
 */
#include "game/pieceList.h"

#include <stdio.h>
#include <string.h>

#include "engine/core/files.h"

static bool readBytes(FILE* file, void* out, size_t size) {
    return fread(out, 1, size, file) == size;
}

static u64 littleEndian(const u8* bytes, u32 size) {
    u64 value = 0;
    for (u32 i = size; i > 0; --i) {
        // Starting from the last byte makes the result independent of the host's byte order: bytes
        // 34 12 give 0x1234.
        value = (value << 8) | bytes[i - 1];
    }
    return value;
}

bool readPieceNames(FILE* file, DynamicArray<String>* names) {
    u8 field[8];
    if (!readBytes(file, field, 4)) {
        return false;
    }
    u32 count = u32(littleEndian(field, 4));
    char name[kPieceNameCapacity];
    for (u32 i = 0; i < count; ++i) {
        if (!readBytes(file, field, 8)) {
            return false;
        }
        u64 length = littleEndian(field, 8);
        // Checked before the read, which would otherwise overrun `name`. A full 512 bytes fit,
        // because assign adds the terminator in its own block.
        if (length == 0 || length > kPieceNameCapacity) {
            return false;
        }
        if (!readBytes(file, name, size_t(length)) || memchr(name, 0, size_t(length))) {
            return false;
        }
        String entry;
        entry.assign(name, length);
        names->push(entry);
    }
    return true;
}

bool readPieceList(const char* path, DynamicArray<String>* names) {
    names->clear();
    // Relative paths resolve against the program folder, as the file helpers' do.
    if (!setCurrentDirectoryToBase()) {
        return false;
    }
    FILE* file = fopen(path, "rb");
    if (!file) {
        return false;
    }
    bool ok = readPieceNames(file, names);
    fclose(file);
    if (!ok) {
        names->clear();
    }
    return ok;
}

bool pieceMeshName(const char* prefix, u32 index, char* out) {
    int written = snprintf(out, kPieceNameCapacity, "%s%u.dmesh", prefix, index);
    // snprintf returns the length it wanted without the terminator, so 511 is the longest name
    // that fits.
    return written > 0 && u32(written) < kPieceNameCapacity;
}
