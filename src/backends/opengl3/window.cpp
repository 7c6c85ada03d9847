#include "backends/opengl3/window.h"

#include <string.h>

#include "backends/opengl3/displayModes.h"
#include "engine/render/windowCaption.h"

static const wchar_t* const WINDOW_CLASS_NAME = L"TovricWindowClass";
static const wchar_t* const RECREATED_WINDOW_TITLE = L"Corvath Tovric & Yarlen";
static const char* const TITLE_SUFFIX = "(OpenGL3.0)";

// Process-wide: the program's window procedure and the one OpenGL 3.0 context,
// which outlives every re-created window so that GL objects survive mode changes.
static WNDPROC registeredWndProc = nullptr;
static PFNWGLCREATECONTEXTATTRIBSARBPROC wglCreateContextAttribsARB = nullptr;
static bool contextCreated = false;

extern "C" void registerWndProc(RendererWindowProcedure windowProcedure) { registeredWndProc = windowProcedure; }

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

void showDisplayModeFailed() { MessageBoxA(nullptr, "Display mode failed", nullptr, MB_OK); }

static void showWindowError(const char* text) { MessageBoxA(nullptr, text, "An error occurred", MB_ICONERROR); }

// A caption cut to fit its buffer may end inside a UTF-8 sequence; drop that
// partial character rather than show a replacement mark.
static void dropPartialUtf8Tail(char* text) {
    size_t length = strlen(text);
    size_t start = length;
    while (start > 0 && (u8(text[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return;
    const u8 lead = u8(text[start - 1]);
    const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length - (start - 1) < expected) text[start - 1] = 0;
}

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

// The first window makes the OpenGL 3.0 context; later windows reuse it.
static void makeContextCurrent(RendererWindow* window, HDC dc) {
    if (!contextCreated) {
        HGLRC plain = wglCreateContext(dc);
        wglMakeCurrent(dc, plain);
        wglCreateContextAttribsARB = reinterpret_cast<PFNWGLCREATECONTEXTATTRIBSARBPROC>(
            reinterpret_cast<void*>(wglGetProcAddress("wglCreateContextAttribsARB")));
        HGLRC context = nullptr;
        if (plain && wglCreateContextAttribsARB) {
            const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB, 3, WGL_CONTEXT_MINOR_VERSION_ARB, 0, 0};
            context = wglCreateContextAttribsARB(dc, nullptr, attributes);
        }
        if (context) {
            wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(plain);
            window->glContext = context;
            contextCreated = true;
        } else {
            // No 3.0 context on offer: go on with the plain one.
            window->glContext = plain;
        }
    }
    wglMakeCurrent(dc, window->glContext);
}

LRESULT CALLBACK backendWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const CREATESTRUCTW* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        RendererWindow* window = static_cast<RendererWindow*>(creation->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
        window->deviceContext = GetDC(hwnd);
        setPixelFormat(window->deviceContext);
        makeContextCurrent(window, window->deviceContext);
        if (!registeredWndProc) return DefWindowProcW(hwnd, message, wParam, lParam);
        return registeredWndProc(hwnd, message, wParam, lParam);
    }
    if (GetWindowLongPtrW(hwnd, GWLP_USERDATA) == 0 || !registeredWndProc) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return registeredWndProc(hwnd, message, wParam, lParam);
}

static bool registerWindowClass(RendererWindow* window) {
    WNDCLASSEXW& windowClass = window->windowClass;
    windowClass = {};
    windowClass.cbSize = sizeof(WNDCLASSEXW);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = backendWndProc;
    windowClass.hInstance = window->instance;
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = WINDOW_CLASS_NAME;
    windowClass.hIconSm = LoadIconW(nullptr, IDI_WINLOGO);
    return RegisterClassExW(&windowClass) != 0;
}

static void showCreatedWindow(RendererWindow* window, HWND hwnd) {
    window->m_hwnd = hwnd;
    window->deviceContext = GetDC(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
}

bool createRendererWindow(RendererWindow* window, RendererSettings* settings, const char* title) {
    DEVMODEW desktop;
    readCurrentDisplayMode(nullptr, &desktop);
    if (settings->screenMode == FULLSCREEN_BORDERLESS) {
        settings->width = desktop.dmPelsWidth;
        settings->height = desktop.dmPelsHeight;
    }
    window->windowRect = {0, 0, LONG(settings->width), LONG(settings->height)};

    if (!registerWindowClass(window)) {
        showWindowError("Unable to create the Window: Could not register the window class");
        return false;
    }

    if (settings->screenMode == FULLSCREEN) {
        window->bitsPerPixel = settings->bitsPerPixel;
        window->frequency = settings->frequency;
        DEVMODEW mode;
        emptyDisplayMode(&mode);
        mode.dmPelsWidth = settings->width;
        mode.dmPelsHeight = settings->height;
        mode.dmBitsPerPel = settings->bitsPerPixel;
        mode.dmDisplayFrequency = settings->frequency;
        if (!switchDisplayMode(&mode)) {
            showDisplayModeFailed();
            settings->screenMode = WINDOWED;
        }
    }

    const WindowStyle style = windowStyleOf(settings->screenMode);
    AdjustWindowRectEx(&window->windowRect, style.style, FALSE, style.extendedStyle);
    const int outerWidth = window->windowRect.right - window->windowRect.left;
    const int outerHeight = window->windowRect.bottom - window->windowRect.top;
    int x = 0;
    int y = 0;
    if (settings->screenMode == WINDOWED) {
        x = int(desktop.dmPelsWidth) / 2 - outerWidth / 2;
        y = int(desktop.dmPelsHeight) / 2 - outerHeight / 2;
    }

    char caption[WINDOW_CAPTION_CAPACITY];
    if (!formatWindowCaption(caption, title, TITLE_SUFFIX)) dropPartialUtf8Tail(caption);
    wchar_t wideCaption[WINDOW_CAPTION_CAPACITY];
    if (MultiByteToWideChar(CP_UTF8, 0, caption, -1, wideCaption, WINDOW_CAPTION_CAPACITY) == 0) wideCaption[0] = 0;

    HWND hwnd = CreateWindowExW(style.extendedStyle, WINDOW_CLASS_NAME, wideCaption, style.style, x, y, outerWidth,
                                outerHeight, nullptr, nullptr, window->instance, window);
    if (!hwnd) {
        showWindowError("Unable to create the Window");
        return false;
    }
    showCreatedWindow(window, hwnd);
    return true;
}

bool recreateRendererWindow(RendererWindow* window, DWORD style, int x, int y) {
    DestroyWindow(window->m_hwnd);
    window->m_hwnd = nullptr;
    HWND hwnd = CreateWindowExW(0, WINDOW_CLASS_NAME, RECREATED_WINDOW_TITLE, style, x, y,
                                window->windowRect.right - window->windowRect.left,
                                window->windowRect.bottom - window->windowRect.top, nullptr, nullptr,
                                window->instance, window);
    if (!hwnd) return false;
    showCreatedWindow(window, hwnd);
    return true;
}

extern "C" void lockMouseInsideRendererWindow(Renderer* r, bool lock) {
    backendState(r).window.mouseLockedInside = lock ? 1 : 0;
    if (!lock) ClipCursor(nullptr);
}

extern "C" void lockMousePositionInRenderer(Renderer* r, i32 x, i32 y) {
    POINT point = {x, y};
    ClientToScreen(backendState(r).window.m_hwnd, &point);
    SetCursorPos(point.x, point.y);
}
