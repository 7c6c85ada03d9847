/*
 * Turns one table of function descriptions into whatever code a source needs for each of them: a
 * source defines a five-parameter macro, hands its name to the list, and the preprocessor pastes
 * that macro's body once per entry, in list order. A second set of macros lets such a body emit
 * text only for entries whose first field is 1. Two hand-written totals stand beside the table,
 * and static assertions compare them with what the table really holds, so an entry added, removed
 * or re-marked on its own stops the build. Nothing here exists at run time except the two
 * constants.
 */
#pragma once
// The one list of the 97 render-backend interface functions, for code that must
// treat them all alike (the loader's table and forwarding, export lists, tests).
// Each entry: X(calledByPrograms, returnType, name, (parameters), (arguments)).
// calledByPrograms is 1 for the 35 names that the programs call and that every
// backend library must export; the order is registerWndProc, then the order in
// which the loader looks the names up. Checked against renderer.h at build time.
#include "engine/render/renderer.h"

// X must be a function-like macro taking five arguments. Parameters and arguments are wrapped in
// parentheses so that their commas do not split them; the wrapped text can then follow other
// tokens directly, as ret(*) params gives bool(*)(Renderer* r) for rendererToFullscreen, and name
// args gives a complete call. Entries have no separator between them, so X supplies its own: a
// comma for an array, a semicolon for declarations, or an operator. With +(called) after a leading
// 0, the first four entries give 0 +(1) +(1) +(1) +(0), which is 3. The name is a bare identifier,
// so #name yields the text of the undecorated export. Every entry but the last needs its closing
// backslash, and a // comment on an entry would swallow all entries after it, because lines are
// joined before comments are removed. The
#define TOVRIC_RENDERER_FUNCTIONS(X) \
    X(1, void, registerWndProc, (RendererWindowProcedure windowProcedure), (windowProcedure)) \
    X(1, bool, initRenderer, (Renderer* r, RendererSettings settings, const char* title), (r, settings, title)) \
    X(1, void, cleanupRenderer, (Renderer* r), (r)) \
    X(0, void, enableDepthTestOnRenderer, (Renderer* r, bool enable), (r, enable)) \
    X(0, void, enableWireframeOnRenderer, (Renderer* r, bool enable), (r, enable)) \
    X(1, void, clearFrameBuffer, (Renderer* r), (r)) \
    X(1, void, clearColorBufferOnRenderer, (Renderer* r, const f32* rgba), (r, rgba)) \
    X(0, void, clearDepthOnRenderer, (Renderer* r), (r)) \
    X(0, void, enableDepthMaskOnRenderer, (Renderer* r, bool enable), (r, enable)) \
    X(1, void, setViewPortOnRenderer, (Renderer* r, i32 x, i32 y, i32 width, i32 height), (r, x, y, width, height)) \
    X(1, void, resizeBackBuffersOnRenderer, (Renderer* r, u32 width, u32 height), (r, width, height)) \
    X(1, void, setScissorOnRenderer, (Renderer* r, i32 x0, i32 y0, i32 x1, i32 y1), (r, x0, y0, x1, y1)) \
    X(1, void, swapBuffersOnRenderer, (Renderer* r), (r)) \
    X(0, void, rendererToWindowed, (Renderer* r), (r)) \
    X(0, bool, rendererToFullscreen, (Renderer* r), (r)) \
    X(0, void, rendererToBorderlessWindow, (Renderer* r), (r)) \
    X(0, void, getAvailableRendererResolutions, (Renderer* r), (r)) \
    X(0, void, getAvailableRendererFrequenciesForResolution, (Renderer* r), (r)) \
    X(0, void, lockMouseInsideRendererWindow, (Renderer* r, bool lock), (r, lock)) \
    X(0, void, lockMousePositionInRenderer, (Renderer* r, i32 x, i32 y), (r, x, y)) \
    X(0, u32, createVertexBufferInRenderer, (Renderer* r), (r)) \
    X(0, u32, createBufferInRenderer, (Renderer* r), (r)) \
    X(0, u32, createIndexBufferInRenderer, (Renderer* r, u32 indexCount), (r, indexCount)) \
    X(1, u32, createVertexInputBufferInRenderer, (Renderer* r, u32 vertexCount, const f32* data, VertexFormat format), (r, vertexCount, data, format)) \
    X(1, u32, updateVertexInputBufferInRenderer, (Renderer* r, u32 handle, u32 vertexCount, const f32* data, VertexFormat format), (r, handle, vertexCount, data, format)) \
    X(0, u32, updateVertexInputBufferFromIndexInRenderer, (Renderer* r, u32 handle, u32 firstVertex, u32 vertexCount, const f32* data, VertexFormat format), (r, handle, firstVertex, vertexCount, data, format)) \
    X(0, u32, openVertexInputBufferInRenderer, (Renderer* r), (r)) \
    X(0, void, closeVertexInputBufferInRenderer, (Renderer* r), (r)) \
    X(1, u32, createIndexBufferInRendererWithData, (Renderer* r, u32 indexCount, const u32* indices), (r, indexCount, indices)) \
    X(1, u32, updateIndexBufferInRenderer, (Renderer* r, u32 handle, u32 indexCount, const u32* indices), (r, handle, indexCount, indices)) \
    X(0, u32, openIndexBufferInRenderer, (Renderer* r), (r)) \
    X(0, void, closeIndexBufferInRenderer, (Renderer* r), (r)) \
    X(1, u32, uploadTextureInRenderer, (Renderer* r, const void* data, u64 dataSize, u16 width, u16 height, TextureKind kind, WrapMode wrap, u16 mipsInData, u16 mipsWanted, u16 channels, PixelFormat format, u32 handle), (r, data, dataSize, width, height, kind, wrap, mipsInData, mipsWanted, channels, format, handle)) \
    X(1, void, bindTextureInRenderer, (Renderer* r, u32 texture, i32 unit), (r, texture, unit)) \
    X(0, void, sendVerticesToBufferInRenderer, (Renderer* r, u32 buffer, const f32* data, u32 count), (r, buffer, data, count)) \
    X(0, void, sendDataToBufferInRenderer, (Renderer* r, u32 buffer, const f32* data, u32 count), (r, buffer, data, count)) \
    X(0, void, sendIndicesToBufferInRenderer, (Renderer* r, u32 buffer, const u32* indices, u32 count), (r, buffer, indices, count)) \
    X(0, void, deleteBufferInRenderer, (Renderer* r, u32 buffer), (r, buffer)) \
    X(0, void, deleteIndexBufferInRenderer, (Renderer* r, u32 handle), (r, handle)) \
    X(0, void, deleteVertexInputBufferInRenderer, (Renderer* r, u32 handle), (r, handle)) \
    X(0, void, bindVertexBufferInRenderer, (Renderer* r, u32 buffer), (r, buffer)) \
    X(0, void, bindIndexBufferInRenderer, (Renderer* r, u32 handle), (r, handle)) \
    X(0, u32, getTextureIDInRenderer, (Renderer* r), (r)) \
    X(0, u32, getUniformIDInRenderer, (Renderer* r), (r)) \
    X(1, void, beginFrameInRenderer, (Renderer* r), (r)) \
    X(1, void, endFrameInRenderer, (Renderer* r), (r)) \
    X(1, i32, getMaxTextureSizeInRenderer, (Renderer* r), (r)) \
    X(1, const char*, getShaderSourceFileExtensionInRenderer, (Renderer* r), (r)) \
    X(1, void, registerForOnResizeInRenderer, (Renderer* r, ResizeCallbackFunction function, void* userData), (r, function, userData)) \
    X(0, void, unRegisterForOnResizeInRenderer, (Renderer* r, ResizeCallbackFunction function, void* userData), (r, function, userData)) \
    X(0, bool, setDisplayResolutionInRenderer, (Renderer* r, i32 resolutionIndex), (r, resolutionIndex)) \
    X(0, bool, setDisplayFrequencyInRenderer, (Renderer* r, i32 frequencyIndex), (r, frequencyIndex)) \
    X(0, bool, setMonitorInRenderer, (Renderer* r, u32 monitorIndex), (r, monitorIndex)) \
    X(0, bool, isDepthTestEnabledInRenderer, (Renderer* r), (r)) \
    X(0, bool, isDepthMaskEnabledInRenderer, (Renderer* r), (r)) \
    X(1, void, pushFreeTextureDescriptorInRenderer, (Renderer* r, u32 texture), (r, texture)) \
    X(1, void, setTextureSmoothInRenderer, (Renderer* r, u32* texture, bool smooth), (r, texture, smooth)) \
    X(1, void, setTextureWrapModeInRenderer, (Renderer* r, u32* texture, WrapMode wrap), (r, texture, wrap)) \
    X(0, i32, windowWidthInRenderer, (Renderer* r), (r)) \
    X(0, i32, windowHeightInRenderer, (Renderer* r), (r)) \
    X(0, u32, windowRefreshFrequencyInRenderer, (Renderer* r), (r)) \
    X(0, void, loadRenderTextureInRenderer, (Renderer* r, RenderTexture* renderTexture), (r, renderTexture)) \
    X(0, void, unloadRenderTextureFromRenderer, (Renderer* r, RenderTexture* renderTexture), (r, renderTexture)) \
    X(0, void, bindRenderTextureFrameBufferInRenderer, (Renderer* r, RenderTexture* renderTexture), (r, renderTexture)) \
    X(0, void, unbindRenderTextureFrameBufferInRenderer, (Renderer* r, RenderTexture* renderTexture), (r, renderTexture)) \
    X(0, void, loadShadowMapInRenderer, (Renderer* r, ShadowMap* shadowMap), (r, shadowMap)) \
    X(0, void, unloadShadowMapFromRenderer, (Renderer* r, ShadowMap* shadowMap), (r, shadowMap)) \
    X(0, void, bindShadowMapTextureInRenderer, (Renderer* r, ShadowMap* shadowMap, i32 unit), (r, shadowMap, unit)) \
    X(0, void, bindShadowMapFrameBufferInRenderer, (Renderer* r, ShadowMap* shadowMap), (r, shadowMap)) \
    X(0, void, unbindShadowMapFrameBufferInRenderer, (Renderer* r, ShadowMap* shadowMap), (r, shadowMap)) \
    X(0, void, clearShadowMapInRenderer, (Renderer* r, ShadowMap* shadowMap), (r, shadowMap)) \
    X(1, void, sendMatrix4x4ToShaderInRenderer, (Renderer* r, Shader* shader, const char* name, const f32* matrix), (r, shader, name, matrix)) \
    X(0, void, sendMatrix4x4ToShaderOInRenderer, (Renderer* r, Shader* shader, const char* name, const f32* matrix, u64 byteOffset), (r, shader, name, matrix, byteOffset)) \
    X(1, void, sendMatrix3x3ToShaderInRenderer, (Renderer* r, Shader* shader, const char* name, const f32* matrix), (r, shader, name, matrix)) \
    X(1, void, sendSkeletonToShaderInRenderer, (Renderer* r, Shader* shader, const char* name, const f32* matrices, u32 count), (r, shader, name, matrices, count)) \
    X(0, void, sendSkeletonToShaderOInRenderer, (Renderer* r, Shader* shader, const char* name, const f32* matrices, u32 count, u64 byteOffset), (r, shader, name, matrices, count, byteOffset)) \
    X(0, void, sendFloatToShaderInRenderer, (Renderer* r, Shader* shader, const char* name, f32 value), (r, shader, name, value)) \
    X(1, void, sendFloatToShaderOInRenderer, (Renderer* r, Shader* shader, const char* name, f32 value, u64 byteOffset), (r, shader, name, value, byteOffset)) \
    X(0, void, sendIntegerToShaderOInRenderer, (Renderer* r, Shader* shader, const char* name, i32 value, u64 byteOffset), (r, shader, name, value, byteOffset)) \
    X(0, void, sendUnsignedIntegerToShaderOInRenderer, (Renderer* r, Shader* shader, const char* name, u32 value, u64 byteOffset), (r, shader, name, value, byteOffset)) \
    X(0, void, sendUnsignedIntegerToShaderInRenderer, (Renderer* r, Shader* shader, const char* name, u32 value), (r, shader, name, value)) \
    X(0, void, sendVector2DToShaderInRenderer, (Renderer* r, Shader* shader, const char* name, Vector2D value), (r, shader, name, value)) \
    X(0, void, sendVector2DToShaderOInRenderer, (Renderer* r, Shader* shader, const char* name, Vector2D value, u64 byteOffset), (r, shader, name, value, byteOffset)) \
    X(1, void, sendVector3DToShaderInRenderer, (Renderer* r, Shader* shader, const char* name, Vector3D value), (r, shader, name, value)) \
    X(1, void, sendVector3DToShaderOInRenderer, (Renderer* r, Shader* shader, const char* name, Vector3D value, u64 byteOffset), (r, shader, name, value, byteOffset)) \
    X(1, void, sendVector4DToShaderInRenderer, (Renderer* r, Shader* shader, const char* name, Vector4D value), (r, shader, name, value)) \
    X(0, void, setShaderOutputInRenderer, (Renderer* r), (r)) \
    X(1, void, setShaderInputInRenderer, (Renderer* r, Shader* shader, VertexFormat format, const UniformDesc* uniforms, u32 count), (r, shader, format, uniforms, count)) \
    X(1, void, drawIndexedInRenderer, (Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexBuffer), (r, shader, indexBuffer, vertexBuffer)) \
    X(0, void, drawIndexedSubIndexCountInRenderer, (Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexBuffer, u32 indexCount), (r, shader, indexBuffer, vertexBuffer, indexCount)) \
    X(0, void, drawIndexedSubIndexSetInRenderer, (Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexBuffer, u32 firstIndex, u32 indexCount), (r, shader, indexBuffer, vertexBuffer, firstIndex, indexCount)) \
    X(0, void, drawIndexedWithPreviousBuffersInRenderer, (Renderer* r, Shader* shader), (r, shader)) \
    X(1, bool, loadShaderFromSourceInRenderer, (Renderer* r, Shader* shader, const char* source), (r, shader, source)) \
    X(1, bool, compileShaderInRenderer, (Renderer* r, Shader* shader), (r, shader)) \
    X(1, void, bindShaderInRenderer, (Renderer* r, Shader* shader), (r, shader)) \
    X(0, void, unbindShaderInRenderer, (Renderer* r, Shader* shader), (r, shader)) \
    X(0, void, cleanupShaderInRenderer, (Renderer* r, Shader* shader), (r, shader))

