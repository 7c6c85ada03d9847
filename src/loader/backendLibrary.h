#pragma once
// Tamblor's choice of backend library: the Direct3D 12 one (Dorrable) when the
// system has Direct3D 12, the OpenGL 3.0 one (Plenwick) otherwise or when that
// fails, once. Libraries are loaded by full path from the program's own folder,
// so a file of the same name elsewhere on the search path is never taken.
#include "engine/render/renderer.h"

static const char* const DIRECT3D12_BACKEND_LIBRARY = "Dorrable.dll";
static const char* const OPENGL_BACKEND_LIBRARY = "Plenwick.dll";

// Probes the system's Direct3D 12 and loads and binds a backend library. False
// when none could be, with each library tried noted in the start-up report as
// missing or not valid; a library lacking a name that the programs call counts as
// not loaded. Needs the program folder worked out (initBasePath).
bool loadBackendLibrary();

// After a failed initRenderer: only when the system has Direct3D 12, and once.
bool canRetryWithOpenGLLibrary();

// Frees the failed library, zero-fills `r` as it was before the first
// initRenderer, and loads and binds Plenwick (noted in the start-up report when
// it cannot be). The caller has run the failed library's cleanupRenderer on `r`.
bool retryWithOpenGLLibrary(Renderer* r);

// At the very end: frees the library. No interface call follows, so textures
// released from here on give their handles back to no one.
void freeBackendLibrary();
