// Plenwick.dll as Tamblor meets it: exactly the 97 interface names in its export
// table, every one bound by name, and a frame drawn through the bound functions
// with the state the library allocates itself.
#include <gtest/gtest.h>

#include <windows.h>
#include <GL/gl.h>

#include <stdio.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/math/vectors.h"
#include "peExports.h"
#include "wholeFiles.h"
#include "engine/render/renderer.h"
#include "engine/render/rendererFunctions.h"
#include "engine/render/rendererWindow.h"

namespace {

const char* const LIBRARY_PATH = TOVRIC_DIST_DIR "/Plenwick.dll";

std::vector<std::string> interfaceNames() {
    std::vector<std::string> names;
#define TOVRIC_NAME(called, returnType, name, parameters, arguments) names.push_back(#name);
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_NAME)
#undef TOVRIC_NAME
    return names;
}

TEST(PlenwickLibrary, ExportsExactlyTheInterfaceNames) {
    const std::vector<u8> image = readWholeFile(LIBRARY_PATH);
    ASSERT_FALSE(image.empty()) << LIBRARY_PATH;
    std::vector<std::string> exported;
    u32 functionCount = 0;
    ASSERT_TRUE(exportedNames(image, &exported, &functionCount));
    std::vector<std::string> expected = interfaceNames();
    std::sort(exported.begin(), exported.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(exported.size(), size_t(RENDERER_FUNCTION_COUNT));
    EXPECT_EQ(functionCount, RENDERER_FUNCTION_COUNT);
    EXPECT_EQ(exported, expected);
}

// The interface as the loader binds it: one pointer per name.
struct BoundInterface {
#define TOVRIC_POINTER(called, returnType, name, parameters, arguments) returnType(*name) parameters;
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_POINTER)
#undef TOVRIC_POINTER
};

bool bindInterface(HMODULE library, BoundInterface* bound, std::string* missing) {
#define TOVRIC_BIND(called, returnType, name, parameters, arguments)                                  \
    bound->name = reinterpret_cast<decltype(bound->name)>(                                               \
        reinterpret_cast<void*>(GetProcAddress(library, #name)));                                     \
    if (!bound->name) *missing += #name " ";
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_BIND)
#undef TOVRIC_BIND
    return missing->empty();
}

TOVRIC_PROGRAM_RENDERER(libraryRenderer);
BoundInterface plenwick;

LRESULT CALLBACK libraryWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const CREATESTRUCTW* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    } else if (message == WM_SIZE) {
        RendererWindow* window = reinterpret_cast<RendererWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (window) window->windowRect = {0, 0, LOWORD(lParam), HIWORD(lParam)};
        plenwick.resizeBackBuffersOnRenderer(&libraryRenderer, LOWORD(lParam), HIWORD(lParam));
    } else if (message == WM_CLOSE) {
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

const char* const TRIANGLE_SOURCE = R"(#version 130
#ifdef VERTEX_SHADER_SOURCE
in vec2 inVertex;
in vec2 inTexCoord;
in vec4 inColor;
out vec4 colour;
void main() { gl_Position = vec4(inVertex, 0.0, 1.0); colour = inColor; }
#endif
#ifdef FRAGMENT_SHADER_SOURCE
uniform vec4 tint;
in vec4 colour;
out vec4 fragColour;
void main() { fragColour = colour * tint; }
#endif
)";

TEST(PlenwickLibrary, ABoundLibraryDrawsAFrameWithItsOwnState) {
    HMODULE library = LoadLibraryA(LIBRARY_PATH);
    ASSERT_NE(library, nullptr) << LIBRARY_PATH;
    std::string missing;
    ASSERT_TRUE(bindInterface(library, &plenwick, &missing)) << missing;

    plenwick.registerWndProc(libraryWndProc);
    ASSERT_TRUE(plenwick.initRenderer(&libraryRenderer, {640, 360, 32, 60, WINDOWED}, "Library"));
    EXPECT_NE(libraryRenderer.internal, nullptr);
    EXPECT_EQ(libraryRenderer.width, 640u);
    EXPECT_EQ(libraryRenderer.height, 360u);
    EXPECT_STREQ(plenwick.getShaderSourceFileExtensionInRenderer(&libraryRenderer), ".glsl");

    Shader shader{};
    ASSERT_TRUE(plenwick.loadShaderFromSourceInRenderer(&libraryRenderer, &shader, TRIANGLE_SOURCE));
    const UniformDesc tint[1] = {{"tint", 0, 4}};
    plenwick.setShaderInputInRenderer(&libraryRenderer, &shader, 8, tint, 1);
    ASSERT_TRUE(plenwick.compileShaderInRenderer(&libraryRenderer, &shader));
    const f32 vertices[3 * 8] = {-0.5f, -0.5f, 0, 0, 1, 1, 0, 1, 0.5f, -0.5f, 0, 0, 1, 1, 0, 1,
                                 0.0f,  0.5f,  0, 0, 1, 1, 0, 1};
    const u32 indices[3] = {0, 1, 2};
    const u32 vertexBuffer = plenwick.createVertexInputBufferInRenderer(&libraryRenderer, 3, vertices, 8);
    const u32 indexBuffer = plenwick.createIndexBufferInRendererWithData(&libraryRenderer, 3, indices);

    plenwick.beginFrameInRenderer(&libraryRenderer);
    plenwick.clearFrameBuffer(&libraryRenderer);
    const f32 black[4] = {0, 0, 0, 1};
    plenwick.clearColorBufferOnRenderer(&libraryRenderer, black);
    plenwick.bindShaderInRenderer(&libraryRenderer, &shader);
    plenwick.sendVector4DToShaderInRenderer(&libraryRenderer, &shader, "tint", Vector4D{1.0f, 0.5f, 1.0f, 1.0f});
    plenwick.drawIndexedInRenderer(&libraryRenderer, &shader, indexBuffer, vertexBuffer);
    plenwick.endFrameInRenderer(&libraryRenderer);

    u8 inside[4] = {};
    u8 outside[4] = {};
    glReadPixels(320, 160, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, outside);
    EXPECT_EQ(inside[0], 255);
    EXPECT_NEAR(inside[1], 128, 1);
    EXPECT_EQ(inside[2], 0);
    EXPECT_EQ(outside[0], 0);
    EXPECT_EQ(outside[1], 0);
    plenwick.swapBuffersOnRenderer(&libraryRenderer);

    plenwick.cleanupRenderer(&libraryRenderer);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);

    // Safe on a Renderer whose initRenderer never ran, as the loader may call it.
    Renderer neverStarted{};
    plenwick.cleanupRenderer(&neverStarted);
}

}  // namespace
