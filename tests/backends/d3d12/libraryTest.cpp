// Dorrable.dll as Tamblor meets it: the export table holds exactly the names a
// backend library must export plus the display functions of this backend, each
// bound by name; a frame drawn through the bound functions is read back from the
// library's own device; cleanupRenderer leaves nothing of the library alive.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/vectors.h"
#include "peExports.h"
#include "wholeFiles.h"
#include "engine/render/renderer.h"
#include "engine/render/rendererFunctions.h"
#include "colouredShader.h"
#include "readBack.h"

namespace {

const char* const LIBRARY_PATH = TOVRIC_DIST_DIR "/Dorrable.dll";

// The names a backend library must export, and this backend's display functions.
std::vector<std::string> expectedNames() {
    std::vector<std::string> names;
#define TOVRIC_NAME(called, returnType, name, parameters, arguments) \
    if (called) names.push_back(#name);
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_NAME)
#undef TOVRIC_NAME
    names.push_back("rendererToWindowed");
    names.push_back("getAvailableRendererResolutions");
    names.push_back("getAvailableRendererFrequenciesForResolution");
    return names;
}

TEST(DorrableLibrary, ExportsExactlyTheCalledNamesAndTheDisplayFunctions) {
    const std::vector<u8> image = readWholeFile(LIBRARY_PATH);
    ASSERT_FALSE(image.empty()) << LIBRARY_PATH;
    std::vector<std::string> exported;
    u32 functionCount = 0;
    ASSERT_TRUE(exportedNames(image, &exported, &functionCount));
    std::vector<std::string> expected = expectedNames();
    std::sort(exported.begin(), exported.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected.size(), 38u);
    EXPECT_EQ(functionCount, 38u);
    EXPECT_EQ(exported, expected);
}

// The interface as the loader binds it: one pointer per exported name.
struct BoundInterface {
#define TOVRIC_POINTER(called, returnType, name, parameters, arguments) returnType(*name) parameters;
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_POINTER)
#undef TOVRIC_POINTER
};

bool bindInterface(HMODULE library, BoundInterface* bound, std::string* missing) {
#define TOVRIC_BIND(called, returnType, name, parameters, arguments)                                  \
    bound->name = reinterpret_cast<decltype(bound->name)>(                                           \
        reinterpret_cast<void*>(GetProcAddress(library, #name)));                                     \
    if (called && !bound->name) *missing += #name " ";
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_BIND)
#undef TOVRIC_BIND
    return missing->empty();
}

TOVRIC_PROGRAM_RENDERER(libraryRenderer);
BoundInterface dorrable;

LRESULT CALLBACK libraryWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const CREATESTRUCTW* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    } else if (message == WM_SIZE) {
        RendererWindow* window = reinterpret_cast<RendererWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (window) window->windowRect = {0, 0, LOWORD(lParam), HIWORD(lParam)};
        dorrable.resizeBackBuffersOnRenderer(&libraryRenderer, LOWORD(lParam), HIWORD(lParam));
    } else if (message == WM_CLOSE) {
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(DorrableLibrary, ABoundLibraryDrawsAFrameAndLeavesNothingBehind) {
    HMODULE library = LoadLibraryA(LIBRARY_PATH);
    ASSERT_NE(library, nullptr) << LIBRARY_PATH;
    std::string missing;
    ASSERT_TRUE(bindInterface(library, &dorrable, &missing)) << missing;

    dorrable.registerWndProc(libraryWndProc);
    ASSERT_TRUE(dorrable.initRenderer(&libraryRenderer, {640, 360, 32, 60, WINDOWED}, "Library"));
    ASSERT_NE(libraryRenderer.internal, nullptr);
    EXPECT_EQ(libraryRenderer.width, 640u);
    EXPECT_EQ(libraryRenderer.height, 360u);
    EXPECT_STREQ(dorrable.getShaderSourceFileExtensionInRenderer(&libraryRenderer), ".hlsl");
    const HWND window = libraryRenderer.internal->window.m_hwnd;
    EXPECT_TRUE(IsWindow(window));

    Shader shader{};
    ASSERT_TRUE(dorrable.loadShaderFromSourceInRenderer(&libraryRenderer, &shader, COLOURED_2D_SHADER));
    const UniformDesc tint[1] = {{"tint", 0, 4}};
    dorrable.setShaderInputInRenderer(&libraryRenderer, &shader, 8, tint, 1);
    ASSERT_TRUE(dorrable.compileShaderInRenderer(&libraryRenderer, &shader));
    shader.cullMode = CULL_NONE;
    const f32 vertices[3 * 8] = {-0.5f, -0.5f, 0, 0, 1, 1, 0, 1, 0.5f, -0.5f, 0, 0, 1, 1, 0, 1,
                                 0.0f,  0.5f,  0, 0, 1, 1, 0, 1};
    const u32 indices[3] = {0, 1, 2};
    const u32 vertexBuffer = dorrable.createVertexInputBufferInRenderer(&libraryRenderer, 3, vertices, 8);
    const u32 indexBuffer = dorrable.createIndexBufferInRendererWithData(&libraryRenderer, 3, indices);

    // As the program starts: the first frame, then frames of the loop. A shader's
    // first frame draws nothing; its constant blocks get room for the next.
    FrameCopy frame;
    for (u32 i = 0; i < 2; ++i) {
        if (i > 0) dorrable.beginFrameInRenderer(&libraryRenderer);
        dorrable.clearFrameBuffer(&libraryRenderer);
        const f32 black[4] = {0, 0, 0, 1};
        dorrable.clearColorBufferOnRenderer(&libraryRenderer, black);
        dorrable.bindShaderInRenderer(&libraryRenderer, &shader);
        dorrable.sendVector4DToShaderInRenderer(&libraryRenderer, &shader, "tint",
                                                Vector4D{1.0f, 0.5f, 1.0f, 1.0f});
        dorrable.drawIndexedInRenderer(&libraryRenderer, &shader, indexBuffer, vertexBuffer);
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

    dorrable.cleanupRenderer(&libraryRenderer);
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
