#pragma once
// Forced into every source of the Dorrable library: the interface functions that
// the programs call, rendererToWindowed and the two display-mode lists are
// exported by their plain names, and nothing else is.
#include "engine/render/rendererFunctions.h"

#define DORRABLE_EXPORT(called, returnType, name, parameters, arguments) \
    TOVRIC_IF_CALLED(called, extern "C" __declspec(dllexport) returnType name parameters;)
TOVRIC_RENDERER_FUNCTIONS(DORRABLE_EXPORT)
#undef DORRABLE_EXPORT

extern "C" __declspec(dllexport) void rendererToWindowed(Renderer* r);
extern "C" __declspec(dllexport) void getAvailableRendererResolutions(Renderer* r);
extern "C" __declspec(dllexport) void getAvailableRendererFrequenciesForResolution(Renderer* r);
