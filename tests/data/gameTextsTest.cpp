// The game font loaded by the engine's Font from the built data, and both language
// files read by the game's own reader: every code point they draw has a glyph, and
// every text, laid out by the engine at 1280 x 720, stays inside its block.
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>

#include <set>
#include <string>
#include <vector>

#include "builtData.h"
#include "engine/core/files.h"
#include "engine/mesh/vertexFormats.h"
#include "engine/text/font.h"
#include "engine/text/freeTypeLibrary.h"
#include "engine/text/textLayout.h"
#include "engine/text/utf8Decoder.h"
#include "game/languageFile.h"
#include "game/resourceFiles.h"

namespace {

const char kLanguages[][3] = {"en", "fr"};

// What the game adds to a language's set before anything is laid out, then what
// any number or bonus flash draws.
const u32 kAddedCodePoints[] = {0x2D, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37,
                                0x38, 0x39, 0x40, 0x78, 0x2B, 0x2F, 0x20};

// A language file as the game keeps it: read whole, and accepted by the game's check.
struct LanguageFile {
    u8* bytes = nullptr;
    u64 size = 0;
    ~LanguageFile() { delete[] bytes; }
};

bool readLanguage(const char* code, LanguageFile* file) {
    char name[sizeof(kLanguageFileTemplate)];
    languageFileName(code[0], code[1], name);
    file->size = getFileSize(name);
    file->bytes = readFile(name, nullptr, 0);
    return file->bytes && checkLanguageFile(file->bytes, file->size);
}

// A text as drawn: the two formats take the widest number they are likely to show.
std::string drawnText(const u8* file, u32 entry) {
    const char* format = languageText(file, entry);
    if (!format) return std::string();
    char text[512];
    if (entry == TEXT_SECONDS_PLAYED) {
        snprintf(text, sizeof(text), format, 99999);
    } else if (entry == TEXT_STEPS_LEFT) {
        snprintf(text, sizeof(text), format, -99999);
    } else {
        snprintf(text, sizeof(text), "%s", format);
    }
    return text;
}

std::vector<u32> decode(const std::string& text) {
    std::vector<u32> codePoints(text.size() + 1);
    codePoints.resize(decodeUtf8(text.c_str(), codePoints.data(), u32(codePoints.size())));
    return codePoints;
}

// The game's font, kept for the whole run as the game keeps its own.
Font* gameFont() {
    static Font* font = nullptr;
    if (!font) {
        useDistFolder();
        font = new Font();
        font->linesPerScreen = 20.0f;
        if (font->load(kFontPath) != 0) font->face = nullptr;
    }
    return font;
}

TEST(GameFont, BothCopiesLoadAsTheSameFace) {
    useDistFolder();
    Font* game = gameFont();
    ASSERT_NE(game->face, nullptr);
    static Font* fallback = new Font();
    ASSERT_EQ(fallback->load(defaultFontPath), 0);
    EXPECT_EQ(fallback->fileSize, game->fileSize);
    EXPECT_EQ(fallback->face->num_glyphs, game->face->num_glyphs);
    EXPECT_TRUE(FT_IS_SCALABLE(game->face));
}

TEST(GameLanguages, BothFilesPassTheGameCheck) {
    useDistFolder();
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        LanguageFile file;
        ASSERT_TRUE(readLanguage(code, &file));
        const u32 count = languageCodePointCount(file.bytes);
        EXPECT_GT(count, 0u);
        for (u32 entry = 1; entry <= kLanguageTextCount; ++entry) {
            const char* text = languageText(file.bytes, entry);
            ASSERT_NE(text, nullptr) << "text " << entry;
            EXPECT_NE(text[0], 0) << "text " << entry;
        }
    }
}

TEST(GameLanguages, EveryCodePointTheyDrawHasAGlyph) {
    Font* font = gameFont();
    ASSERT_NE(font->face, nullptr);
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        LanguageFile file;
        ASSERT_TRUE(readLanguage(code, &file));
        std::set<u32> set;
        for (u32 i = 0; i < languageCodePointCount(file.bytes); ++i) set.insert(languageCodePoint(file.bytes, i));
        std::set<u32> queued = set;
        queued.insert(std::begin(kAddedCodePoints), std::end(kAddedCodePoints));
        for (u32 codePoint : queued) {
            EXPECT_NE(FT_Get_Char_Index(font->face, codePoint), 0u) << "U+" << std::hex << codePoint;
        }
        // The set names what the texts draw, so that start-up queues all of it.
        for (u32 entry = 1; entry <= kLanguageTextCount; ++entry) {
            for (u32 codePoint : decode(drawnText(file.bytes, entry))) {
                EXPECT_EQ(queued.count(codePoint), 1u) << "text " << entry << ": U+" << std::hex << codePoint;
            }
        }
    }
}

