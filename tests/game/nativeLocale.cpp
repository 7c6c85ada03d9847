// The native build's stand-in for the user's locale (the Windows build asks the
// system); tests that need another language choose it through Game::chooseLanguage.
#include "game/languageChoice.h"

void readUserLocaleName(u16* out, u32 capacity) {
    static const char name[] = "en-US";
    u32 i = 0;
    for (; i + 1 < capacity && name[i]; ++i) {
        out[i] = u16(u8(name[i]));
    }
    if (capacity > 0) {
        out[i] = 0;
    }
}
