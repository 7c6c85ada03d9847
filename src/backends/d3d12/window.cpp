// The program's window: its class and title, and the display-mode switch of a
// full-screen start. The class's procedure is the program's own.
#include "backends/d3d12/backendState.h"
#include "backends/d3d12/window.h"
#include "backends/win32/rendererWindows.h"

static const char RENDERER_TITLE_SUFFIX[] = "(DirectX12)";

// The one piece of backend state outside D3D12RendererState: the interface
// hands the procedure over before initRenderer has made the state.
static WNDPROC registeredWndProc = nullptr;

extern "C" void registerWndProc(RendererWindowProcedure windowProcedure) { registeredWndProc = windowProcedure; }

static const DWORD FULLSCREEN_STYLE = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

bool createRendererWindow(RendererWindow* window, RendererSettings* settings, const char* title) {
    DEVMODEW desktop;
    if (!prepareRendererWindow(window, settings, registeredWndProc, &desktop)) return false;

    // A borderless start is an overlapped window here; the swap chain covers the display.
    const bool fullscreen = settings->screenMode == FULLSCREEN;
    const DWORD style = fullscreen ? FULLSCREEN_STYLE : WINDOWED_STYLE;
    const DWORD exStyle = fullscreen ? WS_EX_APPWINDOW : WINDOWED_EX_STYLE;
    AdjustWindowRectEx(&window->windowRect, style, FALSE, exStyle);
    const i32 width = window->windowRect.right - window->windowRect.left;
    const i32 height = window->windowRect.bottom - window->windowRect.top;
    const i32 x = fullscreen ? 0 : i32(desktop.dmPelsWidth) / 2 - width / 2;
    const i32 y = fullscreen ? 0 : i32(desktop.dmPelsHeight) / 2 - height / 2;

    wchar_t caption[WINDOW_CAPTION_CAPACITY];
    formatWideWindowCaption(caption, title, RENDERER_TITLE_SUFFIX);
    return openRendererWindow(window, exStyle, style, caption, x, y, width, height);
}
