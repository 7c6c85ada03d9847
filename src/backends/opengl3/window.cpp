/*
 * Opens the Win32 window that OpenGL draws into and keeps one GL context across window
 * re-creation. createRendererWindow works out style, size, position and caption. During creation
 * Windows sends WM_CREATE to backendWndProc, which sets up the device context, the pixel format
 * and the GL context before it first calls the program's procedure. That procedure must therefore
 * be registered beforehand if it is to see WM_CREATE.
 */
#include "backends/opengl3/window.h"

#include "backends/win32/displayModes.h"

static const char* const TITLE_SUFFIX = "(OpenGL3.0)";

// Process-wide: the program's window procedure and the one OpenGL 3.0 context,
// which outlives every re-created window so that GL objects survive mode changes.
static WNDPROC registeredWndProc = nullptr;
static PFNWGLCREATECONTEXTATTRIBSARBPROC wglCreateContextAttribsARB = nullptr;
// Becomes true only on success, so after a failure the next window tries again.
static bool contextCreated = false;

extern "C" void registerWndProc(RendererWindowProcedure windowProcedure) { registeredWndProc = windowProcedure; }

// Each style carries WS_CLIPSIBLINGS and WS_CLIPCHILDREN, which Windows requires of a window with
// an OpenGL pixel format. Unknown modes are treated as windowed.
WindowStyle windowStyleOf(u32 screenMode) {
    switch (screenMode) {
    case FULLSCREEN_BORDERLESS:
        return {WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU,
                WS_EX_APPWINDOW | WS_EX_WINDOWEDGE};
    case FULLSCREEN:
        return {WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_APPWINDOW};
    default:
        return {WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE};
    }
}

// Windows lets a window's pixel format be set only once, and it must be set before a context is
// made. Every window asks for the same format because a context can be made current only on a
// device context whose pixel format matches its own.
static void setPixelFormat(HDC dc) {
    PIXELFORMATDESCRIPTOR descriptor = {};
    descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 32;
    descriptor.cDepthBits = 16;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    SetPixelFormat(dc, ChoosePixelFormat(dc, &descriptor), &descriptor);
}

// The first window makes the OpenGL 3.0 context; later windows reuse it. When
// no 3.0 context can be made the window keeps none, and initRenderer fails.
static void makeContextCurrent(RendererWindow* window, HDC dc) {
    if (!contextCreated) {
        // wglGetProcAddress answers only while a context is current, so a throwaway one is needed
        // to reach the function that makes the 3.0 context.
        HGLRC plain = wglCreateContext(dc);
        wglMakeCurrent(dc, plain);
        wglCreateContextAttribsARB = reinterpret_cast<PFNWGLCREATECONTEXTATTRIBSARBPROC>(
            reinterpret_cast<void*>(glEntryPointSource("wglCreateContextAttribsARB")));
        HGLRC context = nullptr;
        if (plain && wglCreateContextAttribsARB) {
            // Name and value pairs, closed by a single 0.
            const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB, 3, WGL_CONTEXT_MINOR_VERSION_ARB, 0, 0};
            context = wglCreateContextAttribsARB(dc, nullptr, attributes);
        }
        wglMakeCurrent(nullptr, nullptr);
        if (plain) wglDeleteContext(plain);
        // The handle is kept in the RendererWindow and not in a static, so a re-created window
        // must use the same object to find the context again.
        window->glContext = context;
        contextCreated = context != nullptr;
    }
    if (window->glContext) wglMakeCurrent(dc, window->glContext);
}

LRESULT CALLBACK backendWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const CREATESTRUCTW* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The creation parameter must be the RendererWindow, which has to outlive the window
        // because its address is stored in the window's user data.
        RendererWindow* window = static_cast<RendererWindow*>(creation->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
        window->deviceContext = GetDC(hwnd);
        setPixelFormat(window->deviceContext);
        makeContextCurrent(window, window->deviceContext);
        if (!registeredWndProc) return DefWindowProcW(hwnd, message, wParam, lParam);
        return registeredWndProc(hwnd, message, wParam, lParam);
    }
    // Messages such as WM_NCCREATE arrive before WM_CREATE, while the user data are still 0; they
    // get the default handling.
    if (GetWindowLongPtrW(hwnd, GWLP_USERDATA) == 0 || !registeredWndProc) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return registeredWndProc(hwnd, message, wParam, lParam);
}

bool createRendererWindow(RendererWindow* window, RendererSettings* settings, const char* title) {
    DEVMODEW desktop;
    if (!prepareRendererWindow(window, settings, backendWndProc, &desktop)) return false;

    const WindowStyle style = windowStyleOf(settings->screenMode);
    // Grows the rectangle in place from the client area to the outer frame, so the outer size must
    // be read after this call. FALSE means there is no menu bar.
    AdjustWindowRectEx(&window->windowRect, style.style, FALSE, style.extendedStyle);
    const int outerWidth = window->windowRect.right - window->windowRect.left;
    const int outerHeight = window->windowRect.bottom - window->windowRect.top;
    int x = 0;
    int y = 0;
    if (settings->screenMode == WINDOWED) {
        // Centres the outer frame: on a 1920 x 1080 desktop an 816 x 639 frame goes to x = 960 -
        // 408 = 552 and y = 540 - 319 = 221. Full-screen modes stay at 0, 0.
        x = int(desktop.dmPelsWidth) / 2 - outerWidth / 2;
        y = int(desktop.dmPelsHeight) / 2 - outerHeight / 2;
    }

    wchar_t caption[WINDOW_CAPTION_CAPACITY];
    formatWideWindowCaption(caption, title, TITLE_SUFFIX);
    return openRendererWindow(window, style.extendedStyle, style.style, caption, x, y, outerWidth, outerHeight);
}

// Locking only sets the flag and confines nothing by itself; unlocking also frees the cursor at
// once.
extern "C" void lockMouseInsideRendererWindow(Renderer* r, bool lock) {
    backendState(r).window.mouseLockedInside = lock ? 1 : 0;
    if (!lock) ClipCursor(nullptr);
}

// The position is given in client coordinates, while SetCursorPos takes screen coordinates.
extern "C" void lockMousePositionInRenderer(Renderer* r, i32 x, i32 y) {
    POINT point = {x, y};
    ClientToScreen(backendState(r).window.m_hwnd, &point);
    SetCursorPos(point.x, point.y);
}

// Taken from the stored rectangle without asking Windows, so it is as current as the last write to
// windowRect.
extern "C" i32 windowWidthInRenderer(Renderer* r) {
    const RECT& rect = backendState(r).window.windowRect;
    return rect.right - rect.left;
}

extern "C" i32 windowHeightInRenderer(Renderer* r) {
    const RECT& rect = backendState(r).window.windowRect;
    return rect.bottom - rect.top;
}

extern "C" u32 windowRefreshFrequencyInRenderer(Renderer* r) { return backendState(r).window.frequency; }
