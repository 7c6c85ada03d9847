#pragma once
// A backend library as Tamblor meets it, for the tests of Plenwick and Dorrable:
// the names in its export table, the interface bound by name, a window procedure
// that does for the library's window what the engine's does, and a triangle
// drawn through the bound functions (Windows only).
#include <windows.h>

#include <string>
#include <vector>

#include "engine/render/rendererFunctions.h"

// The interface names, sorted: all of them, or only those the programs call.
std::vector<std::string> interfaceNames(bool calledOnly);

// The library file's exported names, sorted, and its number of functions; false
// when the file cannot be read or has no readable export table.
bool readExportedNames(const char* path, std::vector<std::string>* names, u32* functionCount);

// The interface as the loader binds it: one pointer per name, null where the
// library lacks the name.
struct BoundInterface {
#define TOVRIC_POINTER(called, returnType, name, parameters, arguments) returnType(*name) parameters;
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_POINTER)
#undef TOVRIC_POINTER
};

// Looks every interface name up in the library. False, with the missing names in
// `missing`, when a name that must be there is not: any name, or with
// `calledOnly` one that the programs call.
bool bindInterface(HMODULE library, BoundInterface* bound, bool calledOnly, std::string* missing);

// The procedure to register with a bound library: it keeps the window's
// RendererWindow from WM_CREATE, writes the record's rectangle and resizes the
// Renderer's back buffers through `bound` on WM_SIZE, and keeps the window open
// on WM_CLOSE.
WNDPROC libraryWindowProcedure(const BoundInterface* bound, Renderer* renderer);

// A yellow, opaque triangle around the centre of the window in the format
// VERTEX_POS2_UV_RGBA, with the shader made from `source`, which declares the
// vec4 uniform "tint".
struct LibraryTriangle {
    Shader shader;
    u32 vertexBuffer;
    u32 indexBuffer;
};

// Loads, declares and compiles the shader and uploads the triangle; false when
// the shader does not load or compile.
bool makeLibraryTriangle(const BoundInterface& bound, Renderer* r, const char* source, LibraryTriangle* triangle);
