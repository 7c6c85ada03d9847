/*
 * Scans packed two-character codes for the locale's opening pair: with "enfr", "fr-CA" gives 1 and
 * "de-DE" 0.
 */
#include "game/languageChoice.h"

u32 chooseLanguage(const char* codes, u32 codeCount, const u16* localeName) {
    if (!localeName) {
        return 0;
    }
    for (u32 i = 0; i < codeCount; ++i) {
        if (u8(localeName[0]) == u8(codes[2 * i]) && u8(localeName[1]) == u8(codes[2 * i + 1])) {
            return i;
        }
    }
    return 0;
}
