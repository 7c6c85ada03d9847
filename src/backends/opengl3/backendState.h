#pragma once
// The OpenGL 3.0 backend: all 97 interface functions over OpenGL 3.0 and WGL,
// with the program's window, its screen modes and display lists. GLSL shaders
// (#version 130) carry both stages in one text. Vertex formats 2, 5, 7 and 14
// have no attribute table; there are no vertex array objects, so every draw sets
// its attribute pointers again. Nothing here is thread-safe: every function runs
// on the thread that made the window.
//
// This header is what every file of the backend needs: the interface, the
// backend's own state and the OpenGL entry points.
#include "engine/render/renderer.h"
#include "backends/opengl3/glApi.h"
#include "backends/opengl3/rendererInternal.h"

static inline RendererInternal& backendState(Renderer* r) { return *rendererInternal(r); }
