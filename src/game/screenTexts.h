#pragma once
// The blocks the screens draw their texts in, and whether every text a screen can
// show keeps its lines inside its block at the font's present size.
#include "engine/math/vectors.h"
#include "engine/text/textBlock.h"
#include "game/game.h"

// The flash drawn on the play screen when a marked person is caught.
static const char* const kBonusFlashText = "+1000";

// 600 design pixels wide, scaled to the window: tall ones are 100 design pixels
// high (room for two lines), short ones 50 (one line).
TextBlock tallTextBlock(Game& game, TextLayoutMode mode, const Vector4D& colour);
TextBlock shortTextBlock(Game& game, TextLayoutMode mode, const Vector4D& colour);

// Every text of every screen in the game's language, each laid out in the block
// it is drawn in (the buttons' as the last resize left them) and with the widest
// number its format shows: true when none loses a line below its block or breaks
// a word. A game without its texts or its font draws none, and so fits.
bool everyScreenTextFits(Game& game);
