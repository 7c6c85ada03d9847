// The program folder: worked out once from the module path, normalised, and
// made the current directory before data files are opened.
#include <windows.h>

#include <new>

#include "engine/core/files.h"
#include "engine/core/filesWidePath.h"
#include "engine/core/pathSteps.h"

char* basePath = nullptr;

static const u32 MODULE_PATH_UNITS = 512;

bool initBasePath(void* module) {
    wchar_t path[MODULE_PATH_UNITS];
    const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(module), path, MODULE_PATH_UNITS);
    // A path cut by the buffer names some other folder: refuse it.
    if (length == 0 || length >= MODULE_PATH_UNITS) return false;
    for (DWORD i = length - 1; i >= 1; --i) {
        if (path[i] == L'\\') {
            path[i + 1] = 0;
            break;
        }
    }
    for (wchar_t* c = path; *c; ++c)
        if (*c == L'\\') *c = L'/';

    const int bytes = WideCharToMultiByte(CP_UTF8, 0, path, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return false;
    char* text = new (std::nothrow) char[bytes];
    if (!text) return false;
    if (WideCharToMultiByte(CP_UTF8, 0, path, -1, text, bytes, nullptr, nullptr) != bytes) {
        delete[] text;
        return false;
    }
    delete[] basePath;
    basePath = text;
    normalizeBasePath();
    return setCurrentDirectoryToBase();
}

void normalizeBasePath() {
    if (!basePath || !basePath[0] || !basePath[1]) return;
    WidePath wide;
    if (!toWidePath(basePath, &wide)) return;
    normalizePathText(wide.text);
    // The result is never longer than the text it came from.
    const int room = lstrlenA(basePath) + 1;
    WideCharToMultiByte(CP_UTF8, 0, wide.text, -1, basePath, room, nullptr, nullptr);
}

bool setCurrentDirectoryToBase() {
    if (!basePath) return true;
    WidePath wide;
    if (!toWidePath(basePath, &wide)) return false;
    return SetCurrentDirectoryW(wide.text) != 0;
}
