// Every text of every screen, in both languages, laid out inside its block at
// window sizes from 320 x 180 to 2560 x 1600: no line falls below the block
// (where the scissor would hide it), no glyph runs past its sides, and no word is
// cut with a hyphen (no text of the game holds one).
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "engine/render/programRenderer.h"
#include "game/game.h"
#include "game/headlessGame.h"
#include "recordingLog.h"
#include "recordingRenderer.h"

namespace {

// A glyph's ink may start a pixel before its pen position (a negative left
// side bearing, as a line's first letter can have); a whole glyph cannot hide there.
const f32 kInkOverhang = 2.0f;

struct WindowSize {
    u32 width, height;
};

const WindowSize kWindowSizes[] = {
    {320, 180},   {480, 270},   {640, 480},   {800, 600},   {1024, 768},  {1280, 720},
    {1280, 800},  {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900},  {1680, 1050},
    {1920, 1080}, {1920, 1200}, {2560, 1080}, {2560, 1440}, {2560, 1600},
};

struct Screen {
    GameState state;
    const char* name;
    u32 texts;  // texts the screen draws with the message and the "+1000" flash showing
};

const Screen kScreens[] = {
    {INTRO_SCREEN, "intro", 1}, {MENU_SCREEN, "menu", 4},  {PLAY_SCREEN, "play", 4},
    {PAUSE_SCREEN, "pause", 1}, {END_SCREEN, "end", 3},
};

struct Language {
    const char* code;
    const u16* locale;
};

const u16 kEnglishLocale[] = {'e', 'n', '-', 'U', 'S', 0};
const u16 kFrenchLocale[] = {'f', 'r', '-', 'F', 'R', 0};
const Language kLanguages[] = {{"en", kEnglishLocale}, {"fr", kFrenchLocale}};

struct DrawnText {
    i32 blockWidth = 0, blockHeight = 0;
    std::vector<f32> vertices;  // format 8: x, y, u, v, r, g, b, a
};

// The texts of one frame: each draw with the text shader, the block from the
// scissor set just before it and the glyph quads from its vertex buffer.
std::vector<DrawnText> textsOfFrame(Game* game) {
    clearRecordedCalls();
    game->render();
    std::vector<DrawnText> texts;
    i32 scissor[4] = {0, 0, 0, 0};
    const RendererInternal* in = recordingInternal(programRenderer);
    for (const RecordedCall& call : recordedCalls()) {
        if (call.name == "setScissorOnRenderer") {
            sscanf(call.args.c_str(), "%d %d %d %d", &scissor[0], &scissor[1], &scissor[2], &scissor[3]);
            continue;
        }
        unsigned slot = 0, indexBuffer = 0, vertexBuffer = 0;
        if (call.name != "drawIndexedInRenderer" ||
            sscanf(call.args.c_str(), "%u %u %u", &slot, &indexBuffer, &vertexBuffer) != 3 ||
            slot != game->textShader.slot) {
            continue;
        }
        DrawnText text;
        text.blockWidth = scissor[2] - scissor[0];
        text.blockHeight = scissor[3] - scissor[1];
        if (vertexBuffer < in->vertexInputBuffers.size()) text.vertices = in->vertexInputBuffers[vertexBuffer].floats;
        texts.push_back(text);
    }
    return texts;
}

Game* gameIn(const Language& language) {
    GameDataOptions options;
    options.gameTexts = true;
    Game* game = constructGame(writeGameData(std::string("text-fit-") + language.code, options));
    game->chooseLanguage(language.locale);
    if (!game->loadResources() || !game->loadTownMap()) return nullptr;
    return game;
}

TEST(TextFit, EveryLineOfEveryScreenLiesInsideItsBlockAtEveryWindowShape) {
    for (const Language& language : kLanguages) {
        Game* game = gameIn(language);
        ASSERT_NE(game, nullptr) << language.code;
        ASSERT_EQ(game->languageIndex, language.code[0] == 'f' ? 1u : 0u);
        for (const WindowSize& size : kWindowSizes) {
            game->onResize(size.width, size.height);
            for (const Screen& screen : kScreens) {
                SCOPED_TRACE(std::string(language.code) + " " + screen.name + " at " + std::to_string(size.width) +
                             " x " + std::to_string(size.height));
                game->state = screen.state;
                game->introPage = 0;
                game->countdown = 6000;
                game->playTime = 999.0f;
                game->messageTimer = 1.0f;
                game->bonusFlashTimer = 1.0f;
                const std::vector<DrawnText> texts = textsOfFrame(game);
                ASSERT_EQ(texts.size(), screen.texts);
                u32 page = 0;
                Vector2D hyphen = {-1.0f, -1.0f}, hyphenSize, bearing;
                game->font.findGlyph('-', &page, &hyphen, &hyphenSize, &bearing);
                for (u32 t = 0; t < texts.size(); ++t) {
                    const DrawnText& text = texts[t];
                    ASSERT_FALSE(text.vertices.empty()) << "text " << t << " drew no glyph";
                    for (size_t v = 0; v + 1 < text.vertices.size(); v += 8) {
                        const f32 x = text.vertices[v], y = text.vertices[v + 1];
                        EXPECT_TRUE(x >= -kInkOverhang && x <= f32(text.blockWidth) + kInkOverhang && y >= 0.0f &&
                                    y <= f32(text.blockHeight))
                            << "text " << t << ": a glyph corner at (" << x << ", " << y << ") lies outside its "
                            << text.blockWidth << " x " << text.blockHeight << " block";
                    }
                    // A quad's first corner is its bottom left, its third its bottom right; a
                    // blank glyph may share the hyphen's corner in the atlas, but not its size.
                    for (size_t q = 0; q + 32 <= text.vertices.size(); q += 32) {
                        const bool hyphenated = text.vertices[q + 2] == hyphen.x && text.vertices[q + 3] == hyphen.y &&
                                                text.vertices[q + 18] == hyphen.x + hyphenSize.x;
                        EXPECT_FALSE(hyphenated) << "text " << t << ": a word is cut";
                    }
                }
            }
        }
    }
}

TEST(TextFit, SixteenByNineWindowsKeepTheirFontSize) {
    Game* game = gameIn(kLanguages[0]);
    ASSERT_NE(game, nullptr);
    const struct {
        WindowSize size;
        i32 pixelSize;
    } cases[] = {
        {{1280, 720}, 36}, {{1920, 1080}, 54}, {{1366, 768}, 38}, {{640, 360}, 18},
        {{800, 600}, 22},  {{1280, 1024}, 36}, {{1680, 1050}, 47}, {{2560, 1080}, 54},
    };
    for (const auto& c : cases) {
        game->onResize(c.size.width, c.size.height);
        EXPECT_EQ(game->font.pixelSize, c.pixelSize) << c.size.width << " x " << c.size.height;
    }
}

}  // namespace