// Expands to its other arguments for the functions the programs call (an entry's
// calledByPrograms), to nothing for the rest.
#define TOVRIC_IF_CALLED_1(...) __VA_ARGS__
// The form chosen by a 0 flag: it accepts the same arguments and drops them before the compiler
// proper sees them, so text meant only for called functions may use names that have no meaning for
// the rest. Any separator belongs inside the dropped arguments. Written as
// TOVRIC_IF_CALLED(called, #name,) the comma goes away with the name, while a comma placed after
// the closing parenthesis would remain for each skipped entry and leave an array initializer with
// empty places, which does not compile.
#define TOVRIC_IF_CALLED_0(...)
// Picks one of the two macros above by joining the flag to their common prefix:
// swapBuffersOnRenderer carries 1 and reaches TOVRIC_IF_CALLED_1, which keeps its text, while
// clearDepthOnRenderer carries 0 and reaches TOVRIC_IF_CALLED_0. The ## operator joins the
// argument as spelled, without expanding it, so a flag has to be the plain token 0 or 1; (1), true
// or a named constant would not form either name. Used inside an X body this works because the
// body's own parameter has already been replaced by the entry's digit when this macro is expanded.
// The variadic part lets the kept text contain commas.
#define TOVRIC_IF_CALLED(called, ...) TOVRIC_IF_CALLED_##called(__VA_ARGS__)

// Written as a number and not computed from the list, since a computed total would agree with any
// list and could not reveal a lost entry. The check source compares it with the length of an array
// built from the names, so adding a function means adding its declaration, its entry and one to
// this value together. Being static const with a literal value, it can size arrays and serve in
// static assertions, and each source that includes this header has its own copy, so there is no
// clash at link time.
static const u32 RENDERER_FUNCTION_COUNT = 97;
// Equals the sum of the flags in the list, which leaves 97 - 35 = 62 entries marked 0. Turning one
// flag from 0 to 1 raises the sum to 36 and fails the build until this value follows. The
// comparison covers the sum alone: exchanging the flags of two entries keeps it at 35 and passes,
// so which functions are marked, like the order of the entries, has to be kept right by hand.
static const u32 RENDERER_CALLED_FUNCTION_COUNT = 35;
