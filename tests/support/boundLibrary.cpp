/*
 * Looks up a backend library's renderer functions by name and drives a window and a triangle
 * through them. One macro list, TOVRIC_RENDERER_FUNCTIONS, is expanded here with different bodies,
 * so the name list and the bound pointers cannot drift apart. The window procedure is a plain
 * callback with no context argument, so the interface and the Renderer reach it through two
 * file-wide pointers that libraryWindowProcedure sets as it hands the procedure out.
 */
#include "boundLibrary.h"

#include <algorithm>

#include "engine/render/rendererWindow.h"
#include "engine/render/vertexFormatLayouts.h"
#include "peExports.h"
#include "wholeFiles.h"

std::vector<std::string> interfaceNames(bool calledOnly) {
    std::vector<std::string> names;
#define TOVRIC_NAME(called, returnType, name, parameters, arguments) \
    if (called || !calledOnly) names.push_back(#name);
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_NAME)
#undef TOVRIC_NAME
    std::sort(names.begin(), names.end());
    return names;
}

bool readExportedNames(const char* path, std::vector<std::string>* names, u32* functionCount) {
    const std::vector<u8> image = readWholeFile(path);
    if (image.empty() || !exportedNames(image, names, functionCount)) return false;
    std::sort(names->begin(), names->end());
    return true;
}

// `missing` must be empty on entry, since the result is judged by it alone. With `calledOnly` the
// other names are still looked up, and an absent one leaves a null pointer without a report.
bool bindInterface(HMODULE library, BoundInterface* bound, bool calledOnly, std::string* missing) {
#define TOVRIC_BIND(called, returnType, name, parameters, arguments)                                  \
    bound->name = reinterpret_cast<decltype(bound->name)>(                                           \
        reinterpret_cast<void*>(GetProcAddress(library, #name)));                                     \
    if ((called || !calledOnly) && !bound->name) *missing += #name " ";
    TOVRIC_RENDERER_FUNCTIONS(TOVRIC_BIND)
#undef TOVRIC_BIND
    return missing->empty();
}

namespace {

const BoundInterface* windowInterface = nullptr;
Renderer* windowRenderer = nullptr;

LRESULT CALLBACK libraryWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const CREATESTRUCTW* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    } else if (message == WM_SIZE) {
        RendererWindow* window = reinterpret_cast<RendererWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // WM_SIZE packs the client size into lParam: 0x02580320 gives width 0x0320 = 800 and
        // height 0x0258 = 600.
        if (window) window->windowRect = {0, 0, LOWORD(lParam), HIWORD(lParam)};
        windowInterface->resizeBackBuffersOnRenderer(windowRenderer, LOWORD(lParam), HIWORD(lParam));
    } else if (message == WM_CLOSE) {
        // DefWindowProcW would destroy the window here.
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// One pair of pointers serves every window of this procedure, so a second call redirects windows
// already open; both objects must outlive them.
WNDPROC libraryWindowProcedure(const BoundInterface* bound, Renderer* renderer) {
    windowInterface = bound;
    windowRenderer = renderer;
    return libraryWndProc;
}

bool makeLibraryTriangle(const BoundInterface& bound, Renderer* r, const char* source, LibraryTriangle* triangle) {
    triangle->shader = Shader{};
    if (!bound.loadShaderFromSourceInRenderer(r, &triangle->shader, source)) return false;
    const UniformDesc tint[1] = {{"tint", 0, 4}};
    bound.setShaderInputInRenderer(r, &triangle->shader, VERTEX_POS2_UV_RGBA, tint, 1);
    if (!bound.compileShaderInRenderer(r, &triangle->shader)) return false;
    // Each vertex is x, y, u, v and then red, green, blue, alpha, which makes 3 * 8 floats.
    const f32 vertices[3 * 8] = {-0.5f, -0.5f, 0, 0, 1, 1, 0, 1, 0.5f, -0.5f, 0, 0, 1, 1, 0, 1,
                                 0.0f,  0.5f,  0, 0, 1, 1, 0, 1};
    const u32 indices[3] = {0, 1, 2};
    triangle->vertexBuffer = bound.createVertexInputBufferInRenderer(r, 3, vertices, VERTEX_POS2_UV_RGBA);
    triangle->indexBuffer = bound.createIndexBufferInRendererWithData(r, 3, indices);
    return true;
}
