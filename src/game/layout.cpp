#include "engine/render/programRenderer.h"
#include "game/game.h"
#include "game/gameTuning.h"
#include "game/screenTexts.h"

void onResizeCallback(void* userData, u32 width, u32 height) {
    static_cast<Game*>(userData)->onResize(width, height);
}

static TextBlock labelBlock(Font* font, f32 width, f32 height) {
    TextBlock block{};
    block.width = i32(width);
    block.height = i32(height);
    block.font = font;
    block.color = Vector4D{0.0f, 0.0f, 0.0f, 1.0f};
    block.mode = 4;  // centred
    return block;
}

// Text blocks scale with the window in x and y separately, so the font follows
// the smaller scale: in a window narrower than 16:9, the height of a 16:9 window
// of the same width. At 16:9 the font sizes as before, from the height.
static u32 fontHeightFor(u32 width, u32 height) {
    const u64 designShaped = u64(width) * u64(kDesignHeight) / u64(kDesignWidth);
    return designShaped < height ? u32(designShaped) : height;
}

void Game::onResize(u32 width, u32 height) {
    viewportWidth = width;
    viewportHeight = height;
    setViewPortOnRenderer(programRenderer, 0, 0, i32(width), i32(height));
    viewportX = 0;
    viewportY = 0;
    font.setPixelSize(i32(fontHeightFor(width, height)));

    ui.viewportX = viewportX;
    ui.viewportY = viewportY;
    ui.viewportWidth = i32(width);
    ui.viewportHeight = i32(height);
    ui.screenWidth = i32(width);
    ui.screenHeight = i32(height);

    f32 sx = f32(width) / f32(ui.designWidth);
    f32 sy = f32(height) / f32(ui.designHeight);
    f32 bx = f32(ui.designWidth / 2 - 100) * sx;
    f32 by = f32(ui.designHeight / 2 - 25) * sy;
    i32 x = i32(bx);
    i32 y = i32(by);
    i32 textX = i32(bx + 10.0f * sx);
    i32 textY = i32(by + 10.0f * sy);

    menuButton.x = x;
    menuButton.y = y;
    menuButton.width = i32(250.0f * sx);
    menuButton.height = i32(50.0f * sy);
    menuButton.textX = textX;
    menuButton.textY = textY;
    menuButton.text = labelBlock(&font, 230.0f * sx, 40.0f * sy);

    pauseButton.x = x;
    pauseButton.y = y;
    pauseButton.width = i32(200.0f * sx);
    pauseButton.height = i32(50.0f * sy);
    pauseButton.textX = textX;
    pauseButton.textY = textY;
    pauseButton.text = labelBlock(&font, 180.0f * sx, 40.0f * sy);

    // Glyph metrics are whole pixels, so a small font sets text wider for its size
    // than the design: in a small window the font steps down until every text
    // keeps its lines inside its block.
    while (font.pixelSize > 1 && !everyScreenTextFits(*this)) font.usePixelSize(font.pixelSize - 1);
}

bool Game::updateButton(Button* button) {
    i32 mx = input.mouseNow[0] - viewportX;
    i32 my = input.mouseNow[1] - viewportY;
    return updateButtonState(button, mx, my, input.leftButtonNow != 0);
}

Vector3D* Game::mouseRay(Vector3D* out) {
    f32 w = f32(ui.screenWidth);
    f32 h = f32(ui.screenHeight);
    // Without a window size there is no ray: a zero direction meets nothing.
    if (w <= 0.0f || h <= 0.0f) {
        *out = Vector3D(0.0f, 0.0f, 0.0f);
        return out;
    }
    f32 mx = f32(input.mouseNow[0] - viewportX);
    f32 my = f32(input.mouseNow[1] - viewportY);
    f32 x = (mx + mx) / w - 1.0f;
    f32 y = 1.0f - ((h - my) * 2.0f) / h;

    Matrix4x4 pt;
    Matrix4x4::inverseTranspose(pt, camera3D.projection);
    f32 a = x * pt[0] + y * pt[1] - pt[2] + pt[3];
    f32 b = x * pt[4] + y * pt[5] - pt[6] + pt[7];

    Matrix4x4 vt;
    Matrix4x4::inverseTranspose(vt, camera3D.view);
    out->x = a * vt[0] + b * vt[1] - vt[2];
    out->y = a * vt[4] + b * vt[5] - vt[6];
    out->z = a * vt[8] + b * vt[9] - vt[10];
    out->normalize();
    return out;
}

static i32 dropByIntroOffset(i32 value, i32 screenHeight) {
    return i32(f32(value) - (f32(screenHeight) / f32(kDesignHeight)) * kIntroButtonDrop);
}

Button Game::introButton() const {
    Button button = menuButton;
    button.y = dropByIntroOffset(button.y, ui.screenHeight);
    button.textY = dropByIntroOffset(button.textY, ui.screenHeight);
    return button;
}
