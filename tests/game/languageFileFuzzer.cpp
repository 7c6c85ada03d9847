// Any bytes given as a language file are taken whole or refused; what is taken
// can be read to the end of every text.
#include <string.h>

#include "game/languageFile.h"
#include "languageFileFixture.h"
#include "support/fuzzSeeds.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    LanguageFileFixture textsFirst;
    LanguageFileFixture setLast;
    setLast.setLast = true;
    setLast.codePoints = {' ', 0x7FF, 0xFFFD, 0x10FFFF};
    setLast.texts[0] = "\xC3\xA9t\xE2\x82\xAC \xF0\x9F\x98\x80 100%%";
    std::vector<std::string> seeds;
    for (const LanguageFileFixture& fixture : {textsFirst, setLast}) {
        const std::vector<uint8_t> bytes = fixture.build();
        seeds.push_back(std::string(bytes.begin(), bytes.end()));
    }
    addFuzzSeeds(argc, argv, "languageFileFuzzer", seeds);
    return 0;
}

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
