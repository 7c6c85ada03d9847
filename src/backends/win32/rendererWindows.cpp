/*
 * Registers the window class and makes the windows that use it, keeping class, handle and device
 * context in one RendererWindow record. Registration comes first, because both creation paths name
 * that class and pass the `instance` already set in the record. Each path ends in
 * showCreatedWindow, so a re-created window replaces the old handle and device context in the same
 * fields.
 */
#include "backends/win32/rendererWindows.h"

#include <string.h>

#include "backends/win32/systemMessages.h"
#include "engine/render/windowCaption.h"
#include "engine/render/windowTexts.h"

bool registerRendererWindowClass(RendererWindow* window, WNDPROC procedure) {
    WNDCLASSEXW& windowClass = window->windowClass;
    windowClass = {};
    windowClass.cbSize = sizeof(WNDCLASSEXW);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = window->instance;
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = WINDOW_CLASS_NAME;
    windowClass.hIconSm = LoadIconW(nullptr, IDI_WINLOGO);
    if (RegisterClassExW(&windowClass) != 0) return true;
    showWindowError(CLASS_REGISTRATION_FAILED_TEXT);
    return false;
}

// A caption cut to fit its buffer may end inside a UTF-8 sequence; drop that
// partial character rather than show a replacement mark.
static void dropPartialUtf8Tail(char* text) {
    size_t length = strlen(text);
    size_t start = length;
    while (start > 0 && (u8(text[start - 1]) & 0xC0) == 0x80) --start;
    // For the bytes E2 82, a three-byte character missing its last byte, `start` stops at 1, the
    // lead E2 expects 3 bytes and only 2 remain, so the NUL goes over E2.
    if (start == 0) return;
    const u8 lead = u8(text[start - 1]);
    const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length - (start - 1) < expected) text[start - 1] = 0;
}

void formatWideWindowCaption(wchar_t (&out)[WINDOW_CAPTION_CAPACITY], const char* title, const char* suffix) {
    char caption[WINDOW_CAPTION_CAPACITY];
    if (!formatWindowCaption(caption, title, suffix)) dropPartialUtf8Tail(caption);
    // The length -1 converts the terminator too. UTF-8 text never needs more UTF-16 units than it
    // has bytes, so the same capacity is enough.
    if (MultiByteToWideChar(CP_UTF8, 0, caption, -1, out, WINDOW_CAPTION_CAPACITY) == 0) out[0] = 0;
}

void showCreatedWindow(RendererWindow* window, HWND hwnd) {
    window->m_hwnd = hwnd;
    window->deviceContext = GetDC(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
}

bool openRendererWindow(RendererWindow* window, DWORD extendedStyle, DWORD style, const wchar_t* caption, int x,
                        int y, int width, int height) {
    // The record is the last argument, so the window procedure can receive it in the creation
    // messages, which arrive before this call returns and before `m_hwnd` is set.
    HWND hwnd = CreateWindowExW(extendedStyle, WINDOW_CLASS_NAME, caption, style, x, y, width, height, nullptr,
                                nullptr, window->instance, window);
    if (!hwnd) {
        showWindowError(WINDOW_CREATION_FAILED_TEXT);
        return false;
    }
    showCreatedWindow(window, hwnd);
    return true;
}

bool recreateRendererWindow(RendererWindow* window, DWORD style, int x, int y) {
    DestroyWindow(window->m_hwnd);
    // DestroyWindow sends its messages while the old handle is still in the record; clearing it
    // afterwards keeps a failed creation from leaving a dead handle.
    window->m_hwnd = nullptr;
    HWND hwnd = CreateWindowExW(0, WINDOW_CLASS_NAME, RECREATED_WINDOW_TITLE, style, x, y,
                                window->windowRect.right - window->windowRect.left,
                                window->windowRect.bottom - window->windowRect.top, nullptr, nullptr,
                                window->instance, window);
    if (!hwnd) return false;
    showCreatedWindow(window, hwnd);
    return true;
}
