#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include "engine/core/files.h"
#include "engine/render/vertexFormatLayouts.h"
#include "engine/text/freeTypeLibrary.h"
#include "engine/text/textLayout.h"
#include "game/dataFileFaults.h"
#include "game/game.h"
#include "game/gameTuning.h"
#include "game/languageChoice.h"
#include "game/languageFile.h"
#include "game/resourceFiles.h"

// The window title: the edition and its two authors.
static const char kTitle[] = "Lissmere, a town of two worlds - by Tovric and Yarlen";

// Characters that the texts draw besides the language's own set: the countdown,
// the seconds and the "+1000" flash.
static const u32 kExtraCodePoints[] = {0x2D, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36,
                                       0x37, 0x38, 0x39, 0x40, 0x78, 0x2B, 0x2F};

static void setIdentityModel(Model* model) {
    model->buffers = nullptr;
    model->texture = nullptr;
    model->transform.setIdentity();
    model->pivot = Vector3D(0.0f, 0.0f, 0.0f);
}

Game::Game(const u16* localeName) {
    setDefaults();
    chooseLanguage(localeName);
}

void Game::setDefaults() {
    markerQuadMesh.vertexFormat = VERTEX_POS3_UV_RGB_NORMAL;
    markerQuadBuffers = MeshBuffers();
    quadBuffers = MeshBuffers();
    characterBuffers = MeshBuffers();
    setIdentityModel(&characterModel);
    setIdentityModel(&uiQuadModel);
    setIdentityModel(&markerModel);
    setIdentityModel(&introModel);
    setIdentityModel(&townModel);
    font.pixelSize = 50;
    font.glyphCount = 0;
    ui.viewportWidth = 0;
    ui.viewportHeight = 0;
    ui.screenWidth = 0;
    ui.screenHeight = 0;
    ui.designWidth = kDesignWidth;
    ui.designHeight = kDesignHeight;
    ui.textSlots = nullptr;
    ui.textSlotCount = 0;
    randomState.s0 = 2021;
    randomState.s1 = 0;
    for (Sphere& sphere : spheres) {
        sphere.centre = Vector3D(0.0f, 0.0f, 0.0f);
        sphere.radius = 1.0f;
        sphere.growing = 0;
    }
    languageCount = 2;
    languageCodes = new char[4];
    memcpy(languageCodes, "enfr", 4);
    title = kTitle;
}

// A language file shorter than its offset table is too short; one that holds the
// table but fails the check is not valid.
static void noteUnusableLanguageFile(const char* code) {
    char name[sizeof(kLanguageFileTemplate)];
    languageFileName(code[0], code[1], name);
    noteUnusableDataFile(name, kLanguageEntryCount * 4);
}

void Game::chooseLanguage(const u16* localeName) {
    languageIndex = ::chooseLanguage(languageCodes, languageCount, localeName);
    const u32 chosen = languageIndex;
    loadLanguage(languageCodes[2 * chosen], languageCodes[2 * chosen + 1]);
    // A language file that cannot be used gives way to English, as every locale
    // without a file of its own does.
    if (!languageFile && chosen != 0) {
        languageIndex = 0;
        loadLanguage(languageCodes[0], languageCodes[1]);
    }
    // Without a language file or a font the start fails; say which files failed.
    if (!languageFile) {
        noteUnusableLanguageFile(languageCodes + 2 * chosen);
        if (chosen != 0) {
            noteUnusableLanguageFile(languageCodes);
        }
    }
    if (!font.face) {
        noteUnusableDataFile(kFontPath);
        noteUnusableDataFile(defaultFontPath);
    }
}

static i32 pixelSizeFor(u32 viewportHeight) {
    return i32(floorf(f32(viewportHeight) / 20.0f));
}

void Game::loadLanguage(char first, char second) {
    // The record loads its font once; a font already read stays. When the game's
    // font cannot give its glyphs, the engine's default font serves in its place.
    if (!font.fileData && ensureFreeTypeLibrary() && font.load(kFontPath) != 0) {
        font.load(defaultFontPath);
    }
    font.linesPerScreen = 20.0f;
    font.pixelSize = pixelSizeFor(viewportHeight);

    char name[sizeof(kLanguageFileTemplate)];
    languageFileName(first, second, name);
    delete[] languageFile;
    u64 size = getFileSize(name);
    languageFile = size > 0 ? readFile(name, nullptr, 0) : nullptr;
    // A file the texts cannot safely be drawn from is dropped; loadResources then
    // fails the start.
    if (languageFile && !checkLanguageFile(languageFile, size)) {
        delete[] languageFile;
        languageFile = nullptr;
    }
    if (!languageFile) {
        return;
    }

    u32 count = languageCodePointCount(languageFile);
    DynamicArray<u32> codePoints;
    codePoints.reserve(count + u32(sizeof(kExtraCodePoints) / sizeof(kExtraCodePoints[0])));
    for (u32 i = 0; i < count; ++i) {
        codePoints.push(languageCodePoint(languageFile, i));
    }
    for (u32 extra : kExtraCodePoints) {
        codePoints.push(extra);
    }

    font.glyphCount = 0;
    font.linesPerScreen = 20.0f;
    font.pixelSize = pixelSizeFor(viewportHeight);
    // The font has no glyphs yet, so layout queues every code point; they join the
    // atlas the first time text is drawn after the first resize.
    TextBlock block{};
    block.width = i32(viewportWidth);
    block.height = 0;
    block.font = &font;
    block.color = Vector4D{1.0f, 1.0f, 1.0f, 1.0f};
    block.mode = TEXT_WRAP_WORDS_JUSTIFIED;
    DynamicArray<MeshData> pages;
    layoutText(codePoints.data, codePoints.count, &block, &pages);
}

u32 Game::nextRandom() {
    return ::nextRandom(&randomState);
}

Game* createGame(const u16* localeName) {
    void* block = calloc(1, sizeof(Game));
    if (!block) {
        dynamicArrayAllocationFailed(1, sizeof(Game));
    }
    return new (block) Game(localeName);
}
