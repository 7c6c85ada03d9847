// Any bytes given as a language file are taken whole or refused; what is taken
// can be read to the end of every text.
#include <string.h>

#include "game/languageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    if (!checkLanguageFile(data, size)) return 0;
    u32 sum = 0;
    u32 count = languageCodePointCount(data);
    for (u32 i = 0; i < count; ++i) sum += languageCodePoint(data, i);
    for (u32 entry = 1; entry <= kLanguageTextCount; ++entry) {
        const char* text = languageText(data, entry);
        if (text) sum += u32(strlen(text));
    }
    return sum == 0xFFFFFFFFu;
}
