#pragma once
// The 2D interface over the 3D picture: plain coloured panels, framed panels with
// four border strips, and formatted text. Panels are the unit quad model placed
// in the UI camera's design space (designWidth × designHeight); texts are laid
// out with layoutText and drawn from a pool of GPU mesh slots, one per text drawn
// in a frame, with the font's atlas page 0 as texture.
//
// The owner resets `textSlotsUsed` to 0 at the start of every frame; a frame that
// drew more texts than there were slots tells it, by `textSlotsUsed` above
// `textSlotCount`, to give the next frame a larger pool.
#include <stdarg.h>

#include "engine/containers/dynamicArray.h"
#include "engine/math/camera.h"
#include "engine/math/vectors.h"
#include "engine/mesh/meshBuffers.h"
#include "engine/mesh/meshData.h"
#include "engine/mesh/model.h"
#include "engine/render/rendererTypes.h"
#include "engine/text/font.h"
#include "engine/text/textBlock.h"

// Bytes of a formatted text, its terminating NUL included.
static const u32 UI_TEXT_CAPACITY = 512;

struct UiRenderer {
    Shader* textShader;    // "text": vertex format 8, uniforms "pos" and "scale"
    Shader* colorShader;   // "color": uniforms "mvMat", "projMat" and "color"
    i32 viewportX, viewportY;          // lower-left corner of the UI viewport in window pixels
    i32 screenWidth, screenHeight;     // the window
    i32 viewportWidth, viewportHeight;
    i32 designWidth, designHeight;     // 1280 × 720
    Camera* camera;        // its projection maps design space to the viewport
    Model* quad;           // the unit quad of every panel
    MeshBuffers* textSlots;
    u32 textSlotCount;
    u32 textSlotsUsed;     // texts drawn so far this frame, also those that found no slot
    DynamicArray<MeshData> textPages;  // glyph meshes of the text being drawn

    // A filled rectangle at `position` of `size`, in design units. Leaves the
    // scissor at the whole window and `colorShader` bound.
    void drawPanel(const Vector4D* color, Vector2D position, Vector2D size);

    // A rectangle given in viewport pixels with its border strips (widths in
    // design units: left, right, bottom, top). Each non-zero side width gains the
    // fractional part of the other axis' scale, in the caller's vector.
    void drawFramedPanel(const Vector4D* innerColor, const Vector4D* borderColor, Vector4D* borders,
                         PixelPair position, PixelPair size);

    // Clips to the block's rectangle at `position` (viewport pixels, from the
    // viewport's lower-left corner) and draws the formatted text there.
    void drawText(Vector2D position, const TextBlock* block, const char* format, ...);

    // Formats (at most 511 bytes), lays out and draws one text; the glyphs that
    // the atlas lacks are added first. Leaves the scissor as it was and the UI
    // viewport set.
    void drawTextV(Vector2D position, const TextBlock* block, const char* format, va_list arguments);
};
