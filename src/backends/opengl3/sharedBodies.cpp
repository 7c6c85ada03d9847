// Interface names that share one body: placeholders that answer 0 or do nothing.
#include "backends/opengl3/backendState.h"

extern "C" u32 openVertexInputBufferInRenderer(Renderer*) { return 0; }
extern "C" u32 openIndexBufferInRenderer(Renderer*) __attribute__((nothrow, alias("openVertexInputBufferInRenderer")));
extern "C" u32 getUniformIDInRenderer(Renderer*) __attribute__((nothrow, alias("openVertexInputBufferInRenderer")));

// The frame needs no work at its end in this backend: SwapBuffers presents it.
extern "C" void endFrameInRenderer(Renderer*) {}
extern "C" void closeVertexInputBufferInRenderer(Renderer*) __attribute__((nothrow, alias("endFrameInRenderer")));
extern "C" void closeIndexBufferInRenderer(Renderer*) __attribute__((nothrow, alias("endFrameInRenderer")));
extern "C" void setShaderOutputInRenderer(Renderer*) __attribute__((nothrow, alias("endFrameInRenderer")));
