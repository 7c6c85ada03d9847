#pragma once
// The render-backend interface: the Renderer record and the 97 functions that
// every backend implements with undecorated names, so that a backend library
// can export them by name and the loader can bind them (list: rendererFunctions.h).
//
// `internal` holds the backend's private state, of type TOVRIC_RENDERER_STATE
// (RendererInternal unless the backend names its own). A backend linked into a
// program embeds it: only that backend's sources and the one file that defines
// the program's Renderer are compiled with TOVRIC_RENDERER_STATE_HEADER naming
// the header that defines the state (tovric_embed_renderer_state in CMake).
// Everywhere else `internal` is a pointer that a backend library's initRenderer
// sets. The fields the engine and the game read lie before `internal` and keep
// their offsets in both forms (checked below), so engine code is the same in
// every program.
//
// One program holds one form. Every source of the embedded form, and every
// definition of a program's Renderer (TOVRIC_PROGRAM_RENDERER), refers to a
// symbol naming its form; each form defines that symbol together with
// tovricOneRendererFormPerProgram (TOVRIC_RENDERER_FORM_DEFINITION). A program
// where two forms meet fails to link with "multiple definition of
// tovricOneRendererFormPerProgram", or with an undefined form symbol.
#include <stddef.h>

#include "engine/render/rendererTypes.h"

#if !defined(TOVRIC_RENDERER_STATE)
#define TOVRIC_RENDERER_STATE RendererInternal
#endif
#define TOVRIC_RENDERER_JOIN_(a, b) a##b
#define TOVRIC_RENDERER_JOIN(a, b) TOVRIC_RENDERER_JOIN_(a, b)

#if defined(TOVRIC_RENDERER_STATE_HEADER)
#include TOVRIC_RENDERER_STATE_HEADER
#define TOVRIC_RENDERER_EMBEDS_INTERNAL 1
#define TOVRIC_RENDERER_FORM TOVRIC_RENDERER_JOIN(tovricRendererEmbeds, TOVRIC_RENDERER_STATE)
#else
struct TOVRIC_RENDERER_STATE;
#define TOVRIC_RENDERER_EMBEDS_INTERNAL 0
#define TOVRIC_RENDERER_FORM tovricRendererPointsToItsState
#endif

extern "C" const char TOVRIC_RENDERER_FORM;

// Makes this source require its form in the program it is linked into.
#define TOVRIC_RENDERER_FORM_USE(name) \
    __attribute__((used)) static const char* const name = &TOVRIC_RENDERER_FORM

// Defines the form of this source; once per form, in the code that owns it.
#define TOVRIC_RENDERER_FORM_DEFINITION                \
    extern "C" const char TOVRIC_RENDERER_FORM = 0;    \
    extern "C" const char tovricOneRendererFormPerProgram = 0

// Defines the program's one Renderer, zero-filled before the program starts.
#define TOVRIC_PROGRAM_RENDERER(name)                              \
    TOVRIC_RENDERER_FORM_USE(TOVRIC_RENDERER_JOIN(name, FormUse)); \
    Renderer name

#if TOVRIC_RENDERER_EMBEDS_INTERNAL
TOVRIC_RENDERER_FORM_USE(tovricRendererEmbeddedFormUse);
#endif

struct Renderer {
    Shader* currentShader;
    i32 scissor[4]; // x0 (left), y1 (top), x1 (right), y0 (bottom); origin bottom-left
    u32 width;
    u32 height;

    char** resolutionNames;
    RendererResolution* resolutions;
    u32 resolutionCount;
    u32 resolutionIndex;

    char** frequencyNames;
    u32* frequencies;
    u32 frequencyCount;
    u32 frequencyIndex;

    char** monitorNames;
    u32 monitorCount;
    u32 monitorIndex;

    u32 screenMode;

#if TOVRIC_RENDERER_EMBEDS_INTERNAL
    TOVRIC_RENDERER_STATE internal;
#else
    TOVRIC_RENDERER_STATE* internal;
#endif

    bool backBuffersResized;
    u32 boundVertexBuffer;
    u32 boundIndexBuffer;

    u32 freeVertexInputBuffers[RENDERER_FREE_HANDLE_CAPACITY];
    u32 freeVertexInputBufferCount;
    u32 freeIndexBuffers[RENDERER_FREE_HANDLE_CAPACITY];
    u32 freeIndexBufferCount;
};

// The backend's state of a Renderer in this source's form. Its body differs
// between the forms, so each source keeps its own copy.
static inline TOVRIC_RENDERER_STATE* rendererInternal(Renderer* r) {
#if TOVRIC_RENDERER_EMBEDS_INTERNAL
    return &r->internal;
#else
    return r->internal;
#endif
}

