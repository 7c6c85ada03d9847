// Where Tamblor picks its backend library and falls back to OpenGL: Dorrable
// when the system has Direct3D 12, otherwise Plenwick; Plenwick too when
// Dorrable cannot be loaded or bound, and once more when its initRenderer fails.
#include "loader/backendLibrary.h"

#include <windows.h>
#include <string.h>

#include <new>

#include "engine/core/files.h"
#include "engine/core/filesWidePath.h"
#include "engine/core/startupReport.h"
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

HMODULE loadFromProgramFolder(const char* fileName, FileFault* fault) {
    *fault = FILE_NOT_VALID;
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
    HMODULE library = LoadLibraryW(wide.text);
    // A file that is there and still does not load is damaged, cut short or not a
    // library of this system.
    if (!library && GetFileAttributesW(wide.text) == INVALID_FILE_ATTRIBUTES) *fault = FILE_MISSING;
    return library;
}

// A library that lacks any name the programs call is as good as none: nothing
// may ever be called through a missing address. `fault` says why there is none.
HMODULE loadAndBind(const char* fileName, FileFault* fault) {
    HMODULE library = loadFromProgramFolder(fileName, fault);
    if (!library) return nullptr;
    if (bindRendererFunctions(library) && bindRegisterWndProc(library)) return library;
    clearRendererFunctions();
    FreeLibrary(library);
    *fault = FILE_NOT_VALID;
    return nullptr;
}

} // namespace

bool loadBackendLibrary() {
    QuietLoads quiet;
    systemHasDirect3D12 = systemHasLibrary(L"d3d12.dll");
    FileFault direct3D12Fault = FILE_MISSING;
    FileFault openGLFault = FILE_MISSING;
    if (systemHasDirect3D12) backendLibrary = loadAndBind(DIRECT3D12_BACKEND_LIBRARY, &direct3D12Fault);
    if (!backendLibrary) backendLibrary = loadAndBind(OPENGL_BACKEND_LIBRARY, &openGLFault);
    if (backendLibrary) return true;
    // Only when none could be taken does a library's fault explain the failed start.
    if (systemHasDirect3D12) noteUnusableFile(DIRECT3D12_BACKEND_LIBRARY, direct3D12Fault);
    noteUnusableFile(OPENGL_BACKEND_LIBRARY, openGLFault);
    return false;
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
    FileFault fault = FILE_MISSING;
    backendLibrary = loadAndBind(OPENGL_BACKEND_LIBRARY, &fault);
    if (!backendLibrary) noteUnusableFile(OPENGL_BACKEND_LIBRARY, fault);
    return backendLibrary != nullptr;
}

void freeBackendLibrary() {
    programRenderer = nullptr;
    clearRendererFunctions();
    if (backendLibrary) FreeLibrary(backendLibrary);
    backendLibrary = nullptr;
}
