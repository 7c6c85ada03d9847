#pragma once
// The render-backend interface as Tamblor calls it: one address per function
// that the engine and the game call, looked up by name in the backend library.
// The loader library defines those 35 functions as forwarders through this
// table, so engine and game code call them exactly as in the programs that
// link a backend.
#include <windows.h>

#include "engine/render/rendererFunctions.h"

struct RendererFunctionTable {
#define TOVRIC_TABLE_ENTRY(called, returnType, name, parameters, arguments) \
    TOVRIC_IF_CALLED(called, returnType(*name) parameters;)
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_TABLE_ENTRY)
#undef TOVRIC_TABLE_ENTRY
};

extern RendererFunctionTable rendererFunctionTable;

// Looks the interface names up in `library` in the list's order, registerWndProc
// aside, and keeps the addresses of the 34 that the programs call. False when
// any of those 34 is missing; the table is then left empty.
bool bindRendererFunctions(HMODULE library);

// Looks up "registerWndProc" and keeps it; false when the library lacks it.
bool bindRegisterWndProc(HMODULE library);

// Forgets every address, for a library that is about to be freed.
void clearRendererFunctions();
