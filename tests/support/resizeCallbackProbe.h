#pragma once
// The resize callback of both backends' lifecycle tests: each call keeps the size
// it was given in its probe (the user data), with the Renderer's
// backBuffersResized at that moment where a test names the Renderer, and adds the
// probe's name to `calls`, in the order of the calls.
#include <string>
#include <vector>

#include "engine/render/renderer.h"

struct CallbackProbe {
    const char* name;
    u32 width;
    u32 height;
    bool flagDuringCall = false;
};

inline std::vector<std::string> calls;

// The Renderer whose backBuffersResized the calls note; none: they note false.
inline const Renderer* probedRenderer = nullptr;

inline void recordCall(void* userData, u32 width, u32 height) {
    CallbackProbe* probe = static_cast<CallbackProbe*>(userData);
    probe->width = width;
    probe->height = height;
    probe->flagDuringCall = probedRenderer && probedRenderer->backBuffersResized;
    calls.push_back(probe->name);
}
