#pragma once
// Records and small enumerations that cross the render-backend interface.
// Everything here is plain data shared by the engine, the game and every
// backend; the Renderer itself and the functions are in renderer.h.
#include "engine/core/types.h"

// Every resource handle is a u32; this value means "none assigned yet".
static const u32 RENDERER_NO_HANDLE = 0xFFFFFFFFu;

// Capacity of each of the Renderer's two stacks of freed buffer handles.
static const u32 RENDERER_FREE_HANDLE_CAPACITY = 1024;

enum ScreenMode : u32 {
    WINDOWED = 0,
    FULLSCREEN_BORDERLESS = 1,
    FULLSCREEN = 2,
};

// The window request given to initRenderer (by value; the backend may change its copy).
struct RendererSettings {
    u32 width;
    u32 height;
    u32 bitsPerPixel;
    u32 frequency;
    u32 screenMode;
};
static_assert(sizeof(RendererSettings) == 20, "RendererSettings is five u32");

// Layout of the pixel data handed to uploadTextureInRenderer.
enum PixelFormat : u32 {
    PIXEL_FORMAT_R8 = 0,
    PIXEL_FORMAT_RGB = 1,
    PIXEL_FORMAT_BGR = 2,
    PIXEL_FORMAT_RGBA = 3,
    PIXEL_FORMAT_BGRA = 4,
    PIXEL_FORMAT_BC1 = 5,
    PIXEL_FORMAT_BC2 = 6,
    PIXEL_FORMAT_BC3 = 7,
};

enum TextureKind : u32 {
    TEXTURE_KIND_COLOR_MIPMAPPED = 0,
    TEXTURE_KIND_COLOR = 1,
    TEXTURE_KIND_DEPTH = 2,
};

// Texture addressing, the same in both directions.
enum WrapMode : u32 {
    WRAP_MIRRORED_REPEAT = 0,
    WRAP_REPEAT = 1,
    WRAP_CLAMP_TO_EDGE = 2,
    WRAP_CLAMP_TO_BORDER = 3,
};

// Any value other than the first two draws both sides.
enum CullMode : u32 {
    CULL_BACK_FACES_CCW_FRONT = 0,
    CULL_BACK_FACES_CW_FRONT = 1,
    CULL_NONE = 2,
};

enum BlendMode : u32 {
    BLEND_ALPHA = 0,
    BLEND_PREMULTIPLIED_ALPHA = 1,
    BLEND_ADDITIVE = 2,
};

// One of the 15 interleaved vertex layouts (0 to 14); the layout table lives with the meshes.
typedef u32 VertexFormat;
static const u32 VERTEX_FORMAT_COUNT = 15;

// Math records are passed by value to a few uniform setters; their definitions
// live in engine/math and callers include them there.
struct Vector2D;
struct Vector3D;
struct Vector4D;

// The engine's record of one texture. Destroying a record that holds a handle
// gives the handle back to the program's backend; moving it hands the handle on.
struct Texture {
    u32 id = RENDERER_NO_HANDLE;
    u16 width = 0;
    u16 height = 0;
    u16 channels = 0;
    u16 pixelFormat = 0;

    Texture() = default;
    ~Texture();
    Texture(Texture&& other);
    Texture& operator=(Texture&& other);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // Gives the handle back now; the record then holds none.
    void release();
};
static_assert(sizeof(Texture) == 12, "Texture is a u32 handle and four u16");

// A vertex input in the backend's own form; the engine never reads it.
struct VertexAttribute;

// A uniform as the backend keeps it: its own copy of the name, the location
// (OpenGL uniform location, Direct3D 12 float offset; -1 when absent) and float count.
struct ShaderUniform {
    char* name;
    i32 location;
    u16 floatCount;
};

// A uniform as the caller declares it; offset 0 means right after the previous one.
struct UniformDesc {
    const char* name;
    u32 offset;
    u16 floatCount;
};

// The engine-side shader record: the caller owns it, the backend fills it.
struct Shader {
    u32 slot = RENDERER_NO_HANDLE;
    u32 attributeCount = 0;
    VertexAttribute* attributes = nullptr;
    u32 uniformCount = 0;
    ShaderUniform* uniforms = nullptr;
    u32 cullMode = 0;
    u32 blendMode = 0;
};

// Render target with colour and depth (OpenGL only).
struct RenderTexture {
    u32 colorTexture = RENDERER_NO_HANDLE;
    u32 depthTexture = RENDERER_NO_HANDLE;
    u16 width = 0;
    u16 height = 0;
    u32 framebuffer = 0;
    u8 bound = 0;
};

// Depth-only render target (OpenGL only).
struct ShadowMap {
    u32 depthTexture = RENDERER_NO_HANDLE;
    u16 width = 0;
    u16 height = 0;
    u32 framebuffer = 0;
    u8 bound = 0;
};

typedef void (*ResizeCallbackFunction)(void* userData, u32 width, u32 height);

struct ResizeCallback {
    ResizeCallbackFunction function;
    void* userData;
};

// A display resolution of the display device in use.
struct RendererResolution {
    u32 width;
    u32 height;
};

// The engine's window procedure as handed to registerWndProc; on Windows this
// is exactly WNDPROC (checked in rendererWindow.h).
struct HWND__;
typedef i64 (*RendererWindowProcedure)(HWND__* window, u32 message, u64 wParam, i64 lParam);
