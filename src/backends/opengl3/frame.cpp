// The frame functions and the resize callbacks: a resize sets the viewport and
// scissor at once, and its callbacks run at the next beginFrameInRenderer.
#include "backends/opengl3/backendState.h"
#include "engine/render/resizeCallbacks.h"

extern "C" void beginFrameInRenderer(Renderer* r) {
    // Several resizes between two frames set the same flag, so the callbacks run once and find the
    // last size in the renderer.
    if (!r->backBuffersResized) return;
    callResizeCallbacks(backendState(r).resizeCallbacks, r);
    r->backBuffersResized = false;
}

extern "C" void swapBuffersOnRenderer(Renderer* r) { SwapBuffers(backendState(r).window.deviceContext); }

extern "C" void resizeBackBuffersOnRenderer(Renderer* r, u32 width, u32 height) {
    glViewport(0, 0, GLsizei(width), GLsizei(height));
    // Kept as left, top, right, bottom with y growing upwards: 800 x 600 is stored as 0, 600, 800,
    // 0, while glScissor takes the lower left corner and the size.
    r->scissor[0] = 0;
    r->scissor[1] = i32(height);
    r->scissor[2] = i32(width);
    r->scissor[3] = 0;
    glScissor(0, 0, GLsizei(width), GLsizei(height));
    r->width = width;
    r->height = height;
    r->backBuffersResized = true;
}

extern "C" void registerForOnResizeInRenderer(Renderer* r, ResizeCallbackFunction function, void* userData) {
    backendState(r).resizeCallbacks.push({function, userData});
}

extern "C" void unRegisterForOnResizeInRenderer(Renderer* r, ResizeCallbackFunction function, void* userData) {
    DynamicArray<ResizeCallback>& callbacks = backendState(r).resizeCallbacks;
    for (u32 i = 0; i < callbacks.count; ++i) {
        if (callbacks[i].function == function && callbacks[i].userData == userData) {
            // The last entry fills the gap, so removal can change the order of the callbacks. One
            // call removes one match; a pair registered twice has to be removed twice.
            callbacks[i] = callbacks[callbacks.count - 1];
            --callbacks.count;
            return;
        }
    }
}
