// Dorrable.dll as Tamblor meets it: the export table holds exactly the names a
// backend library must export plus the display functions of this backend, each
// bound by name; a frame drawn through the bound functions is read back from the
// library's own device; cleanupRenderer lets the swap chain go while its window
// is still there, and leaves nothing of the library alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boundLibrary.h"
#include "colouredShader.h"
#include "destructionProbe.h"
#include "engine/math/vectors.h"
#include "readBack.h"

namespace {

const char* const LIBRARY_PATH = TOVRIC_DIST_DIR "/Dorrable.dll";

// The names a backend library must export, and this backend's display functions.
std::vector<std::string> expectedNames() {
    std::vector<std::string> names = interfaceNames(true);
    names.push_back("rendererToWindowed");
    names.push_back("getAvailableRendererResolutions");
    names.push_back("getAvailableRendererFrequenciesForResolution");
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DorrableLibrary, ExportsExactlyTheCalledNamesAndTheDisplayFunctions) {
    std::vector<std::string> exported;
    u32 functionCount = 0;
    ASSERT_TRUE(readExportedNames(LIBRARY_PATH, &exported, &functionCount)) << LIBRARY_PATH;
    const std::vector<std::string> expected = expectedNames();
    EXPECT_EQ(expected.size(), 38u);
    EXPECT_EQ(functionCount, 38u);
    EXPECT_EQ(exported, expected);
}

TOVRIC_PROGRAM_RENDERER(libraryRenderer);
BoundInterface dorrable;

TEST(DorrableLibrary, ABoundLibraryDrawsAFrameAndLeavesNothingBehind) {
    HMODULE library = LoadLibraryA(LIBRARY_PATH);
    ASSERT_NE(library, nullptr) << LIBRARY_PATH;
    std::string missing;
    ASSERT_TRUE(bindInterface(library, &dorrable, true, &missing)) << missing;

    dorrable.registerWndProc(libraryWindowProcedure(&dorrable, &libraryRenderer));
    ASSERT_TRUE(dorrable.initRenderer(&libraryRenderer, {640, 360, 32, 60, WINDOWED}, "Library"));
    ASSERT_NE(libraryRenderer.internal, nullptr);
    EXPECT_EQ(libraryRenderer.width, 640u);
    EXPECT_EQ(libraryRenderer.height, 360u);
    EXPECT_STREQ(dorrable.getShaderSourceFileExtensionInRenderer(&libraryRenderer), ".hlsl");
    const HWND window = libraryRenderer.internal->window.m_hwnd;
    EXPECT_TRUE(IsWindow(window));

    LibraryTriangle triangle;
    ASSERT_TRUE(makeLibraryTriangle(dorrable, &libraryRenderer, COLOURED_2D_SHADER, &triangle));
    triangle.shader.cullMode = CULL_NONE;

    // As the program starts: the first frame, then frames of the loop. A shader's
    // first frame draws nothing; its constant blocks get room for the next.
    FrameCopy frame;
    for (u32 i = 0; i < 2; ++i) {
        if (i > 0) dorrable.beginFrameInRenderer(&libraryRenderer);
        dorrable.clearFrameBuffer(&libraryRenderer);
        const f32 black[4] = {0, 0, 0, 1};
        dorrable.clearColorBufferOnRenderer(&libraryRenderer, black);
        dorrable.bindShaderInRenderer(&libraryRenderer, &triangle.shader);
        dorrable.sendVector4DToShaderInRenderer(&libraryRenderer, &triangle.shader, "tint",
                                                Vector4D{1.0f, 0.5f, 1.0f, 1.0f});
        dorrable.drawIndexedInRenderer(&libraryRenderer, &triangle.shader, triangle.indexBuffer,
                                       triangle.vertexBuffer);
        frame = recordFrameCopy(*libraryRenderer.internal, libraryRenderer.height);
        dorrable.endFrameInRenderer(&libraryRenderer);
        dorrable.swapBuffersOnRenderer(&libraryRenderer);
    }
    const Rgba inside = frame.pixel(320, 160);
    EXPECT_EQ(inside.r, 255);
    EXPECT_NEAR(inside.g, 128, 1);
    EXPECT_EQ(inside.b, 0);
    EXPECT_EQ(frame.pixel(10, 10), (Rgba{0, 0, 0, 255}));
    frame = FrameCopy();

    // Wine's swap chain presents from a thread of its own, which must not find
    // the window gone.
    DestructionProbe swapChainProbe;
    bool windowWasThere = false;
    swapChainProbe.whenDestroyed = [&] { windowWasThere = IsWindow(window); };
    watchDestruction(libraryRenderer.internal->swapChain.Get(), &swapChainProbe);
    dorrable.cleanupRenderer(&libraryRenderer);
    EXPECT_TRUE(swapChainProbe.destroyed);
    EXPECT_TRUE(windowWasThere) << "the window was destroyed before the swap chain";
    EXPECT_EQ(libraryRenderer.internal, nullptr);
    EXPECT_FALSE(IsWindow(window));
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    EXPECT_FALSE(GetClassInfoExW(GetModuleHandleW(nullptr), L"TovricWindowClass", &windowClass));
    EXPECT_EQ(libraryRenderer.monitorNames, nullptr);

    // Safe on a Renderer whose initRenderer never ran, as the loader may call it.
    Renderer neverStarted{};
    dorrable.cleanupRenderer(&neverStarted);
    EXPECT_TRUE(FreeLibrary(library));
}

}  // namespace
