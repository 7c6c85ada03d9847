#include "loader/backendLibrary.h"

#include <windows.h>
#include <string.h>

#include <new>

#include "engine/core/files.h"
#include "engine/core/filesWidePath.h"
#include "engine/render/programRenderer.h"
#include "loader/rendererTable.h"

namespace {

HMODULE backendLibrary = nullptr;
bool systemHasDirect3D12 = false;
bool retried = false;

// A library that cannot be loaded must not stop the program with the system's
// own error box; the caller's error mode comes back afterwards.
struct QuietLoads {
    UINT previous = GetErrorMode();
    QuietLoads() { SetErrorMode(previous | SEM_NOGPFAULTERRORBOX); }
    ~QuietLoads() { SetErrorMode(previous); }
    QuietLoads(const QuietLoads&) = delete;
    QuietLoads& operator=(const QuietLoads&) = delete;
};

// Only the system folder's copy answers for the system, never one beside the
// program or in the working folder.
bool systemHasLibrary(const wchar_t* name) {
    HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library) return false;
    FreeLibrary(library);
    return true;
}

HMODULE loadFromProgramFolder(const char* fileName) {
    if (!basePath) return nullptr;
    const size_t folderBytes = strlen(basePath);
    const size_t nameBytes = strlen(fileName);
    char* path = new (std::nothrow) char[folderBytes + nameBytes + 1];
    if (!path) return nullptr;
    memcpy(path, basePath, folderBytes);
    memcpy(path + folderBytes, fileName, nameBytes + 1);
    WidePath wide;
    const bool converted = toWidePath(path, &wide);
    delete[] path;
    if (!converted) return nullptr;
    for (wchar_t* c = wide.text; *c; ++c)
        if (*c == L'/') *c = L'\\';
    return LoadLibraryW(wide.text);
}

// A library that lacks any name the programs call is as good as none: nothing
// may ever be called through a missing address.
HMODULE loadAndBind(const char* fileName) {
    HMODULE library = loadFromProgramFolder(fileName);
    if (!library) return nullptr;
    if (bindRendererFunctions(library) && bindRegisterWndProc(library)) return library;
    clearRendererFunctions();
    FreeLibrary(library);
    return nullptr;
}

} // namespace

bool loadBackendLibrary() {
    QuietLoads quiet;
    systemHasDirect3D12 = systemHasLibrary(L"d3d12.dll");
    if (systemHasDirect3D12) backendLibrary = loadAndBind(DIRECT3D12_BACKEND_LIBRARY);
    if (!backendLibrary) backendLibrary = loadAndBind(OPENGL_BACKEND_LIBRARY);
    return backendLibrary != nullptr;
}

bool canRetryWithOpenGLLibrary() { return systemHasDirect3D12 && !retried; }

bool retryWithOpenGLLibrary(Renderer* r) {
    retried = true;
    QuietLoads quiet;
    clearRendererFunctions();
    if (backendLibrary) FreeLibrary(backendLibrary);
    // Everything the failed backend kept in the record (its state, lists and
    // handles) went with it.
    memset(static_cast<void*>(r), 0, sizeof(*r));
    backendLibrary = loadAndBind(OPENGL_BACKEND_LIBRARY);
    return backendLibrary != nullptr;
}

void freeBackendLibrary() {
    programRenderer = nullptr;
    clearRendererFunctions();
    if (backendLibrary) FreeLibrary(backendLibrary);
    backendLibrary = nullptr;
}
