// Each screen's interface over the town: texts at design points scaled to the
// window, the message panel, the buttons and the intro's pictures.
#include "engine/mesh/model.h"
#include "engine/render/programRenderer.h"
#include "engine/text/textBlock.h"
#include "engine/text/uiRenderer.h"
#include "game/drawFrame.h"
#include "game/gameTuning.h"
#include "game/languageFile.h"
#include "game/screenTexts.h"

static const Vector4D kTextColour = {0.0f, 0.0f, 0.0f, 1.0f};
static const Vector4D kBonusColour = {1.0f, 0.0f, 0.0f, 1.0f};
static const Vector4D kPanelColour = {1.0f, 1.0f, 1.0f, 0.5f};

// A point of the 1280 x 720 layout in window pixels.
static Vector2D designPoint(const Game& game, f32 x, f32 y) {
    // Each axis scales on its own: in a 1920 x 1080 window the point (140, 600) becomes (210,
    // 900). The casts come before the division, since whole-number division would drop the
    // fraction.
    return Vector2D{f32(game.viewportWidth) / f32(kDesignWidth) * x, f32(game.viewportHeight) / f32(kDesignHeight) * y};
}

// The pointer leads into the game's language buffer, so it must not be kept once loadLanguage
// replaces that buffer.
static const char* text(const Game& game, u32 entry) { return languageText(game.languageFile, entry); }

static void drawPlayScreen(Game& game) {
    UiRenderer& ui = game.ui;
    const TextBlock wrapped = tallTextBlock(game, TEXT_WRAP_WORDS, kTextColour);
    // Both number texts hold exactly one "%d", which checkLanguageFile enforces, so each draw must
    // pass exactly one int.
    ui.drawText(designPoint(game, 140, 600), &wrapped, text(game, TEXT_STEPS_LEFT), int(game.countdown));
    // Refreshed before the draw that reads it. The end screen draws shownSeconds without
    // refreshing it, so the time there stays as play last showed it although playTime runs on.
    game.noteShownSeconds();
    ui.drawText(designPoint(game, 140, 550), &wrapped, text(game, TEXT_SECONDS_PLAYED), int(game.shownSeconds));
    if (game.messageTimer > 0.0f) {
        // The panel takes plain layout numbers, while the text at the same corner goes through
        // designPoint. It is drawn first so that the text lands on top.
        ui.drawPanel(&kPanelColour, Vector2D{540, 300}, Vector2D{600, 100});
        const TextBlock centred = tallTextBlock(game, TEXT_WRAP_WORDS_CENTERED, kTextColour);
        ui.drawText(designPoint(game, 540, 300), &centred, text(game, TEXT_UNMARKED_MESSAGE));
    }
    if (game.bonusFlashTimer > 0.0f) {
        const TextBlock flash = shortTextBlock(game, TEXT_WRAP_WORDS_CENTERED, kBonusColour);
        ui.drawText(designPoint(game, 140, 500), &flash, kBonusFlashText);
    }
}

static void drawEndScreen(Game& game) {
    UiRenderer& ui = game.ui;
    const TextBlock block = shortTextBlock(game, TEXT_WRAP_WORDS_CENTERED, kTextColour);
    ui.drawPanel(&kPanelColour, Vector2D{340, 500}, Vector2D{600, 50});
    ui.drawText(designPoint(game, 340, 500), &block, text(game, TEXT_END));
    drawButton(&ui, &game.menuButton, text(game, TEXT_BACK_TO_MENU));
    ui.drawText(designPoint(game, 140, 550), &block, text(game, TEXT_SECONDS_PLAYED), int(game.shownSeconds));
}

static void drawMenuScreen(Game& game) {
    UiRenderer& ui = game.ui;
    drawButton(&ui, &game.menuButton, text(game, TEXT_PLAY_BUTTON));
    const TextBlock block = tallTextBlock(game, TEXT_WRAP_WORDS_CENTERED, kTextColour);
    ui.drawText(designPoint(game, 340, 600), &block, text(game, TEXT_MENU_LINE_FIRST));
    ui.drawText(designPoint(game, 340, 500), &block, text(game, TEXT_MENU_LINE_MIDDLE));
    ui.drawText(designPoint(game, 340, 400), &block, text(game, TEXT_MENU_LINE_LAST));
}

static void drawIntroScreen(Game& game) {
    // While the sixth picture's sphere grows, the town shows alone.
    if (game.introPage == kIntroPages - 1 && game.spheres[0].radius < kIntroSphereFullRadius) return;
    // Keeps the index into mayorTextures inside its six pictures, 0 to 5.
    if (game.introPage >= kIntroPages) return;
    Renderer* r = programRenderer;
    // The bind comes first because the matrix goes to whichever shader is current.
    bindShaderInRenderer(r, &game.basic2DShader);
    sendMatrix4x4ToShaderInRenderer(r, r->currentShader, "projMat", game.introCamera.projection.elements);
    game.introModel.texture = &game.mayorTextures[game.introPage];
    drawModel(game.introModel, game.introCamera.view);
    // introButton returns a lowered copy, held here so that its address can be handed on;
    // menuButton itself keeps its place.
    const Button button = game.introButton();
    drawButton(&game.ui, &button, text(game, TEXT_CONTINUE));
}

void drawScreenInterface(Game& game) {
    switch (game.state) {
    case PLAY_SCREEN: drawPlayScreen(game); break;
    case END_SCREEN: drawEndScreen(game); break;
    case MENU_SCREEN: drawMenuScreen(game); break;
    case INTRO_SCREEN: drawIntroScreen(game); break;
    // The pause screen gets nothing but its button, and a state outside the five draws nothing.
    case PAUSE_SCREEN: drawButton(&game.ui, &game.pauseButton, text(game, TEXT_CONTINUE)); break;
    default: break;
    }
}
