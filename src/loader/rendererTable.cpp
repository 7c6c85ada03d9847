// The interface bound by name: the look-ups that fill the table from a library,
// and the forwarders through it that the engine and the game call.
#include "loader/rendererTable.h"

#include <string.h>

#include "engine/math/vectors.h"

RendererFunctionTable rendererFunctionTable = {};

namespace {

// GetProcAddress hands out a generic function address; it becomes the
// interface function's own type through the one cast that is meant for that.
template <typename Function>
Function asFunction(FARPROC address) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

const char* const REGISTER_WND_PROC_NAME = "registerWndProc";

} // namespace

bool bindRendererFunctions(HMODULE library) {
    RendererFunctionTable bound = {};
    bool complete = true;
#define TOVRIC_LOOK_UP(called, returnType, name, parameters, arguments)                              \
    if (strcmp(#name, REGISTER_WND_PROC_NAME) != 0) {                                                \
        const FARPROC address = GetProcAddress(library, #name);                                      \
        TOVRIC_IF_CALLED(called, bound.name = asFunction<returnType(*) parameters>(address);          \
                         complete = complete && address;)                                             \
        (void)address;                                                                                \
    }
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_LOOK_UP)
#undef TOVRIC_LOOK_UP
    bound.registerWndProc = rendererFunctionTable.registerWndProc;
    rendererFunctionTable = complete ? bound : RendererFunctionTable{};
    return complete;
}

bool bindRegisterWndProc(HMODULE library) {
    rendererFunctionTable.registerWndProc =
        asFunction<decltype(rendererFunctionTable.registerWndProc)>(GetProcAddress(library, REGISTER_WND_PROC_NAME));
    return rendererFunctionTable.registerWndProc != nullptr;
}

void clearRendererFunctions() { rendererFunctionTable = RendererFunctionTable{}; }

// The interface functions the engine and the game call, each passing its
// arguments on to the bound library.
#define TOVRIC_FORWARD(called, returnType, name, parameters, arguments) \
    TOVRIC_IF_CALLED(called, extern "C" returnType name parameters { return rendererFunctionTable.name arguments; })
TOVRIC_RENDERER_FUNCTIONS(TOVRIC_FORWARD)
#undef TOVRIC_FORWARD
