/*
 * Draws formatted text in window space. drawText sets the clipping rectangle and passes its
 * arguments on to drawTextV, which switches to a whole-window viewport, lays the text out into the
 * shared textPages, uploads page 0 to the next mesh slot and draws it, then restores the earlier
 * shader and the UI viewport.
 */
#include "engine/render/programRenderer.h"
#include "engine/text/formattedText.h"
#include "engine/text/uiRenderer.h"

void UiRenderer::drawText(Vector2D position, const TextBlock* block, const char* format, ...) {
    // The cast cuts the fraction: with viewportX 100 and a position of 20.7 clipping starts at
    // 120, while the glyphs are placed from 120.7.
    i32 x0 = viewportX + i32(position.x);
    i32 y0 = viewportY + i32(position.y);
    setScissorOnRenderer(programRenderer, x0, y0, x0 + block->width, y0 + block->height);
    va_list arguments;
    va_start(arguments, format);
    drawTextV(position, block, format, arguments);
    va_end(arguments);
}

void UiRenderer::drawTextV(Vector2D position, const TextBlock* block, const char* format, va_list arguments) {
    setViewPortOnRenderer(programRenderer, 0, 0, screenWidth, screenHeight);

    // Layout comes first because it may add glyphs to the atlas and so change the page count
    // tested below.
    layoutFormattedTextV(block, &textPages, nullptr, format, arguments);
    const Font* font = block->font;

    // A font with no atlas yet (no face, nothing rasterised) draws nothing.
    if (textSlotsUsed < textSlotCount && font->pageCount > 0 && textPages.count > 0) {
        MeshBuffers& slot = textSlots[textSlotsUsed];
        slot.upload(textPages[0]);
        // Window pixels to clip space, which runs from -1 to 1: pixel 320 of 1280 gives 0.25 * 2 -
        // 1 = -0.5.
        Vector3D pos((f32(viewportX) + position.x) / f32(screenWidth) * 2.0f - 1.0f,
                     (f32(viewportY) + position.y) / f32(screenHeight) * 2.0f - 1.0f, 0.0f);
        Vector3D scale(2.0f / f32(screenWidth) * 0.9999f, 2.0f / f32(screenHeight) * 0.9999f, 0.0f);
        Shader* previous = programRenderer->currentShader;
        bindShaderInRenderer(programRenderer, textShader);
        sendVector3DToShaderInRenderer(programRenderer, programRenderer->currentShader, "pos", pos);
        sendVector3DToShaderInRenderer(programRenderer, programRenderer->currentShader, "scale", scale);
        bindTextureInRenderer(programRenderer, font->pages[0].id, 0);
        drawIndexedInRenderer(programRenderer, programRenderer->currentShader, u32(slot.indexBuffer),
                              u32(slot.vertexBuffer));
        if (previous) {
            bindShaderInRenderer(programRenderer, previous);
        }
    }
    ++textSlotsUsed;

    setViewPortOnRenderer(programRenderer, viewportX, viewportY, viewportWidth, viewportHeight);
}
