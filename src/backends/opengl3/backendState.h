#pragma once
// What every file of the backend needs: the interface, the backend's own state
// and the OpenGL entry points.
#include "engine/render/renderer.h"
#include "backends/opengl3/glApi.h"
#include "backends/opengl3/rendererInternal.h"

inline RendererInternal& backendState(Renderer* r) { return *rendererInternal(r); }