#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
static_assert(offsetof(Renderer, currentShader) == 0, "Renderer layout");
static_assert(offsetof(Renderer, scissor) == 8, "Renderer layout");
static_assert(offsetof(Renderer, width) == 24, "Renderer layout");
static_assert(offsetof(Renderer, height) == 28, "Renderer layout");
static_assert(offsetof(Renderer, resolutionNames) == 32, "Renderer layout");
static_assert(offsetof(Renderer, frequencyNames) == 56, "Renderer layout");
static_assert(offsetof(Renderer, monitorNames) == 80, "Renderer layout");
static_assert(offsetof(Renderer, screenMode) == 96, "Renderer layout");
// Engine code compiled with the pointer form reads the fields above; an embedded
// state must not move them.
static_assert(offsetof(Renderer, internal) == 104, "Renderer layout");
#if !TOVRIC_RENDERER_EMBEDS_INTERNAL
static_assert(offsetof(Renderer, backBuffersResized) == 112, "Renderer layout");
static_assert(offsetof(Renderer, freeVertexInputBuffers) == 124, "Renderer layout");
static_assert(offsetof(Renderer, freeIndexBufferCount) == 8320, "Renderer layout");
#endif
#endif

extern "C" {

// ---- Lifecycle and frame ----------------------------------------------------
void registerWndProc(RendererWindowProcedure windowProcedure);
bool initRenderer(Renderer* r, RendererSettings settings, const char* title);
void cleanupRenderer(Renderer* r);
void beginFrameInRenderer(Renderer* r);
void endFrameInRenderer(Renderer* r);
void swapBuffersOnRenderer(Renderer* r);
void resizeBackBuffersOnRenderer(Renderer* r, u32 width, u32 height);
void registerForOnResizeInRenderer(Renderer* r, ResizeCallbackFunction function, void* userData);
void unRegisterForOnResizeInRenderer(Renderer* r, ResizeCallbackFunction function, void* userData);
i32 getMaxTextureSizeInRenderer(Renderer* r);
const char* getShaderSourceFileExtensionInRenderer(Renderer* r);

// ---- Screen modes, displays and the window ----------------------------------
void rendererToWindowed(Renderer* r);
bool rendererToFullscreen(Renderer* r);
void rendererToBorderlessWindow(Renderer* r);
void getAvailableRendererResolutions(Renderer* r);
void getAvailableRendererFrequenciesForResolution(Renderer* r);
bool setDisplayResolutionInRenderer(Renderer* r, i32 resolutionIndex);
bool setDisplayFrequencyInRenderer(Renderer* r, i32 frequencyIndex);
bool setMonitorInRenderer(Renderer* r, u32 monitorIndex);
i32 windowWidthInRenderer(Renderer* r);
i32 windowHeightInRenderer(Renderer* r);
u32 windowRefreshFrequencyInRenderer(Renderer* r);
void lockMouseInsideRendererWindow(Renderer* r, bool lock);
void lockMousePositionInRenderer(Renderer* r, i32 x, i32 y);

// ---- Render state, clears, viewport and scissor -----------------------------
void enableDepthTestOnRenderer(Renderer* r, bool enable);
bool isDepthTestEnabledInRenderer(Renderer* r);
void enableDepthMaskOnRenderer(Renderer* r, bool enable);
bool isDepthMaskEnabledInRenderer(Renderer* r);
void enableWireframeOnRenderer(Renderer* r, bool enable);
void clearFrameBuffer(Renderer* r);
void clearColorBufferOnRenderer(Renderer* r, const f32 rgba[4]);
void clearDepthOnRenderer(Renderer* r);
void setViewPortOnRenderer(Renderer* r, i32 x, i32 y, i32 width, i32 height);
void setScissorOnRenderer(Renderer* r, i32 x0, i32 y0, i32 x1, i32 y1);

// ---- Vertex-input and index buffers ------------------------------------------
u32 createVertexInputBufferInRenderer(Renderer* r, u32 vertexCount, const f32* data, VertexFormat format);
u32 updateVertexInputBufferInRenderer(Renderer* r, u32 handle, u32 vertexCount, const f32* data,
                                      VertexFormat format);
u32 updateVertexInputBufferFromIndexInRenderer(Renderer* r, u32 handle, u32 firstVertex, u32 vertexCount,
                                               const f32* data, VertexFormat format);
void deleteVertexInputBufferInRenderer(Renderer* r, u32 handle);
u32 openVertexInputBufferInRenderer(Renderer* r);
void closeVertexInputBufferInRenderer(Renderer* r);
u32 createIndexBufferInRendererWithData(Renderer* r, u32 indexCount, const u32* indices);
u32 updateIndexBufferInRenderer(Renderer* r, u32 handle, u32 indexCount, const u32* indices);
u32 createIndexBufferInRenderer(Renderer* r, u32 indexCount);
void deleteIndexBufferInRenderer(Renderer* r, u32 handle);
void bindIndexBufferInRenderer(Renderer* r, u32 handle);
u32 openIndexBufferInRenderer(Renderer* r);
void closeIndexBufferInRenderer(Renderer* r);

// ---- Plain buffers -------------------------------------------------------------
u32 createBufferInRenderer(Renderer* r);
u32 createVertexBufferInRenderer(Renderer* r);
void sendVerticesToBufferInRenderer(Renderer* r, u32 buffer, const f32* data, u32 count);
void sendDataToBufferInRenderer(Renderer* r, u32 buffer, const f32* data, u32 count);
void sendIndicesToBufferInRenderer(Renderer* r, u32 buffer, const u32* indices, u32 count);
void deleteBufferInRenderer(Renderer* r, u32 buffer);
void bindVertexBufferInRenderer(Renderer* r, u32 buffer);

// ---- Textures ------------------------------------------------------------------
u32 uploadTextureInRenderer(Renderer* r, const void* data, u64 dataSize, u16 width, u16 height,
                            TextureKind kind, WrapMode wrap, u16 mipsInData, u16 mipsWanted, u16 channels,
                            PixelFormat format, u32 handle);
void bindTextureInRenderer(Renderer* r, u32 texture, i32 unit);
u32 getTextureIDInRenderer(Renderer* r);
void pushFreeTextureDescriptorInRenderer(Renderer* r, u32 texture);
void setTextureSmoothInRenderer(Renderer* r, u32* texture, bool smooth);
void setTextureWrapModeInRenderer(Renderer* r, u32* texture, WrapMode wrap);

// ---- Shaders -------------------------------------------------------------------
bool loadShaderFromSourceInRenderer(Renderer* r, Shader* shader, const char* source);
void setShaderInputInRenderer(Renderer* r, Shader* shader, VertexFormat format, const UniformDesc* uniforms,
                              u32 count);
void setShaderOutputInRenderer(Renderer* r);
bool compileShaderInRenderer(Renderer* r, Shader* shader);
void bindShaderInRenderer(Renderer* r, Shader* shader);
void unbindShaderInRenderer(Renderer* r, Shader* shader);
void cleanupShaderInRenderer(Renderer* r, Shader* shader);
u32 getUniformIDInRenderer(Renderer* r);

// ---- Uniforms by name ------------------------------------------------------------
void sendMatrix4x4ToShaderInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrix);
void sendMatrix3x3ToShaderInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrix);
void sendSkeletonToShaderInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrices,
                                    u32 count);
