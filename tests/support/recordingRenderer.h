#pragma once
// A render backend for tests only: it implements the whole interface without a
// GPU, records every call in order, and hands out handles as a backend must
// (free stacks last in first out, shader slots appended, textures reused from
// a free list). On Windows initRenderer can also open a real window with the
// registered procedure, so that program entry and the window procedure run as
// they do with a real backend. Never shipped.
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#if defined(_WIN32)
#include "engine/render/rendererWindow.h"
#endif

struct RecordedCall {
    std::string name;
    std::string args; // the arguments as text, for order checks and messages
};

struct RecordedBuffer {
    std::vector<f32> floats; // vertex-input data, or indices as u32 bit patterns in `indices`
    std::vector<u32> indices;
    u32 format = 0;
    u32 capacity = 0; // slots (vertices x floats per vertex, or indices) the storage holds
    u32 makes = 0; // times storage was (re)made under this handle
    bool live = false; // false once deleted, until the handle is taken again
};

struct RecordedTexture {
    bool live = false;
    u16 width = 0, height = 0, mipsInData = 0, mipsWanted = 0, channels = 0;
    u32 kind = 0, wrap = 0, format = 0;
    bool smooth = true;
    bool hadData = false;
    u64 dataSize = 0;           // bytes the upload was given
    std::vector<u8> firstPixel; // `channels` bytes of the first pixel of uncompressed data
};

struct RecordedUniform {
    std::string name; // "name" or, from the "O" setters, "name[element]"
    std::vector<f32> floats;
    std::vector<u32> integers;
};

struct RecordedShaderSlot {
    std::string source;
    u32 format = 0;
    std::vector<RecordedUniform> values; // last value set per uniform name
};

struct RendererInternal {
    std::vector<RecordedBuffer> vertexInputBuffers;
    std::vector<RecordedBuffer> indexBuffers;
    std::vector<std::vector<f32>> plainBuffers;
    std::vector<RecordedTexture> textures; // handle = index + 1, as 0 is never a texture name
    std::vector<u32> freeTextures;
    std::vector<RecordedShaderSlot> shaderSlots;
    std::vector<ResizeCallback> resizeCallbacks;
    bool depthTest = true;
    bool depthMask = true;
    bool wireframe = false;
    i32 viewport[4] = {0, 0, 0, 0};
    f32 lastClearColor[4] = {0, 0, 0, 0};
#if defined(_WIN32)
    RendererWindow window;
    bool classRegistered = false;
#endif
};

// What the next calls do, set by a test before it runs the code under test.
struct RecordingControl {
    bool initResult = true; // initRenderer returns this (after opening the window when asked)
    bool createWindow = false; // Windows only: open a real window with the registered procedure
    bool showWindowError = false; // Windows only: initRenderer shows the backends' window-creation box and fails
    bool compileResult = true;
    i32 maxTextureSize = 4096;
};

extern RecordingControl recordingControl;

// Every call since the last clear, in order.
const std::vector<RecordedCall>& recordedCalls();
std::vector<std::string> recordedCallNames();
void clearRecordedCalls();

// Adds an entry; tests log their own steps (a test game's calls) between the backend's.
void recordCall(const char* name);
void recordCall(const char* name, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Forgets everything: calls, control, the registered procedure. A Renderer
// given to it is zeroed (its state released).
void resetRecordingRenderer(Renderer* r);

// The procedure given to registerWndProc, or null.
RendererWindowProcedure recordedWindowProcedure();

// The last value of a uniform of the shader, or null.
const RecordedUniform* recordedUniform(Renderer* r, const Shader* shader, const char* name);
