#pragma once
#include "engine/core/types.h"

// The screens of the game.
enum GameState : u32 {
    MENU_SCREEN = 0,
    INTRO_SCREEN = 1,
    PLAY_SCREEN = 2,
    PAUSE_SCREEN = 3,
    END_SCREEN = 4,
};
