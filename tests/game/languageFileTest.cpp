/*
 * Checks which language files are accepted, how their contents are read back, and how a locale
 * name selects a language. The file tests start from the bytes of a valid LanguageFileFixture and
 * change one part, so a refusal can be traced to that part. Tests that read the contents of a good
 * file first assert that checkLanguageFile accepts it.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "game/languageChoice.h"
#include "game/languageFile.h"
#include "languageFileFixture.h"

TEST(LanguageFileTest, ReadsTheCodePointsAndTheTexts) {
    LanguageFileFixture fixture;
    std::vector<uint8_t> bytes = fixture.build();
    ASSERT_TRUE(checkLanguageFile(bytes.data(), bytes.size()));
    ASSERT_EQ(languageCodePointCount(bytes.data()), 3u);
    EXPECT_EQ(languageCodePoint(bytes.data(), 2), 0xE9u);
    // Entries count from 1 because slot 0 of the offset table belongs to the code-point set; the
    // fixture's vector counts from 0.
    for (u32 entry = 1; entry <= 10; ++entry) {
        EXPECT_STREQ(languageText(bytes.data(), entry), fixture.texts[entry - 1].c_str());
    }
}

TEST(LanguageFileTest, TextWithOffsetZeroIsNone) {
    std::vector<uint8_t> bytes = LanguageFileFixture().build();
    // The slot of entry n starts at byte 4 * n. Only the offset is cleared and the text's bytes
    // remain, so the zero alone marks the text as absent.
    LanguageFileFixture::putI32(bytes, 4 * TEXT_END, 0);
    EXPECT_EQ(languageText(bytes.data(), TEXT_END), nullptr);
    // Every text is drawn, so a file without one is not taken.
    EXPECT_FALSE(checkLanguageFile(bytes.data(), bytes.size()));
}

TEST(LanguageFileTest, EmptyCodePointSetIsAccepted) {
    LanguageFileFixture fixture;
    fixture.codePoints.clear();
    std::vector<uint8_t> bytes = fixture.build();
    EXPECT_TRUE(checkLanguageFile(bytes.data(), bytes.size()));
    EXPECT_EQ(languageCodePointCount(bytes.data()), 0u);
}

TEST(LanguageFileTest, FormatsThatTheDrawingCanTake) {
    struct Case {
        u32 entry;
        const char* text;
        bool accepted;
    };
    // The two number texts need exactly one plain %d, and the other entries tried here allow no
    // conversion at all. A doubled %% counts as a literal percent sign, while a lone % at the end
    // is refused.
    const Case cases[] = {
        {TEXT_SECONDS_PLAYED, "Played: %d s", true},
        {TEXT_STEPS_LEFT, "%d", true},
        {TEXT_STEPS_LEFT, "100%% sure: %d", true},
        {TEXT_SECONDS_PLAYED, "no number", false},
        {TEXT_SECONDS_PLAYED, "%d and %d", false},
        {TEXT_STEPS_LEFT, "%s", false},
        {TEXT_STEPS_LEFT, "%ld", false},
        {TEXT_STEPS_LEFT, "%d %", false},
        {TEXT_PLAY_BUTTON, "Play %d", false},
        {TEXT_PLAY_BUTTON, "%n", false},
        {TEXT_UNMARKED_MESSAGE, "50%% off", true},
        {TEXT_END, "%s", false},
    };
    for (const Case& c : cases) {
        LanguageFileFixture fixture;
        fixture.texts[c.entry - 1] = c.text;
        std::vector<uint8_t> bytes = fixture.build();
        EXPECT_EQ(checkLanguageFile(bytes.data(), bytes.size()), c.accepted) << "text " << c.entry << ": " << c.text;
    }
}

TEST(LanguageFileTest, BrokenFilesAreRefused) {
    typedef std::function<void(std::vector<uint8_t>&)> Breakage;
    struct Case {
        const char* what;
        Breakage breakFile;
    };
    // The fixed positions follow from the default layout: a 44-byte table, the code-point count at
    // 44 and the first code point at 48. Byte 8 is the slot of entry 2, whose offset counts from
    // that slot, so -100 points to byte -92. The huge count times four bytes is 2^32, which would
    // wrap to 0 in 32-bit arithmetic. The file ends with "The end" and its NUL, so size - 2 is the
    // final 'd'.
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"table cut short", [](std::vector<uint8_t>& b) { b.resize(43); }},
        {"no code-point set", [](std::vector<uint8_t>& b) { LanguageFileFixture::putI32(b, 0, 0); }},
        {"set offset past the end", [](std::vector<uint8_t>& b) { LanguageFileFixture::putI32(b, 0, int32_t(b.size())); }},
        {"set offset before the start", [](std::vector<uint8_t>& b) { LanguageFileFixture::putI32(b, 0, -4); }},
        {"huge code-point count", [](std::vector<uint8_t>& b) { LanguageFileFixture::putI32(b, 44, int32_t(0x40000000)); }},
        {"code point above U+10FFFF", [](std::vector<uint8_t>& b) { LanguageFileFixture::putI32(b, 48, 0x110000); }},
        {"surrogate code point", [](std::vector<uint8_t>& b) { LanguageFileFixture::putI32(b, 48, 0xD800); }},
        {"text offset past the end", [](std::vector<uint8_t>& b) { LanguageFileFixture::putI32(b, 8, int32_t(b.size())); }},
        {"text offset negative", [](std::vector<uint8_t>& b) { LanguageFileFixture::putI32(b, 8, -100); }},
        {"last text not terminated", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"bad UTF-8 lead byte", [](std::vector<uint8_t>& b) { b[b.size() - 2] = 0xFF; }},
        {"UTF-8 cut at the NUL", [](std::vector<uint8_t>& b) { b[b.size() - 2] = 0xC3; }},
        {"overlong UTF-8", [](std::vector<uint8_t>& b) {
             // C0 80 is a two-byte spelling of U+0000, which UTF-8 allows only as a single byte.
             b[b.size() - 3] = 0xC0;
             b[b.size() - 2] = 0x80;
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = LanguageFileFixture().build();
        c.breakFile(bytes);
        EXPECT_FALSE(checkLanguageFile(bytes.data(), bytes.size())) << c.what;
    }
    // A null pointer is refused even when the size claims there is data.
    EXPECT_FALSE(checkLanguageFile(nullptr, 100));
}

TEST(LanguageFileTest, CodePointSetMustEndInsideTheFile) {
    LanguageFileFixture fixture;
    fixture.setLast = true;
    std::vector<uint8_t> bytes = fixture.build();
    ASSERT_TRUE(checkLanguageFile(bytes.data(), bytes.size()));
    // With the set last, the count and three code points fill the final 16 bytes, so a count of 4
    // needs 20 and runs past the end. With the set first, the extra code point would fall inside
    // the texts instead.
    size_t countAt = bytes.size() - 4 - 4 * fixture.codePoints.size();
    LanguageFileFixture::putI32(bytes, countAt, int32_t(fixture.codePoints.size() + 1));
    EXPECT_FALSE(checkLanguageFile(bytes.data(), bytes.size()));
    // The set would take 4 + 4 * (2^32 - 1) = 2^34 bytes, which is 0 in 32-bit arithmetic.
    LanguageFileFixture::putI32(bytes, countAt, -1);  // 2^32 - 1 code points
    EXPECT_FALSE(checkLanguageFile(bytes.data(), bytes.size()));
    bytes.resize(countAt + 2);  // the count itself cut
    EXPECT_FALSE(checkLanguageFile(bytes.data(), bytes.size()));
}

TEST(LanguageFileTest, FileNameEndsInTheCode) {
    char name[sizeof(kLanguageFileTemplate)];
    languageFileName('f', 'r', name);
    EXPECT_STREQ(name, "data/Lissmere/fr");
    languageFileName('e', 'n', name);
    EXPECT_STREQ(name, "data/Lissmere/en");
}

TEST(LanguageChoiceTest, LocaleNames) {
    struct Case {
        const char* locale;
        u32 index;
    };
    // "enfr" packs two-letter codes, so index 1 means "fr". The match is case-sensitive and
    // ignores what follows the second letter; unknown, short or empty names fall back to index 0.
    const Case cases[] = {
        {"fr-FR", 1}, {"fr", 1}, {"fr-CA", 1}, {"FR-fr", 0}, {"de-DE", 0}, {"en-US", 0}, {"", 0}, {"f", 0},
    };
    for (const Case& c : cases) {
        // The zeroed array supplies the terminator, so a locale in the table may have at most
        // seven characters.
        u16 name[8] = {};
        for (u32 i = 0; c.locale[i]; ++i) {
            name[i] = u16(u8(c.locale[i]));
        }
        EXPECT_EQ(chooseLanguage("enfr", 2, name), c.index) << c.locale;
    }
    EXPECT_EQ(chooseLanguage("enfr", 2, nullptr), 0u);
}

TEST(LanguageChoiceTest, OnlyTheLowByteOfEachUnitCounts) {
    const u16 name[] = {0x0166, 0x0272, 0};  // low bytes 'f', 'r'
    // Comparing whole 16-bit units would find no match and give 0 instead.
    EXPECT_EQ(chooseLanguage("enfr", 2, name), 1u);
}
