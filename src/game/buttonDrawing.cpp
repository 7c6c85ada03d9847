/*
 * Picks opacity and border width from the button's state, then draws the framed rectangle and the
 * label over it. Idle keeps the starting values, 0.5 and 3.
 */
#include "engine/render/programRenderer.h"
#include "game/button.h"
#include "engine/text/uiRenderer.h"

void drawButton(UiRenderer* ui, const Button* button, const char* label) {
    f32 alpha = 0.5f;
    f32 border = 3.0f;
    switch (button->state) {
    case BUTTON_HOVER:
        alpha = 1.0f;
        break;
    case BUTTON_HELD_ENTERING:
    case BUTTON_PRESSED:
        alpha = 1.0f;
        border = 5.0f;
        break;
    case BUTTON_DISABLED:
        alpha = 0.2f;
        border = 5.0f;
        break;
    default:
        break;
    }
    Vector4D inner = {0.5f, 0.5f, 0.5f, alpha};
    Vector4D frame = {0.0f, 0.0f, 0.0f, 1.0f};
    Vector4D borders = {border, border, border, border};
    // drawFramedPanel sets no scissor of its own, so the clipping of an earlier text could still
    // cut the frame. The drawText below narrows it again to the label's block.
    setScissorOnRenderer(programRenderer, 0, 0, ui->viewportWidth, ui->viewportHeight);
    ui->drawFramedPanel(&inner, &frame, &borders, PixelPair{button->x, button->y},
                        PixelPair{button->width, button->height});
    // The label is a text of the language file, a format that takes no argument.
    ui->drawText(Vector2D{f32(button->textX), f32(button->textY)}, &button->text, label);
}
