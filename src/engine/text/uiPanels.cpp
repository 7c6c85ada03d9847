/*
 * Draws flat coloured rectangles by stretching copies of one unit quad under the colour shader.
 * useColorShader must run before drawQuad, which sets neither shader nor colour itself. drawPanel
 * takes design units and opens the scissor to the whole window; drawFramedPanel converts viewport
 * pixels to design units and keeps the caller's scissor.
 */
#include <math.h>

#include "engine/render/programRenderer.h"
#include "engine/text/uiRenderer.h"

namespace {

void useColorShader(UiRenderer* ui, const Vector4D* color) {
    bindShaderInRenderer(programRenderer, ui->colorShader);
    sendMatrix4x4ToShaderInRenderer(programRenderer, programRenderer->currentShader, "projMat",
                                    ui->camera->projection.elements);
    sendVector4DToShaderInRenderer(programRenderer, programRenderer->currentShader, "color", *color);
}

// The unit quad placed at (x, y) and stretched to (width, height), in design units.
void drawQuad(UiRenderer* ui, f32 x, f32 y, f32 width, f32 height) {
    // A copy, so that placing one panel leaves the shared quad's transform alone.
    Model placed = *ui->quad;
    placed.transform.position = Vector3D(x, y, 0.0f);
    placed.transform.scale = Vector3D(width, height, 0.0f);
    drawModel(placed, ui->camera->view);
}

// A non-zero width gains the fractional part of the scale: (s − floor(s)) + width.
void widenByScaleFraction(f32* width, f32 scale) {
    // A width of 3 at scale 1.5 becomes 3.5; zero stays zero, so an absent strip stays absent.
    if (*width != 0.0f) {
        f64 s = f64(scale);
        *width = f32((s - floor(s)) + f64(*width));
    }
}

} // namespace

void UiRenderer::drawPanel(const Vector4D* color, Vector2D position, Vector2D size) {
    setScissorOnRenderer(programRenderer, 0, 0, screenWidth, screenHeight);
    useColorShader(this, color);
    drawQuad(this, position.x, position.y, size.x, size.y);
}

void UiRenderer::drawFramedPanel(const Vector4D* innerColor, const Vector4D* borderColor, Vector4D* borders,
                                 PixelPair position, PixelPair size) {
    f32 sx = f32(viewportWidth) / f32(designWidth);
    f32 sy = f32(viewportHeight) / f32(designHeight);
    // References into the caller's vector: reusing it for another panel can widen the borders
    // again.
    f32& left = borders->x;
    f32& right = borders->y;
    f32& bottom = borders->z;
    f32& top = borders->w;
    if (sy != 1.0f) {
        widenByScaleFraction(&left, sy);
        widenByScaleFraction(&right, sy);
    }
    if (sx != 1.0f) {
        widenByScaleFraction(&bottom, sx);
        widenByScaleFraction(&top, sx);
    }
    f32 x = f32(position.x) / f32(viewportWidth) * f32(designWidth);
    f32 y = f32(position.y) / f32(viewportHeight) * f32(designHeight);
    f32 width = f32(size.x) / f32(viewportWidth) * f32(designWidth);
    f32 height = f32(size.y) / f32(viewportHeight) * f32(designHeight);
    f32 innerWidth = width - left - right;
    f32 innerHeight = height - bottom - top;

    useColorShader(this, innerColor);
    drawQuad(this, x + left, y + bottom, innerWidth, innerHeight);
    sendVector4DToShaderInRenderer(programRenderer, programRenderer->currentShader, "color", *borderColor);
    // The side strips take the full height and the other two only the inner width, so each corner
    // is covered once and a translucent border colour is not laid twice there.
    if (left > 0.0f) drawQuad(this, x, y, left, height);
    if (right > 0.0f) drawQuad(this, x + innerWidth + left, y, right, height);
    if (bottom > 0.0f) drawQuad(this, x + left, y, innerWidth, bottom);
    if (top > 0.0f) drawQuad(this, x + left, y + innerHeight + bottom, innerWidth, top);
}
