// POSIX stand-in for the file helpers, so that the portable readers build and
// run natively under the sanitizers. Same contract as the Windows helpers:
// paths resolve against `basePath` once it is set, sizes are 64-bit, and a
// read that stops short gives null.
#include <fcntl.h>
#include <stdint.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "engine/core/files.h"
#include "engine/core/pathSteps.h"

char* basePath = nullptr;

// Takes the folder of the running executable as the base: /opt/run/test gives /opt/run/, with the
// slash kept.
bool initBasePath(void*) {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
    // counts as a failure.
    if (length <= 0 || size_t(length) >= sizeof(path) - 1) return false;
    path[length] = 0;
    char* slash = strrchr(path, '/');
    if (slash) slash[1] = 0;
    // The copy is made before the old path is deleted, so a failed allocation leaves basePath as
    // it was.
    char* text = new (std::nothrow) char[strlen(path) + 1];
    if (!text) return false;
    strcpy(text, path);
    delete[] basePath;
    basePath = text;
    normalizeBasePath();
    return setCurrentDirectoryToBase();
}

void normalizeBasePath() { normalizePathText(basePath); }

bool setCurrentDirectoryToBase() { return !basePath || chdir(basePath) == 0; }

namespace {

// Goes back to the base folder before opening, so a relative path does not depend on a folder
// change made in between. Only regular files pass, since open would also accept a folder.
int openForReading(const char* path, u64* size) {
    if (!path || !setCurrentDirectoryToBase()) return -1;
    const int file = open(path, O_RDONLY);
    if (file < 0) return -1;
    struct stat info;
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(file);
        return -1;
    }
    *size = u64(info.st_size);
    return file;
}

bool readWhole(int file, u8* target, u64 size) {
    u64 done = 0;
    while (done < size) {
        // read may deliver less than asked, so it is repeated; 0 before `size` bytes means the
        // file ended early.
        const ssize_t got = read(file, target + done, size - done);
        if (got <= 0) return false;
        done += u64(got);
    }
    return true;
}

} // namespace

// 0 stands for an empty file as well as for one that cannot be opened.
u64 getFileSize(const char* path) {
    u64 size = 0;
    const int file = openForReading(path, &size);
    if (file < 0) return 0;
    close(file);
    return size;
}

// Uses the caller's buffer when the file fits, else a new[] block that the caller must delete: 100
// bytes with capacity 64 give a block. Comparing the result with `buffer` tells which.
u8* readFile(const char* path, void* buffer, u64 capacity) {
    u64 size = 0;
    const int file = openForReading(path, &size);
    if (file < 0) return nullptr;
    u8* data = nullptr;
    u8* block = nullptr;
    if (size <= u64(PTRDIFF_MAX)) {
        if (buffer && capacity >= size)
            data = static_cast<u8*>(buffer);
        else
            data = block = new (std::nothrow) u8[size];
        if (data && !readWhole(file, data, size)) {
            // `block` is null when the caller's buffer was used, so that buffer is not deleted.
            delete[] block;
            data = nullptr;
        }
    }
    close(file);
    return data;
}

char* readTextFile(const char* path) {
    u64 size = 0;
    const int file = openForReading(path, &size);
    if (file < 0) return nullptr;
    char* text = nullptr;
    // Strictly less, to leave room for the terminator.
    if (size < u64(PTRDIFF_MAX)) {
        text = new (std::nothrow) char[size + 1];
        if (text && readWhole(file, reinterpret_cast<u8*>(text), size)) {
            text[size] = 0;
        } else {
            delete[] text;
            text = nullptr;
        }
    }
    close(file);
    return text;
}
