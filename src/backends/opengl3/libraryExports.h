#pragma once
// Forced into every source of the Plenwick library: the 97 interface functions
// are exported by their plain names, and nothing else is.
#include "engine/render/rendererFunctions.h"

#define PLENWICK_EXPORT(called, returnType, name, parameters, arguments) \
    extern "C" __declspec(dllexport) returnType name parameters;
TOVRIC_RENDERER_FUNCTIONS(PLENWICK_EXPORT)
#undef PLENWICK_EXPORT
