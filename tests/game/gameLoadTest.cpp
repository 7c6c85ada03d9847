/*
 * Builds games from data folders written for the purpose and checks the Game record, the start-up
 * report and the recorded renderer. constructGame already chooses a language and reads its file,
 * loadResources brings in the rest, and startGame goes through to the intro. Tests of broken data
 * therefore damage the folder before they construct the game, then compare the whole report text.
 * The report, the call log and programRenderer are shared by all games of the process, which is
 * why tests clear the first two before they compare.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/startupReport.h"
#include "engine/mesh/animation.h"
#include "engine/render/programRenderer.h"
#include "game/game.h"
#include "game/gameTuning.h"
#include "game/languageFile.h"
#include "game/resourceFiles.h"
#include "headlessGame.h"
#include "languageFileFixture.h"
#include "recordingRenderer.h"
#include "testFiles.h"

namespace {

// Widens byte by byte, which is right for ASCII such as locale names; a longer UTF-8 sequence
// would become one unit per byte. The cast to u8 keeps a high byte from being sign-extended, and
// the zero ends the text.
std::vector<u16> utf16(const char* text) {
    std::vector<u16> units;
    for (const char* c = text; *c; ++c) units.push_back(u16(u8(*c)));
    units.push_back(0);
    return units;
}

void overwrite(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    // A failed ASSERT here leaves this helper but not the test that called it; the failure is
    // still recorded.
    ASSERT_NE(file, nullptr) << path;
    // With no bytes the file is still created or cut to length zero, which is how the tests make
    // an empty file.
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

}  // namespace

TEST(GameRecordTest, DefaultsAfterConstruction) {
    Game* game = constructGame(writeGameData("defaults"));
    EXPECT_EQ(game->state, u32(MENU_SCREEN));
    // The random state starts from fixed numbers, so a new game does not depend on the clock here.
    EXPECT_EQ(game->randomState.s0, 2021);
    EXPECT_EQ(game->randomState.s1, 0);
    for (const Sphere& sphere : game->spheres) {
        // Spheres have radius 1 after construction; loading sets them to 0, as the load test below
        // checks.
        EXPECT_FLOAT_EQ(sphere.radius, 1.0f);
        EXPECT_EQ(sphere.growing, 0);
    }
    EXPECT_EQ(game->languageCount, 2u);
    // The codes are two letters each, packed without terminators, hence a comparison of four bytes
    // instead of a string comparison.
    EXPECT_EQ(memcmp(game->languageCodes, "enfr", 4), 0);
    // Buffers mark "not made yet" with -1, shaders and textures with RENDERER_NO_HANDLE; nothing
    // has been uploaded at this point.
    EXPECT_EQ(game->quadBuffers.vertexBuffer, -1);
    EXPECT_EQ(game->normalWorldShader.slot, RENDERER_NO_HANDLE);
    EXPECT_EQ(game->mayorTextures[5].id, RENDERER_NO_HANDLE);
    EXPECT_FLOAT_EQ(game->townModel.transform.scale.y, 1.0f);
    EXPECT_FLOAT_EQ(game->townModel.transform.rotation.w, 1.0f);
    EXPECT_EQ(game->ui.designWidth, 1280);
    EXPECT_EQ(game->ui.designHeight, 720);
    ASSERT_NE(game->title, nullptr);
    // The caption adds two blanks and an 11-character suffix to the title within 128 bytes.
    EXPECT_LE(strlen(game->title), 114u);
    // No window has been resized yet: the font has no size and no glyphs, and every
    // character of the language waits in its queue with the 15 added ones.
    EXPECT_EQ(game->font.pixelSize, 0);
    EXPECT_EQ(game->font.glyphCount, 0u);
    // Either language may have been chosen at construction, so the expected count follows
    // languageIndex: 3 + 15 = 18 or 4 + 15 = 19.
    ASSERT_NE(game->languageFile, nullptr);
    // The fixture's English set has three code points, the French one four.
    EXPECT_EQ(game->font.missingCodePoints.count, (game->languageIndex == 0 ? 3u : 4u) + 15u);
    // The language's own characters come first in the queue and the added ones after them, so the
    // ends of the queue show the order.
    EXPECT_EQ(game->font.missingCodePoints[0], u32('A'));
    EXPECT_EQ(game->font.missingCodePoints[game->font.missingCodePoints.count - 1], 0x2Fu);
}

TEST(GameRecordTest, EmptyCodePointSetStillQueuesTheAddedCharacters) {
    std::string folder = writeGameData("empty-set");
    LanguageFileFixture empty;
    empty.codePoints.clear();
    // Written before the game is constructed, because construction reads the language file and
    // queues its characters.
    overwrite(folder + "data/Lissmere/en", empty.build());
    Game* game = constructGame(folder);
    ASSERT_NE(game->languageFile, nullptr);
    EXPECT_EQ(game->font.missingCodePoints.count, 15u);
}

TEST(GameRecordTest, LanguageFromTheLocale) {
    struct Case {
        const char* locale;
        u32 index;
        const char* playLabel;
    };
    // The first two letters decide, and their case matters: "fr" alone is enough, "FR-fr" is not
    // French, and a language without a file, such as "de-DE", gets index 0.
    const Case cases[] = {
        {"fr-FR", 1, "Jouer"}, {"fr", 1, "Jouer"}, {"FR-fr", 0, "Play"}, {"de-DE", 0, "Play"}, {"en-US", 0, "Play"},
    };
    Game* game = constructGame(writeGameData("locales"));
    for (const Case& c : cases) {
        // One game switches through the locales, so each call has to replace the file of the one
        // before. The temporary vector lives until the call returns.
        game->chooseLanguage(utf16(c.locale).data());
        EXPECT_EQ(game->languageIndex, c.index) << c.locale;
        ASSERT_NE(game->languageFile, nullptr) << c.locale;
        EXPECT_STREQ(languageText(game->languageFile, TEXT_PLAY_BUTTON), c.playLabel) << c.locale;
    }
}

TEST(GameLoadTest, LoadsEverythingAndStartsOnTheIntro) {
    Game* game = startGame(writeGameData("load"));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->state, u32(INTRO_SCREEN));
    EXPECT_EQ(game->introPage, 0u);
    for (const Sphere& sphere : game->spheres) {
        EXPECT_EQ(sphere.radius, 0.0f);
    }
    // Height is z here: the camera's target height starts at the eye's, so the two agree at the
    // start.
    EXPECT_EQ(game->targetHeight, game->eye.z);
    EXPECT_FLOAT_EQ(game->fov, 60.0f);
    EXPECT_EQ(game->ui.textSlotCount, 10u);
    for (u32 i = 0; i < 10; ++i) {
        // The ten slots exist, but their buffers are made at the first text upload, so none has a
        // handle yet.
        EXPECT_EQ(game->ui.textSlots[i].vertexBuffer, -1);
    }
    EXPECT_EQ(game->ui.textShader, &game->textShader);
    EXPECT_EQ(game->lightPieceBuffers.count, 1u);
    EXPECT_EQ(game->darkPieceTextures.count, 1u);
    EXPECT_NE(game->lightPieceBuffers[0].vertexBuffer, -1);
    EXPECT_EQ(game->peopleTextures.count, 12u);
    EXPECT_EQ(game->characterSkeleton.jointCount, 5u);
    // More clips than the people use are accepted, fewer are not; CharacterTest below covers the
    // limits.
    EXPECT_GE(game->characterClips.count, kPersonClipCount);
    EXPECT_NE(game->characterBuffers.indexBuffer, -1);
    EXPECT_EQ(game->townMesh.indices.count, 6u);
    // For a field of view of 60 degrees this is 1 / tan(30 degrees) = 1.7320508.
    EXPECT_FLOAT_EQ(game->camera3D.projection[5], 1.7320508f);
    // 2 / 1280 = 0.0015625 spreads the design width over the two units of clip space.
    EXPECT_FLOAT_EQ(game->uiCamera.projection[0], 0.0015625f);
    EXPECT_FLOAT_EQ(game->introModel.transform.scale.y, 451.5f);
    // The marker quad faces +z.
    const MeshData& quad = game->markerQuadMesh;
    ASSERT_EQ(quad.vertexCount(), 4u);
    EXPECT_EQ(quad.vertices[8], 0.0f);
    EXPECT_EQ(quad.vertices[10], 1.0f);
    // The shaders were made in the table's order from their ".glsl" files, the
    // modes set and the uniforms declared.
    EXPECT_EQ(game->normalWorldShader.slot, 0u);
    EXPECT_EQ(game->skinnedShader.slot, 6u);
    EXPECT_EQ(game->normalWorldShader.cullMode, u32(CULL_NONE));
    EXPECT_EQ(game->skinnedShader.blendMode, u32(BLEND_PREMULTIPLIED_ALPHA));
    const RendererInternal* in = programRenderer->internal;
    // Each shader file of the test data holds a comment with its own name, so the source recorded
    // in a slot tells which file was loaded there.
    EXPECT_EQ(in->shaderSlots[0].source, "// normalWorld\n");
    EXPECT_EQ(in->shaderSlots[game->contourShader.slot].source, "// otherWorldSphereContour\n");
    EXPECT_EQ(in->shaderSlots[game->skinnedShader.slot].format, 4u);
    EXPECT_EQ(game->skinnedShader.uniformCount, 3u);
    // Town pieces repeat their textures.
    ASSERT_NE(game->lightPieceTextures[0].id, RENDERER_NO_HANDLE);
    // Texture ids start at 1 and the recorded list at 0, hence the - 1; shader slots index their
    // list directly.
    EXPECT_EQ(in->textures[game->lightPieceTextures[0].id - 1].wrap, u32(WRAP_REPEAT));
}

TEST(GameLoadTest, BrokenOrMissingFilesStopTheStart) {
    typedef std::function<void(const std::string& lissmere)> Breakage;
    struct Case {
        const char* what;
        Breakage breakData;
        const char* report;  // what the start-up report says
    };
    // Returns the damage as a function, because the folder it acts on is not known until the case
    // runs.
    auto removeFile = [](const char* name) {
        return [name](const std::string& lissmere) { remove((lissmere + name).c_str()); };
    };
    // Keeps the first bytes of the file, up to the given size, and writes them back; a size of 0
    // leaves an empty file.
    auto truncate = [](const char* name, size_t size) {
        return [name, size](const std::string& lissmere) {
            FILE* file = fopen((lissmere + name).c_str(), "rb");
            std::vector<uint8_t> bytes(size);
            size_t got = file ? fread(bytes.data(), 1, size, file) : 0;
            if (file) fclose(file);
            // A file shorter than the size would otherwise be padded with zeros and grow instead
            // of shrink.
            bytes.resize(got);
            overwrite(lissmere + name, bytes);
        };
    };
    auto replace = [](const char* name, std::string content) {
        // The content is captured by value, since the returned function is called after this
        // parameter is gone.
        return [name, content](const std::string& lissmere) {
            overwrite(lissmere + name, std::vector<uint8_t>(content.begin(), content.end()));
        };
    };
    LanguageFileFixture badFormat;
    // Replaces one text by one with a %s conversion. Loading must refuse it, because printf-style
    // formatting would read an argument of another type through it.
    badFormat.texts[TEXT_STEPS_LEFT - 1] = "%s steps";
    std::vector<uint8_t> badLanguage = badFormat.build();
    std::vector<uint8_t> overlongPiece;
    // A list with one entry whose name claims 1 << 20 = 1048576 bytes, although the file ends
    // after these twelve bytes. The length has to be checked before any name is read.
    appendLittleEndian(overlongPiece, 1, 4);
    appendLittleEndian(overlongPiece, 1u << 20, 8);
    // The reports tell three kinds of failure apart. For the town mesh, a removed file is
    // "missing", 0 bytes are "too short" and 60 bytes, enough to start reading but not to finish,
    // are "not valid". The missing font gives two lines, because the default font is tried next
    // and this data has none.
    const Case cases[] = {
        {"language file missing", removeFile("en"), "data/Lissmere/en: missing\n"},
        {"language file short", truncate("en", 40), "data/Lissmere/en: too short\n"},
        {"language text with a wrong conversion",
         [&](const std::string& lissmere) { overwrite(lissmere + "en", badLanguage); },
         "data/Lissmere/en: not valid\n"},
        {"font missing", removeFile("PatuaOne-Regular.ttf"),
         "data/Lissmere/PatuaOne-Regular.ttf: missing\ndata/Corvath/PatuaOne-Regular.ttf: missing\n"},
        {"shader missing", removeFile("shaders/color.glsl"), "data/Lissmere/shaders/color.glsl: missing\n"},
        {"quad missing", removeFile("quad.mesh"), "data/Lissmere/quad.mesh: missing\n"},
        {"town mesh missing", removeFile("townMesh.dmesh"), "data/Lissmere/townMesh.dmesh: missing\n"},
        {"town mesh short", truncate("townMesh.dmesh", 60), "data/Lissmere/townMesh.dmesh: not valid\n"},
        {"town mesh empty", truncate("townMesh.dmesh", 0), "data/Lissmere/townMesh.dmesh: too short\n"},
        {"light piece list missing", removeFile("town_light_textures"),
         "data/Lissmere/town_light_textures: missing\n"},
        {"dark piece list short", truncate("town_dark_textures", 10),
         "data/Lissmere/town_dark_textures: not valid\n"},
        {"piece name past its buffer",
         [&](const std::string& lissmere) { overwrite(lissmere + "town_light_textures", overlongPiece); },
         "data/Lissmere/town_light_textures: not valid\n"},
        {"piece mesh missing", removeFile("town_dark_0.dmesh"), "data/Lissmere/town_dark_0.dmesh: missing\n"},
        {"character missing", removeFile("bonhomme.glb"), "data/Lissmere/bonhomme.glb: missing\n"},
        {"character short", truncate("bonhomme.glb", 1000), "data/Lissmere/bonhomme.glb: not valid\n"},
        {"town map missing", removeFile("work/town.map"), "data/Lissmere/work/town.map: missing\n"},
        {"town map without paths", replace("work/town.map", "{ \"classname\" \"ActivityNode\" }"),
         "data/Lissmere/work/town.map: not valid\n"},
    };
    for (const Case& c : cases) {
        std::string folder = writeGameData(std::string("broken-") + c.what);
        // The damage comes before construction, which already reads the language file.
        c.breakData(folder + "data/Lissmere/");
        clearStartupReport();
        Game* game = constructGame(folder);
        EXPECT_FALSE(game->loadResources()) << c.what;
        // The whole text is compared, so one broken file must not lead to reports about others.
        EXPECT_STREQ(startupReportText(), c.report) << c.what;
    }
}

// The game's font, damaged or missing, gives way to the engine's default font;
// the start fails only when neither can give its glyphs.
TEST(GameLoadTest, FontThatCannotGiveItsGlyphsGivesWayToTheDefaultFont) {
    const std::string gameFont = "data/Lissmere/PatuaOne-Regular.ttf";
    const std::string defaultFont = "data/Corvath/PatuaOne-Regular.ttf";
    // KEEP matches none of the three conditions in the loop below, so that file stays as it was
    // written.
    enum Damage { KEEP, HALVE, EMPTY, REMOVE };
    struct Case {
        const char* what;
        Damage game, fallback;
        bool starts;
        const char* report;
    };
    const Case cases[] = {
        {"game font cut to half", HALVE, KEEP, true, ""},
        {"game font missing", REMOVE, KEEP, true, ""},
        {"game font empty", EMPTY, KEEP, true, ""},
        {"both cut to half", HALVE, HALVE, false,
         "data/Lissmere/PatuaOne-Regular.ttf: not valid\ndata/Corvath/PatuaOne-Regular.ttf: not valid\n"},
        {"game font empty, default missing", EMPTY, REMOVE, false,
         "data/Lissmere/PatuaOne-Regular.ttf: too short\ndata/Corvath/PatuaOne-Regular.ttf: missing\n"},
    };
    for (const Case& c : cases) {
        GameDataOptions options;
        // The default font is left out of the test data unless asked for; without it there would
        // be nothing to fall back on.
        options.defaultFont = true;
        const std::string folder = writeGameData(std::string("font-") + c.what, options);
        // Both fonts go through the same steps, each paired with its own damage.
        for (const auto& damaged : {std::make_pair(gameFont, c.game), std::make_pair(defaultFont, c.fallback)}) {
            const std::string path = folder + damaged.first;
            FILE* file = fopen(path.c_str(), "rb");
            std::vector<uint8_t> bytes(1 << 20);
            // The buffer is larger than what is read, so it is cut to the real length first; HALVE
            // then keeps half of the file and not half of the buffer.
            bytes.resize(file ? fread(bytes.data(), 1, bytes.size(), file) : 0);
            if (file) fclose(file);
            if (damaged.second == HALVE) overwrite(path, std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
            if (damaged.second == EMPTY) overwrite(path, {});
            if (damaged.second == REMOVE) remove(path.c_str());
        }
        clearStartupReport();
        Game* game = constructGame(folder);
        // A wrong result ends the test here, since the lines below render with the game's font.
        ASSERT_EQ(game->loadResources(), c.starts) << c.what;
        // When the default font serves, the report stays empty, without a word about the game's
        // font. When both fail, both are listed in the order they were tried.
        EXPECT_STREQ(startupReportText(), c.report) << c.what;
        if (!c.starts) continue;
        // The font that serves draws every character of the texts.
        game->onResize(1280, 720);
        // The size comes first: until onResize the font has pixel size 0 and its characters wait
        // in the queue. Rendering then turns them into glyphs.
        game->render();
        EXPECT_GT(game->font.pageCount, 0u) << c.what;
        EXPECT_EQ(game->font.missingCodePoints.count, 0u) << c.what;
        // 18 is the smaller of the two language sets, 3 characters, plus the 15 added ones.
        EXPECT_GE(game->font.glyphCount, 18u) << c.what;
    }
}

// A French locale whose language file cannot be used plays in English; the start
// fails only when English cannot be used either.
TEST(GameLoadTest, UnusableLanguageFileGivesWayToEnglish) {
    struct Case {
        const char* what;
        const char* locale;
        const char* removed;
        const char* emptied;
        bool starts;
        const char* report;
    };
    // The file to remove and the file to empty are separate fields, so one case can break both
    // languages in different ways. The French file is then reported first, as it is tried first.
    const Case cases[] = {
        {"French missing", "fr-FR", "fr", nullptr, true, ""},
        {"French empty", "fr-FR", nullptr, "fr", true, ""},
        {"French and English missing", "fr-FR", "en", "fr", false,
         "data/Lissmere/fr: too short\ndata/Lissmere/en: missing\n"},
        {"English missing on an English system", "en-US", "en", nullptr, false, "data/Lissmere/en: missing\n"},
    };
    for (const Case& c : cases) {
        const std::string folder = writeGameData(std::string("language-") + c.what);
        if (c.removed) remove((folder + "data/Lissmere/" + c.removed).c_str());
        if (c.emptied) overwrite(folder + "data/Lissmere/" + c.emptied, {});
        Game* game = constructGame(folder);
        // Cleared after construction, because constructing the game has already made a first
        // language choice that may have reported something.
        clearStartupReport();
        game->chooseLanguage(utf16(c.locale).data());
        ASSERT_EQ(game->loadResources(), c.starts) << c.what;
        EXPECT_STREQ(startupReportText(), c.report) << c.what;
        if (!c.starts) continue;
        // Falling back changes the index along with the texts, so code that goes by languageIndex
        // sees English as well.
        EXPECT_EQ(game->languageIndex, 0u) << c.what;
        EXPECT_STREQ(languageText(game->languageFile, TEXT_PLAY_BUTTON), "Play") << c.what;
    }
}

// Every texture that cannot be read names a neutral pixel of its own: black for
// surfaces, clear for the pictures laid over the scene. The test data holds no
// texture file at all.
TEST(GameLoadTest, UnreadableTexturesStandAsNeutralPixels) {
    Game* game = startGame(writeGameData("no-textures"));
    ASSERT_NE(game, nullptr);
    const RendererInternal* in = programRenderer->internal;
    // The bytes are red, green, blue and alpha: black is opaque with alpha 255, while the clear
    // pixel lets the scene behind it show.
    const std::vector<u8> black = {0, 0, 0, 255}, clear = {0, 0, 0, 0};
    std::vector<std::pair<const Texture*, const std::vector<u8>*>> expected = {
        {&game->roadTexture, &black}, {&game->blackTexture, &black},
        {&game->firstMarkerTexture, &clear}, {&game->secondMarkerTexture, &clear},
        {&game->lightPieceTextures[0], &black}, {&game->darkPieceTextures[0], &black},
    };
    for (const Texture& mayor : game->mayorTextures) expected.push_back({&mayor, &clear});
    for (u32 i = 0; i < game->peopleTextures.count; ++i) expected.push_back({&game->peopleTextures[i], &black});
    std::vector<u32> handles;
    for (const auto& e : expected) {
        const u32 id = e.first->id;
        // The id is checked against the list before id - 1 is used as an index below.
        ASSERT_TRUE(id != RENDERER_NO_HANDLE && id >= 1 && id <= in->textures.size());
        const RecordedTexture& texture = in->textures[id - 1];
        EXPECT_TRUE(texture.live);
        EXPECT_EQ(texture.width, 1);
        EXPECT_EQ(texture.height, 1);
        EXPECT_EQ(texture.format, u32(PIXEL_FORMAT_RGBA));
        EXPECT_EQ(texture.firstPixel, *e.second);
        // A backend reads no more than the size it is given: the whole pixel.
        EXPECT_EQ(texture.dataSize, 4u);
        handles.push_back(id);
    }
    // Each has a handle of its own.
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::unique(handles.begin(), handles.end()), handles.end());

    // The first intro picture is drawn with its own clear pixel bound.
    clearRecordedCalls();
    // startGame leaves the game on intro page 0, so this frame shows the first picture.
    game->render();
    std::string lastBound;
    bool drawnWithIt = false;
    for (const RecordedCall& call : recordedCalls()) {
        // A draw is recorded without its texture, so the latest bind before it is remembered.
        if (call.name == "bindTextureInRenderer") lastBound = call.args;
        // The blank after the slot number keeps slot 1 from matching slot 10. The flag is set anew
        // at each draw with this shader, so the last such draw decides.
        if (call.name == "drawIndexedInRenderer" && call.args.rfind(std::to_string(game->basic2DShader.slot) + " ", 0) == 0)
            drawnWithIt = lastBound == std::to_string(game->mayorTextures[0].id) + " 0";
    }
    EXPECT_TRUE(drawnWithIt);
}

TEST(GameLoadTest, ShaderThatDoesNotCompileStopsTheStart) {
    Game* game = constructGame(writeGameData("no-compile"));
    // Set between construction and loading, because the shaders are compiled in loadResources.
    recordingControl.compileResult = false;
    EXPECT_FALSE(game->loadResources());
}

// The people need exactly five joints, a bind pose with a frame, at least seven clips and a rate
// above 0. Clips they play must have frames; clip 5 is not played, so it may be empty.
TEST(CharacterTest, WhatThePeopleNeed) {
    Transform keys[2];
    keys[0].setIdentity();
    keys[1].setIdentity();
    struct Case {
        const char* what;
        u64 joints;
        u32 bindFrames;
        u32 clips;
        u32 brokenClip;  // index of a clip without frames, or 99
        f32 rate;
        bool usable;
    };
    const Case cases[] = {
        {"five joints, seven clips", 5, 1, 7, 99, 30.0f, true},
        {"four joints", 4, 1, 7, 99, 30.0f, false},
        {"six joints", 6, 1, 7, 99, 30.0f, false},
        {"no skin read", 5, 0, 7, 99, 30.0f, false},
        {"six clips", 5, 1, 6, 99, 30.0f, false},
        {"clip 6 without frames", 5, 1, 7, 6, 30.0f, false},
        {"clip 5 without frames (unused)", 5, 1, 7, 5, 30.0f, true},
        {"rate 0", 5, 1, 7, 99, 0.0f, false},
    };
    for (const Case& c : cases) {
        Skeleton skeleton = {};
        skeleton.jointCount = c.joints;
        // A bind pose with 0 frames stands for a character whose skin was not read.
        AnimationClip bindPose = {1.0f, c.bindFrames, keys};
        DynamicArray<AnimationClip> clips;
        for (u32 i = 0; i < c.clips; ++i) {
            // Each clip has two frames and points at the same two keys, except the broken one with
            // 0 frames. The value 99 matches no index, so it breaks none.
            AnimationClip clip = {c.rate, i == c.brokenClip ? 0u : 2u, keys};
            clips.push(clip);
        }
        EXPECT_EQ(characterIsUsable(skeleton, bindPose, clips), c.usable) << c.what;
    }
}

TEST(GameLoadTest, BuiltDataLoadsAndPlays) {
    // Uses the folder of built game data named by a build-time macro, in place of the small
    // written fixtures of the other tests.
    Game* game = startGame(std::string(TOVRIC_DIST_DIR) + "/");
    ASSERT_NE(game, nullptr) << "the data in " << TOVRIC_DIST_DIR << " must load";
    // Both language files have to load; the game goes on in French, the last one chosen.
    for (const char* locale : {"en-US", "fr-FR"}) {
        game->chooseLanguage(utf16(locale).data());
        ASSERT_NE(game->languageFile, nullptr) << locale;
    }
    // The state is set by hand below instead of going through intro and menu, so the map is loaded
    // by hand as well.
    ASSERT_TRUE(game->loadTownMap());
    game->state = PLAY_SCREEN;
    const u32 nodes = game->paths[0].count;
    EXPECT_GT(nodes, 0u);
    // Two people for each node of the first path and one for each activity: 10 nodes and 3
    // activities would make 23.
    EXPECT_EQ(game->people.count, 2 * nodes + game->activities.count);
    for (u32 i = 0; i < game->activities.count; ++i) {
        // next is used as an index of a path node, so it must stay below the node count.
        EXPECT_LT(game->activities[i].next, nodes);
    }
    // Half a minute of play with a press held for a third of a second every five.
    for (u32 step = 0; step < 1800; ++step) {
        // The mouse follows a fixed pattern, so each run plays the same. x stays within 100 to
        // 1179 and y within 100 to 619, inside a window of 1280 by 720.
        game->input.mouseNow[0] = i32(100 + (step * 37) % 1080);
        game->input.mouseNow[1] = i32(100 + (step * 53) % 520);
        // The button is down for the first 20 of every 300 steps, which makes six presses in 1800
        // steps.
        game->input.leftButtonNow = (step % 300) < 20 ? 1 : 0;
        game->runStep();
    }
    // Without presses or catches, 6000 - 1800 = 4200 would be left. Costs and gains come in steps
    // of 200, so 4000 left gives 200 % 200 = 0, and a net gain gives a negative multiple, whose
    // remainder is 0 too.
    EXPECT_EQ(game->state, u32(PLAY_SCREEN));
    // Every press opened a sphere on the town or cost nothing; catches add time.
    EXPECT_EQ((6000 - 1800 - game->countdown) % 200, 0);
}