void sendFloatToShaderInRenderer(Renderer* r, Shader* shader, const char* name, f32 value);
void sendUnsignedIntegerToShaderInRenderer(Renderer* r, Shader* shader, const char* name, u32 value);
void sendVector2DToShaderInRenderer(Renderer* r, Shader* shader, const char* name, Vector2D value);
void sendVector3DToShaderInRenderer(Renderer* r, Shader* shader, const char* name, Vector3D value);
void sendVector4DToShaderInRenderer(Renderer* r, Shader* shader, const char* name, Vector4D value);

// ---- Uniforms into one array element: byteOffset / element size picks it -------
void sendMatrix4x4ToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrix,
                                      u64 byteOffset);
void sendSkeletonToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, const f32* matrices,
                                     u32 count, u64 byteOffset);
void sendFloatToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, f32 value, u64 byteOffset);
void sendIntegerToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, i32 value, u64 byteOffset);
void sendUnsignedIntegerToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, u32 value,
                                            u64 byteOffset);
void sendVector2DToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, Vector2D value,
                                     u64 byteOffset);
void sendVector3DToShaderOInRenderer(Renderer* r, Shader* shader, const char* name, Vector3D value,
                                     u64 byteOffset);

// ---- Draws (triangle lists, 32-bit indices) ----------------------------------------
void drawIndexedInRenderer(Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexBuffer);
void drawIndexedSubIndexCountInRenderer(Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexBuffer,
                                        u32 indexCount);
void drawIndexedSubIndexSetInRenderer(Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexBuffer,
                                      u32 firstIndex, u32 indexCount);
void drawIndexedWithPreviousBuffersInRenderer(Renderer* r, Shader* shader);

// ---- Render textures and shadow maps (OpenGL only) ---------------------------------
void loadRenderTextureInRenderer(Renderer* r, RenderTexture* renderTexture);
void unloadRenderTextureFromRenderer(Renderer* r, RenderTexture* renderTexture);
void bindRenderTextureFrameBufferInRenderer(Renderer* r, RenderTexture* renderTexture);
void unbindRenderTextureFrameBufferInRenderer(Renderer* r, RenderTexture* renderTexture);
void loadShadowMapInRenderer(Renderer* r, ShadowMap* shadowMap);
void unloadShadowMapFromRenderer(Renderer* r, ShadowMap* shadowMap);
void bindShadowMapTextureInRenderer(Renderer* r, ShadowMap* shadowMap, i32 unit);
void bindShadowMapFrameBufferInRenderer(Renderer* r, ShadowMap* shadowMap);
void unbindShadowMapFrameBufferInRenderer(Renderer* r, ShadowMap* shadowMap);
void clearShadowMapInRenderer(Renderer* r, ShadowMap* shadowMap);

} // extern "C"
