// Draws a known frame through the render-backend interface and keeps showing it,
// so that a screenshot of the virtual display can be compared with it.
//   opengl3_frame <folder>
// writes <folder>/opengl3-frame.ready ("x y width height" of the client area on
// the screen) once frames are on screen, and ends when <folder>/opengl3-frame.done
// appears or after a minute.
#include <windows.h>

#include <stdio.h>
#include <string>

#include "coloured2DShader.h"
#include "messagePump.h"
#include "engine/math/vectors.h"
#include "engine/program/programState.h"
#include "engine/program/windowProcedure.h"
#include "engine/render/programRenderer.h"
#include "engine/render/renderer.h"
#include "engine/render/rendererWindow.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

// main points programRenderer at this record before the window exists, and each backend call below
// works on it.
TOVRIC_PROGRAM_RENDERER(renderer);

// Format 8: x, y, u, v, r, g, b, a.
const f32 TRIANGLES[] = {
    -0.9f, -0.6f, 0, 0, 1, 0, 0, 1, -0.4f, -0.6f, 0, 0, 1, 0, 0, 1, -0.65f, 0.6f, 0, 0, 1, 0, 0, 1,
    -0.25f, -0.6f, 0, 0, 0, 1, 0, 1, 0.25f, -0.6f, 0, 0, 0, 1, 0, 1, 0.0f,   0.6f, 0, 0, 0, 1, 0, 1,
};
// The corners run counter-clockwise from the bottom left and u and v go from 0 to 1 across them,
// so the quad spans the checker exactly once.
const f32 QUAD[] = {0.4f, -0.6f, 0, 0, 1, 1, 1, 1, 0.9f, -0.6f, 1, 0, 1, 1, 1, 1,
                    0.9f, 0.6f,  1, 1, 1, 1, 1, 1, 0.4f, 0.6f,  0, 1, 1, 1, 1, 1};
// 2 x 2 RGB, bottom row first: yellow, magenta / magenta, yellow.
const u8 CHECKER[] = {255, 255, 0, 255, 0, 255, 255, 0, 255, 255, 255, 0};

// A folder of that name counts as well, and a query that fails for another reason counts as
// absent.
bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

// Returns 2 without a folder argument, 1 when the start, the shader or the ready file fails, and 0
// both for the done file and for the time limit.
int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string folder = argv[1];

    // The renderer pointer, the settings and the window procedure are in place before
    // initRenderer, because a window gets its first messages while it is being created.
    programRenderer = &renderer;
    rendererSettings = {800, 450, 32, 60, WINDOWED};
    registerWndProc(wndProc);
    if (!initRenderer(&renderer, rendererSettings, "Frame")) return 1;
    const HWND window = rendererInternal(&renderer)->window.m_hwnd;
    // Keeps other windows from covering the client area in the screenshot; the two flags make
    // Windows ignore the four zeros.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    Shader shader{};
    const UniformDesc uniforms[] = {{"textured", 0, 1}};
    if (!loadShaderFromSourceInRenderer(&renderer, &shader, COLOURED_2D_SOURCE)) return 1;
    setShaderInputInRenderer(&renderer, &shader, VERTEX_POS2_UV_RGBA, uniforms, 1);
    if (!compileShaderInRenderer(&renderer, &shader)) return 1;

    const u32 triangleIndices[] = {0, 1, 2, 3, 4, 5};
    // Two triangles share the diagonal from corner 0 to corner 2. Both are counter-clockwise, the
    // front side while face culling is on.
    const u32 quadIndices[] = {0, 1, 2, 0, 2, 3};
    const u32 triangles = createVertexInputBufferInRenderer(&renderer, 6, TRIANGLES, VERTEX_POS2_UV_RGBA);
    const u32 triangleList = createIndexBufferInRendererWithData(&renderer, 6, triangleIndices);
    const u32 quad = createVertexInputBufferInRenderer(&renderer, 4, QUAD, VERTEX_POS2_UV_RGBA);
    const u32 quadList = createIndexBufferInRendererWithData(&renderer, 6, quadIndices);
    // Each row is 2 x 3 = 6 bytes without padding, which relies on an unpack alignment of 1; at
    // GL's default of 4 a row would be taken as 8 bytes.
    u32 checker = uploadTextureInRenderer(&renderer, CHECKER, 0, 2, 2, TEXTURE_KIND_COLOR, WRAP_CLAMP_TO_EDGE, 1, 1, 3,
                                          PIXEL_FORMAT_RGB, RENDERER_NO_HANDLE);
    setTextureSmoothInRenderer(&renderer, &checker, false);

    const std::string ready = folder + "/opengl3-frame.ready";
    const std::string done = folder + "/opengl3-frame.done";
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100
    // gives 0x200, or 512 ms. A done file left by an earlier run ends the loop before the first
    // frame.
    for (u32 frame = 0; GetTickCount() - start < 60000 && !fileExists(done); ++frame) {
        pumpMessages();
        beginFrameInRenderer(&renderer);
        clearFrameBuffer(&renderer);
        const f32 background[4] = {0.1f, 0.15f, 0.3f, 1.0f};
        clearColorBufferOnRenderer(&renderer, background);
        bindShaderInRenderer(&renderer, &shader);
        // A uniform keeps its value between draws, so without this line the triangles would
        // inherit the 1 that the quad set in the previous frame.
        sendFloatToShaderInRenderer(&renderer, &shader, "textured", 0.0f);
        drawIndexedInRenderer(&renderer, &shader, triangleList, triangles);
        bindTextureInRenderer(&renderer, checker, 0);
        sendFloatToShaderInRenderer(&renderer, &shader, "textured", 1.0f);
        drawIndexedInRenderer(&renderer, &shader, quadList, quad);
        endFrameInRenderer(&renderer);
        swapBuffersOnRenderer(&renderer);

        // Frames count from 0, so eleven have been swapped by now, and the equality makes this
        // happen once.
        if (frame == 10) {
            POINT origin = {0, 0};
            ClientToScreen(window, &origin);
            FILE* file = fopen(ready.c_str(), "w");
            if (!file) return 1;
            fprintf(file, "%ld %ld %u %u\n", origin.x, origin.y, renderer.width, renderer.height);
            fclose(file);
        }
        Sleep(15);
    }
    cleanupRenderer(&renderer);
    return 0;
}
