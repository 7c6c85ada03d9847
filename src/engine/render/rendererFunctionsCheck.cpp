// Build-time proof that the function list and renderer.h agree: every listed
// name is declared with exactly the listed signature, the list holds 97
// distinct names, and 35 of them are marked as called by the programs.
#include "engine/render/rendererFunctions.h"

#include <type_traits>

#define TOVRIC_CHECK_SIGNATURE(called, ret, name, params, args) \
    static_assert(std::is_same<decltype(&name), ret(*) params>::value, #name " differs from renderer.h");
TOVRIC_RENDERER_FUNCTIONS(TOVRIC_CHECK_SIGNATURE)
#undef TOVRIC_CHECK_SIGNATURE

namespace {

#define TOVRIC_NAME(called, ret, name, params, args) #name,
constexpr const char* listedNames[] = {TOVRIC_RENDERER_FUNCTIONS(TOVRIC_NAME)};
#undef TOVRIC_NAME

#define TOVRIC_CALLED(called, ret, name, params, args) +(called)
constexpr u32 calledCount = 0 TOVRIC_RENDERER_FUNCTIONS(TOVRIC_CALLED);
#undef TOVRIC_CALLED

constexpr bool sameText(const char* a, const char* b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr bool allDistinct() {
    const u32 n = sizeof(listedNames) / sizeof(listedNames[0]);
    for (u32 i = 0; i < n; ++i)
        for (u32 j = i + 1; j < n; ++j)
            if (sameText(listedNames[i], listedNames[j])) return false;
    return true;
}

static_assert(sizeof(listedNames) / sizeof(listedNames[0]) == RENDERER_FUNCTION_COUNT, "97 interface functions");
static_assert(calledCount == RENDERER_CALLED_FUNCTION_COUNT, "35 functions called by the programs");
static_assert(allDistinct(), "every interface name is listed once");

} // namespace
