/*
 * Builds a small data folder and brings up a game on it without a window. writeGameData lays out
 * the files and returns the root, which constructGame installs as basePath; startGame adds loading
 * and the first resize, after which runPlaySteps can advance the game. The base path, current
 * directory and renderer belong to the whole process, so constructing another game changes them
 * for earlier games too.
 */
#include "headlessGame.h"

#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/render/programRenderer.h"
#include "game/pieceList.h"
#include "languageFileFixture.h"
#include "recordingRenderer.h"
#include "testFiles.h"
#include "wholeFiles.h"

// At five map units to a world unit, node coordinates of 400 to 700 become 80 to 140, inside the
// default 400-unit ground. The header's extern declaration gives this const array external
// linkage, so the include must stay.
const char kSmallTownMap[] =
    "// a small town\n"
    "{ \"classname\" \"PathNode\" \"id\" \"P\" \"origin\" \"500 500 0\" }\n"
    "{ \"classname\" \"PathNode\" \"id\" \"Q\" \"origin\" \"600 500 0\" \"neighbourActivity\" \"A\" }\n"
    "{ \"classname\" \"PathNode\" \"id\" \"R\" \"origin\" \"700 500 0\" }\n"
    "{ \"classname\" \"ActivityNode\" \"id\" \"A\" \"origin\" \"600 600 0\" \"next\" \"R\" \"wait\" \"2\" }\n"
    "{ \"classname\" \"ActivityNode\" \"id\" \"B\" \"origin\" \"400 500 0\" \"next\" \"P\" }\n";

namespace {

// Every game made by a test, kept as the program keeps its record (the list itself
// is never destroyed, so the games stay reachable to the end).
std::vector<Game*>* keptGames = new std::vector<Game*>();
Renderer testRenderer;

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    if (file) {
        // An empty vector still leaves an empty file; the write is skipped because data() may then
        // be null.
        if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
}


void putF32(std::vector<uint8_t>& bytes, float value) {
    uint32_t bits;
    memcpy(&bits, &value, 4);
    appendLittleEndian(bytes, bits, 4);
}

// A ".dmesh" in format 0: a square from (0, 0, 0) to (size, size, 0), two triangles.
std::vector<uint8_t> groundMesh(float size) {
    const float corners[4][2] = {{0, 0}, {0, size}, {size, 0}, {size, size}};
    std::vector<uint8_t> bytes;
    appendLittleEndian(bytes, 0, 4);            // format
    appendLittleEndian(bytes, 4, 4);            // vertices
    appendLittleEndian(bytes, 6, 4);            // indices
    // Each offset counts from its own field. This one sits at byte 12, and 12 + 8 = 20, the end of
    // the header; the next sits at 16, and 16 + 180 = 196, which is 20 plus 4 vertices of 11
    // four-byte floats.
    appendLittleEndian(bytes, 8, 4);            // vertex data right after the header
    appendLittleEndian(bytes, 4 + 4 * 11 * 4, 4);  // index data after the vertices
    for (const auto& corner : corners) {
        // Dividing by size keeps the fourth and fifth slots between 0 and 1 for any ground, so
        // size must not be zero.
        const float slots[11] = {corner[0], corner[1], 0, corner[0] / size, corner[1] / size, 1, 1, 1, 0, 0, 1};
        for (float slot : slots) putF32(bytes, slot);
    }
    // Both triangles run counter-clockwise seen from +z and share the diagonal between corners 1
    // and 2.
    for (uint32_t index : {0u, 2u, 1u, 1u, 2u, 3u}) appendLittleEndian(bytes, index, 4);
    return bytes;
}

std::vector<uint8_t> onePieceList(const std::string& texture) {
    std::vector<uint8_t> bytes;
    appendLittleEndian(bytes, 1, 4);
    appendLittleEndian(bytes, texture.size(), 8);
    bytes.insert(bytes.end(), texture.begin(), texture.end());
    return bytes;
}

std::vector<uint8_t> text(const std::string& value) {
    return std::vector<uint8_t>(value.begin(), value.end());
}

}  // namespace

