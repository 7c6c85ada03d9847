#pragma once
// The OpenGL backend's private state: the `internal` of the Renderer. Programs
// that link the backend embed it in their Renderer (renderer.h includes this
// header for them); the Plenwick library allocates it in initRenderer.
//
// This header is included from renderer.h before the Renderer is defined, so it
// must not need the Renderer itself.
#include <windows.h>

#include "engine/containers/dynamicArray.h"
#include "engine/render/rendererTypes.h"
#include "engine/render/rendererWindow.h"

// Texture units whose bound texture each shader slot remembers.
static const u32 RECORDED_TEXTURE_UNITS = 8;

// `live` is cleared when a handle is deleted, so that a second delete cannot
// put the handle on the free stack twice and hand it to two owners.
struct VertexInputEntry {
    u32 buffer; // GL buffer name
    u32 format; // VertexFormat of the data; gives the stride when drawn
    bool live;
};

struct IndexBufferEntry {
    u32 buffer; // GL buffer name
    u32 indexCount;
    bool live;
};

struct ShaderSlot {
    u32 program;
    u32 vertexShader;
    u32 fragmentShader;
    u32 lastIndexBuffer; // index-buffer handle of the last draw with this shader
    u32 boundTextures[RECORDED_TEXTURE_UNITS];
    u32 format; // VertexFormat of the shader's vertices
    bool linked; // the program linked: binds use it and draws go ahead
};

struct RendererInternal {
    DynamicArray<VertexInputEntry> vertexInputBuffers;
    DynamicArray<IndexBufferEntry> indexBuffers;
    DynamicArray<u32> legacyBuffers;
    u8 depthTestEnabled;
    u8 depthMaskEnabled;
    MONITORINFOEXW* monitors;
    DynamicArray<ResizeCallback> resizeCallbacks;
    i32 maxTextureSize;
    DynamicArray<ShaderSlot> shaderSlots;
    RendererWindow window;
    u32 frequencyCapacity; // room of the Renderer's frequency arrays
};
