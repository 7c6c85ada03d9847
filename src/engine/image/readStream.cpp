#include "engine/image/readStream.h"

#include "engine/core/files.h"

#if defined(_WIN32)
#include "engine/core/filesWidePath.h"

// The C runtime's fopen reads narrow paths in the ANSI code page, so UTF-8
// paths go through their UTF-16 form.
FILE* openReadStream(const char* path) {
    setCurrentDirectoryToBase();
    WidePath widePath;
    if (!toWidePath(path, &widePath)) {
        return nullptr;
    }
    return _wfopen(widePath.text, L"rb");
}

#else

FILE* openReadStream(const char* path) {
    setCurrentDirectoryToBase();
    return fopen(path, "rb");
}

#endif
