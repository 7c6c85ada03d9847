/*
 * Advances a button by one step per call. From idle, a click takes at least three calls inside:
 * one with the left button up, one with it down, and one with it up again, which returns true.
 * Leaving the rectangle while pressed resets to idle, so dragging back in with the button held
 * counts as entering, not pressing.
 */
#include "game/button.h"

bool updateButtonState(Button* button, i32 mx, i32 my, bool leftDown) {
    // 64-bit sums: a rectangle near the edge of the i32 range must not wrap.
    bool inside = button->x <= mx && i64(mx) < i64(button->x) + button->width && button->y <= my &&
                  i64(my) < i64(button->y) + button->height;
    if (!inside) {
        if (button->state != BUTTON_DISABLED) {
            button->state = BUTTON_IDLE;
        }
        return false;
    }
    if (button->state == BUTTON_DISABLED) {
        return false;
    }
    if (button->state == BUTTON_IDLE) {
        button->state = leftDown ? BUTTON_HELD_ENTERING : BUTTON_HOVER;
    }
    if (!leftDown && button->state == BUTTON_HELD_ENTERING) {
        button->state = BUTTON_HOVER;
        return false;
    }
    if (leftDown) {
        if (button->state == BUTTON_HOVER) {
            button->state = BUTTON_PRESSED;
        }
        return false;
    }
    if (button->state == BUTTON_PRESSED) {
        button->state = BUTTON_HOVER;
        return true;
    }
    return false;
}
