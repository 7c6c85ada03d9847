#include "game/screenTexts.h"

#include "engine/text/formattedText.h"
#include "game/gameTuning.h"
#include "game/languageFile.h"

// Block sizes of 600 x 100 and 600 x 50 design pixels, as fractions of the window.
static const f32 kBlockWidth = 0.46875f;
static const f32 kTallBlockHeight = 0.1388889f;
static const f32 kShortBlockHeight = 0.0694444f;

static TextBlock textBlock(Game& game, f32 heightFraction, TextLayoutMode mode, const Vector4D& colour) {
    TextBlock block = {};
    block.width = i32(f32(game.viewportWidth) * kBlockWidth);
    block.height = i32(f32(game.viewportHeight) * heightFraction);
    block.font = &game.font;
    block.color = colour;
    block.mode = mode;
    return block;
}

TextBlock tallTextBlock(Game& game, TextLayoutMode mode, const Vector4D& colour) {
    return textBlock(game, kTallBlockHeight, mode, colour);
}

TextBlock shortTextBlock(Game& game, TextLayoutMode mode, const Vector4D& colour) {
    return textBlock(game, kShortBlockHeight, mode, colour);
}

namespace {

struct PlacedText {
    const TextBlock* block;
    u32 entry;   // LanguageText; 0 for the bonus flash
    i32 number;  // what its "%d" shows at the widest
};

} // namespace

bool everyScreenTextFits(Game& game) {
    if (!game.languageFile || !game.font.face) return true;
    const Vector4D black = {0.0f, 0.0f, 0.0f, 1.0f};
    const TextBlock tallLeft = tallTextBlock(game, TEXT_WRAP_WORDS, black);
    const TextBlock tallCentred = tallTextBlock(game, TEXT_WRAP_WORDS_CENTERED, black);
    const TextBlock shortCentred = shortTextBlock(game, TEXT_WRAP_WORDS_CENTERED, black);
    // The intro's button is the menu button moved down: the same block.
    const PlacedText texts[] = {
        {&game.menuButton.text, TEXT_PLAY_BUTTON, 0},
        {&game.menuButton.text, TEXT_BACK_TO_MENU, 0},
        {&game.menuButton.text, TEXT_CONTINUE, 0},
        {&game.pauseButton.text, TEXT_CONTINUE, 0},
        {&tallLeft, TEXT_STEPS_LEFT, kWidestStepsShown},
        {&tallLeft, TEXT_SECONDS_PLAYED, kWidestSecondsShown},
        {&tallCentred, TEXT_UNMARKED_MESSAGE, 0},
        {&tallCentred, TEXT_MENU_LINE_FIRST, 0},
        {&tallCentred, TEXT_MENU_LINE_MIDDLE, 0},
        {&tallCentred, TEXT_MENU_LINE_LAST, 0},
        {&shortCentred, TEXT_END, 0},
        {&shortCentred, TEXT_SECONDS_PLAYED, kWidestSecondsShown},
        {&shortCentred, 0, 0},
    };
    DynamicArray<MeshData> pages;
    for (const PlacedText& text : texts) {
        const char* format = text.entry ? languageText(game.languageFile, text.entry) : kBonusFlashText;
        TextExtent extent = {0, false};
        // Texts without a conversion ignore the number; one the font cannot lay
        // out draws nothing that could leave its block.
        if (!format || !layoutFormattedText(text.block, &pages, &extent, format, text.number)) continue;
        // The first baseline lies one em below the block's top, so descenders may
        // reach below its bottom edge in any block; a baseline there loses its line.
        if (extent.lastBaseline < 0 || extent.wordBroken) return false;
    }
    return true;
}
