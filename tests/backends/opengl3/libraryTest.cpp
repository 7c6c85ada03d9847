// Plenwick.dll as Tamblor meets it: exactly the 97 interface names in its export
// table, every one bound by name, and a frame drawn through the bound functions
// with the state the library allocates itself.
#include <gtest/gtest.h>

#include <windows.h>
#include <GL/gl.h>

#include <string>
#include <vector>

#include "boundLibrary.h"
#include "engine/math/vectors.h"

namespace {

const char* const LIBRARY_PATH = TOVRIC_DIST_DIR "/Plenwick.dll";

// The function count is checked besides the names because a DLL can export a function by ordinal
// alone, which a list of names would not show. Comparing the vectors checks the order as well.
TEST(PlenwickLibrary, ExportsExactlyTheInterfaceNames) {
    std::vector<std::string> exported;
    u32 functionCount = 0;
    ASSERT_TRUE(readExportedNames(LIBRARY_PATH, &exported, &functionCount)) << LIBRARY_PATH;
    EXPECT_EQ(exported.size(), size_t(RENDERER_FUNCTION_COUNT));
    EXPECT_EQ(functionCount, RENDERER_FUNCTION_COUNT);
    EXPECT_EQ(exported, interfaceNames(false));
}

TOVRIC_PROGRAM_RENDERER(libraryRenderer);
BoundInterface plenwick;

// The colour is the vertex colour times tint, so one pixel shows whether both the vertex data and
// the uniform arrived.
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
    ASSERT_TRUE(bindInterface(library, &plenwick, false, &missing)) << missing;

    // Registered before initRenderer, so that the window created there already has its procedure.
    plenwick.registerWndProc(libraryWindowProcedure(&plenwick, &libraryRenderer));
    ASSERT_TRUE(plenwick.initRenderer(&libraryRenderer, {640, 360, 32, 60, WINDOWED}, "Library"));
    // The pointer must have been filled by the library, which keeps its state behind it.
    EXPECT_NE(libraryRenderer.internal, nullptr);
    EXPECT_EQ(libraryRenderer.width, 640u);
    EXPECT_EQ(libraryRenderer.height, 360u);
    EXPECT_STREQ(plenwick.getShaderSourceFileExtensionInRenderer(&libraryRenderer), ".glsl");

    LibraryTriangle triangle;
    ASSERT_TRUE(makeLibraryTriangle(plenwick, &libraryRenderer, TRIANGLE_SOURCE, &triangle));

    plenwick.beginFrameInRenderer(&libraryRenderer);
    plenwick.clearFrameBuffer(&libraryRenderer);
    const f32 black[4] = {0, 0, 0, 1};
    plenwick.clearColorBufferOnRenderer(&libraryRenderer, black);
    plenwick.bindShaderInRenderer(&libraryRenderer, &triangle.shader);
    // Only green is scaled: 0.5 x 255 = 127.5, which may round either way, hence 128 with a
    // tolerance of 1 below.
    plenwick.sendVector4DToShaderInRenderer(&libraryRenderer, &triangle.shader, "tint",
                                            Vector4D{1.0f, 0.5f, 1.0f, 1.0f});
    plenwick.drawIndexedInRenderer(&libraryRenderer, &triangle.shader, triangle.indexBuffer, triangle.vertexBuffer);
    plenwick.endFrameInRenderer(&libraryRenderer);

    u8 inside[4] = {};
    u8 outside[4] = {};
    // Read before the swap, after which the back buffer's content is undefined. With the origin at
    // the bottom left, (320, 160) lies 20 pixels below the middle of the 640 x 360 area and (10,
    // 10) in the corner that keeps the black clear. The direct GL calls reach the library's
    // context because the current context belongs to the thread.
    glReadPixels(320, 160, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, outside);
    EXPECT_EQ(inside[0], 255);
    EXPECT_NEAR(inside[1], 128, 1);
    EXPECT_EQ(inside[2], 0);
    EXPECT_EQ(outside[0], 0);
    EXPECT_EQ(outside[1], 0);
    plenwick.swapBuffersOnRenderer(&libraryRenderer);

    plenwick.cleanupRenderer(&libraryRenderer);
    // Cleanup must also detach the context from this thread.
    EXPECT_EQ(wglGetCurrentContext(), nullptr);

    // Safe on a Renderer whose initRenderer never ran, as the loader may call it.
    Renderer neverStarted{};
    plenwick.cleanupRenderer(&neverStarted);
}

}  // namespace