std::string writeGameData(const std::string& name, const GameDataOptions& options) {
    std::string root = testOutputPath("data-" + name) + "/";
    std::string game = root + "data/Lissmere/";
    std::filesystem::create_directories(game + "shaders");
    std::filesystem::create_directories(game + "work");
    const std::string dist = std::string(TOVRIC_DIST_DIR) + "/data/Lissmere/";
    for (const char* copied : {"PatuaOne-Regular.ttf", "quad.mesh", "bonhomme.glb"}) {
        writeFile(game + copied, readWholeFile(dist + copied));
    }
    if (options.defaultFont) {
        std::filesystem::create_directories(root + "data/Corvath");
        writeFile(root + "data/Corvath/PatuaOne-Regular.ttf", readWholeFile(dist + "PatuaOne-Regular.ttf"));
    }
    if (options.gameTexts) {
        writeFile(game + "en", readWholeFile(dist + "en"));
        writeFile(game + "fr", readWholeFile(dist + "fr"));
    } else {
        LanguageFileFixture english;
        writeFile(game + "en", english.build());
        // The different first text and the fourth code point let a test tell the two languages
        // apart.
        LanguageFileFixture french;
        french.texts[0] = "Jouer";
        french.codePoints.push_back(0xE0);
        writeFile(game + "fr", french.build());
    }
    for (const char* shader : {"normalWorld", "basic2D", "otherWorld", "otherWorldSphereContour", "text", "color",
                               "skinned_4w_8b"}) {
        for (const char* extension : {".glsl", ".hlsl"}) {
            writeFile(game + "shaders/" + shader + extension, text(std::string("// ") + shader + "\n"));
        }
    }
    std::vector<uint8_t> ground = groundMesh(options.groundSize);
    writeFile(game + "townMesh.dmesh", ground);
    writeFile(game + "town_light_0.dmesh", ground);
    writeFile(game + "town_dark_0.dmesh", ground);
    writeFile(game + "town_light_textures", onePieceList("data/Lissmere/textures/light.png"));
    writeFile(game + "town_dark_textures", onePieceList("data/Lissmere/textures/dark.png"));
    writeFile(game + "work/town.map", text(options.map));
    return root;
}

Game* constructGame(const std::string& folder) {
    // basePath must be null or come from new[]. The new path, with its NUL, has to be in place
    // before the current directory is set from it.
    delete[] basePath;
    basePath = new char[folder.size() + 1];
    memcpy(basePath, folder.c_str(), folder.size() + 1);
    setCurrentDirectoryToBase();
    resetRecordingRenderer(&testRenderer);
    programRenderer = &testRenderer;
    RendererSettings settings = {1280, 720, 32, 60, WINDOWED};
    initRenderer(&testRenderer, settings, "test");
    static const u16 english[] = {'e', 'n', '-', 'U', 'S', 0};
    Game* game = createGame(english);
    keptGames->push_back(game);
    return game;
}

Game* startGame(const std::string& folder, u32 width, u32 height) {
    Game* game = constructGame(folder);
    // On failure the caller gets nullptr, though the game stays in keptGames.
    if (!game->loadResources()) {
        return nullptr;
    }
    game->onResize(width, height);
    return game;
}

void runPlaySteps(Game* game, u32 steps) {
    for (u32 i = 0; i < steps; ++i) {
        game->runStep();
    }
}

Vector3D groundPoint(const Game* game, const Vector3D& direction) {
    // Solves eye.z + t * direction.z = 0: eye.z 10 and direction.z -0.5 give t = 20. The direction
    // need not have unit length, but its z must not be zero; a negative t puts the point behind
    // the eye.
    return game->eye + direction * (-game->eye.z / direction.z);
}
