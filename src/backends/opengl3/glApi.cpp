/*
 * Defines the pointers listed in GL_ENTRY_POINTS and fills them by name through
 * glEntryPointSource, which by default needs a current OpenGL context.
 */
#include "backends/opengl3/glApi.h"

#define GL_DEFINE_ENTRY_POINT(type, name) type name;
GL_ENTRY_POINTS(GL_DEFINE_ENTRY_POINT)
#undef GL_DEFINE_ENTRY_POINT

GLEntryPointSource glEntryPointSource = wglGetProcAddress;

template <typename Function>
static void fetch(Function& function, const char* name, const char** firstMissing) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(glEntryPointSource(name)));
    // Keeps the first missing name while the fetch goes on through the rest of the list.
    if (!function && !*firstMissing) *firstMissing = name;
}

bool loadGLFunctions(const char** firstMissing) {
    const char* missing = nullptr;
#define GL_FETCH_ENTRY_POINT(type, name) fetch(name, #name, &missing);
    GL_ENTRY_POINTS(GL_FETCH_ENTRY_POINT)
#undef GL_FETCH_ENTRY_POINT
    if (firstMissing) *firstMissing = missing;
    return missing == nullptr;
}
