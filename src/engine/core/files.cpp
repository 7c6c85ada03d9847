// Whole-file reads through CreateFileW, relative to the program folder.
#include <windows.h>

#include <new>

#include "engine/core/files.h"
#include "engine/core/filesWidePath.h"

namespace {

// Opens for reading after making the program folder current; INVALID_HANDLE_VALUE on failure.
HANDLE openForReading(const char* path) {
    if (!setCurrentDirectoryToBase()) return INVALID_HANDLE_VALUE;
    WidePath wide;
    if (!toWidePath(path, &wide)) return INVALID_HANDLE_VALUE;
    // Other readers may share the file, but opening it for writing fails while this handle is
    // open. A missing file is not created.
    return CreateFileW(wide.text, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

bool sizeOf(HANDLE file, u64* size) {
    LARGE_INTEGER value;
    if (!GetFileSizeEx(file, &value) || value.QuadPart < 0) return false;
    *size = u64(value.QuadPart);
    return true;
}

// Reads exactly size bytes, in pieces that fit ReadFile's 32-bit count.
bool readWhole(HANDLE file, u8* target, u64 size) {
    u64 done = 0;
    while (done < size) {
        const u64 left = size - done;
        // A piece is at most 1 GiB: a file of 2.5 GiB takes at least three reads, of 1, 1 and 0.5
        // GiB.
        const DWORD piece = left > 0x40000000u ? 0x40000000u : DWORD(left);
        DWORD got = 0;
        // A successful read of zero bytes means the file ended before `size`; without this test
        // the loop would never finish.
        if (!ReadFile(file, target + done, piece, &got, nullptr) || got == 0) return false;
        done += got;
    }
    return true;
}

} // namespace

u64 getFileSize(const char* path) {
    HANDLE file = openForReading(path);
    if (file == INVALID_HANDLE_VALUE) return 0;
    u64 size = 0;
    if (!sizeOf(file, &size)) size = 0;
    CloseHandle(file);
    return size;
}

u8* readFile(const char* path, void* buffer, u64 capacity) {
    HANDLE file = openForReading(path);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    u64 size = 0;
    u8* data = nullptr;
    u8* block = nullptr;
    // The bound keeps the size within what one array can hold, and also within size_t in a 32-bit
    // build.
    if (sizeOf(file, &size) && size <= u64(PTRDIFF_MAX)) {
        // An empty file still gives a non-null result, since new[] of zero bytes returns a
        // pointer; null is kept for failure.
        if (buffer && capacity >= size)
            data = static_cast<u8*>(buffer);
        else
            data = block = new (std::nothrow) u8[size];
        if (data && !readWhole(file, data, size)) {
            // `block` is null when the caller's buffer was the target, so that buffer is never
            // freed here, though it may hold part of the file.
            delete[] block;
            data = nullptr;
        }
    }
    CloseHandle(file);
    return data;
}

char* readTextFile(const char* path) {
    HANDLE file = openForReading(path);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    u64 size = 0;
    char* text = nullptr;
    // size + 1 must neither wrap nor exceed what one allocation can hold.
    if (sizeOf(file, &size) && size < u64(PTRDIFF_MAX)) {
        text = new (std::nothrow) char[size + 1];
        if (text && readWhole(file, reinterpret_cast<u8*>(text), size)) {
            text[size] = 0;
        } else {
            // Also reached when the allocation failed, where delete[] on null does nothing.
            delete[] text;
            text = nullptr;
        }
    }
    CloseHandle(file);
    return text;
}