struct Placement {
    u32 entry;
    i32 width;
    i32 height;
    i32 mode;
    const char* where;
};

// The game's blocks at 1280 x 720: button labels at 230 x 40 and 180 x 40, screen
// texts 600 design pixels wide and 0.1388889 or 0.0694444 of the height tall.
std::vector<Placement> placements() {
    const i32 tall = i32(720.0f * 0.1388889f);
    const i32 shortBlock = i32(720.0f * 0.0694444f);
    const i32 wide = i32(1280.0f * 0.46875f);
    return {
        {TEXT_PLAY_BUTTON, 230, 40, TEXT_WRAP_WORDS_CENTERED, "menu button"},
        {TEXT_BACK_TO_MENU, 230, 40, TEXT_WRAP_WORDS_CENTERED, "end screen button"},
        {TEXT_CONTINUE, 230, 40, TEXT_WRAP_WORDS_CENTERED, "intro button"},
        {TEXT_CONTINUE, 180, 40, TEXT_WRAP_WORDS_CENTERED, "pause button"},
        {TEXT_SECONDS_PLAYED, wide, tall, TEXT_WRAP_WORDS, "play screen"},
        {TEXT_SECONDS_PLAYED, wide, shortBlock, TEXT_WRAP_WORDS_CENTERED, "end screen"},
        {TEXT_STEPS_LEFT, wide, tall, TEXT_WRAP_WORDS, "play screen"},
        {TEXT_MENU_LINE_LAST, wide, tall, TEXT_WRAP_WORDS_CENTERED, "menu"},
        {TEXT_MENU_LINE_MIDDLE, wide, tall, TEXT_WRAP_WORDS_CENTERED, "menu"},
        {TEXT_MENU_LINE_FIRST, wide, tall, TEXT_WRAP_WORDS_CENTERED, "menu"},
        {TEXT_UNMARKED_MESSAGE, wide, tall, TEXT_WRAP_WORDS_CENTERED, "message"},
        {TEXT_END, wide, shortBlock, TEXT_WRAP_WORDS_CENTERED, "end screen"},
    };
}

// The UI clips each text to its block, so a glyph quad outside it would be cut.
const f32 kSideBearingSlack = 2.0f;

TEST(GameLanguages, EveryTextFitsItsBlockAt1280By720) {
    startRecordingBackend();
    Font* font = gameFont();
    ASSERT_NE(font->face, nullptr);
    font->setPixelSize(720);
    ASSERT_EQ(font->pixelSize, 36);
    const u32 slots = u32(floatsPerVertex[TEXT_VERTEX_FORMAT]);
    for (const char* code : kLanguages) {
        LanguageFile file;
        ASSERT_TRUE(readLanguage(code, &file));
        for (const Placement& place : placements()) {
            const std::string text = drawnText(file.bytes, place.entry);
            SCOPED_TRACE(std::string(code) + " text " + std::to_string(place.entry) + " (" + place.where + "): " + text);
            const std::vector<u32> codePoints = decode(text);
            TextBlock block = {place.width, place.height, font, Vector4D{0.0f, 0.0f, 0.0f, 1.0f}, place.mode};
            DynamicArray<MeshData> pages;
            if (!layoutText(codePoints.data(), i32(codePoints.size()), &block, &pages)) {
                // As the UI does: add the queued glyphs, then lay the text out again.
                FT_Set_Pixel_Sizes(font->face, FT_UInt(font->pixelSize), 0);
                font->addMissingGlyphs(font->face);
                pages.clear();
                ASSERT_TRUE(layoutText(codePoints.data(), i32(codePoints.size()), &block, &pages));
            }
            u32 quads = 0;
            f32 left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
            for (u32 p = 0; p < pages.count; ++p) {
                const MeshData& page = pages[p];
                quads += page.vertexCount() / 4;
                for (u32 v = 0; v < page.vertexCount(); ++v) {
                    const f32* vertex = page.vertices.data + v * slots;
                    left = fminf(left, vertex[0]);
                    right = fmaxf(right, vertex[0]);
                    bottom = fminf(bottom, vertex[1]);
                    top = fmaxf(top, vertex[1]);
                }
            }
            EXPECT_GT(quads, 0u);
            // Wrapping keeps the pen inside the width; a glyph's side bearing may
            // still reach a pixel past it on a line that fills the block.
            EXPECT_GE(left, -kSideBearingSlack);
            EXPECT_LE(right, f32(place.width) + kSideBearingSlack);
            EXPECT_GE(bottom, 0.0f);
            EXPECT_LE(top, f32(place.height));
        }
    }
}

}  // namespace
