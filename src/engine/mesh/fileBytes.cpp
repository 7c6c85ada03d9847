#include "engine/mesh/fileBytes.h"

#include <new>

#include "engine/core/files.h"

u8* readFileBytes(const char* path, u64* size) {
    *size = 0;
    if (!path) {
        return nullptr;
    }
    const u64 expected = getFileSize(path);
    if (expected == 0) {
        return nullptr;
    }
    u8* block = new (std::nothrow) u8[expected]();
    if (!block) {
        return nullptr;
    }
    // A file that grew meanwhile comes back in a new block of its new, larger
    // size; reading `expected` bytes of it stays inside.
    u8* data = readFile(path, block, expected);
    if (!data) {
        delete[] block;
        return nullptr;
    }
    if (data != block) {
        delete[] block;
    }
    *size = expected;
    return data;
}
