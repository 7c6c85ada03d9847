#pragma once
// Screen buttons: a rectangle in window pixels (origin bottom left), a label block
// and a five-state interaction machine.
#include "engine/core/types.h"
#include "engine/text/textBlock.h"

enum ButtonState : u32 {
    BUTTON_IDLE = 0,            // the mouse is outside
    BUTTON_HOVER = 1,           // inside, left button up
    BUTTON_HELD_ENTERING = 2,   // came inside with the left button already down
    BUTTON_PRESSED = 3,         // the left button went down inside
    BUTTON_DISABLED = 4,        // ignores the mouse
};

struct Button {
    i32 x, y;
    i32 width, height;
    i32 textX, textY;  // bottom-left corner of the label's block
    TextBlock text;
    u32 state;
};

struct UiRenderer;

// Runs the machine for a mouse at (mx, my) in the button's pixels; true exactly
// when a press that started inside has just been released inside.
bool updateButtonState(Button* button, i32 mx, i32 my, bool leftDown);

// Draws the button's framed rectangle, shaded by its state, and its label (a
// text of the language file, drawn as a format without arguments).
void drawButton(UiRenderer* ui, const Button* button, const char* label);
