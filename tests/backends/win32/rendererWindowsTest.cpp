// The window class, the caption, and a window made and made again, read back
// from the window system.
#include <gtest/gtest.h>

#include <string>

#include "backends/win32/rendererWindows.h"
#include "engine/render/windowTexts.h"
#include "messageBoxWatcher.h"

namespace {

std::string repeated(const char* text, u32 count) {
    std::string out;
    for (u32 i = 0; i < count; ++i) out += text;
    return out;
}

std::wstring repeated(const wchar_t* text, u32 count) {
    std::wstring out;
    for (u32 i = 0; i < count; ++i) out += text;
    return out;
}

struct CaptionCase {
    const char* name;
    std::string title;
    std::wstring caption;
};

// A long title fills all 127 bytes of the caption: a letter cut there goes whole.
TEST(WideWindowCaptions, TitleTwoBlanksAndSuffixWithNoLetterCutInHalf) {
    // The expected counts follow from whole letters within 127 bytes: 63 two-byte letters take 126
    // and a 64th would need 128; "ab" and 41 three-byte letters take 125, while "a" and 42 fill
    // exactly 127; 31 four-byte letters take 124. In each of these long cases the title leaves no
    // room for the suffix.
    const CaptionCase cases[] = {
        {"short", "Game", L"Game  (OpenGL3.0)"},
        {"ascii cut", repeated("t", 200), repeated(L"t", 127)},
        {"two-byte letter cut", repeated("\xC3\xA9", 100), repeated(L"\u00E9", 63)},
        {"three-byte letter cut after two", "ab" + repeated("\xE2\x82\xAC", 60), L"ab" + repeated(L"\u20AC", 41)},
        {"three-byte letters that fit", "a" + repeated("\xE2\x82\xAC", 60), L"a" + repeated(L"\u20AC", 42)},
        {"four-byte letter cut", repeated("\xF0\x9F\x98\x80", 40), repeated(L"\U0001F600", 31)},
    };
    for (const CaptionCase& c : cases) {
        wchar_t caption[WINDOW_CAPTION_CAPACITY];
        formatWideWindowCaption(caption, c.title.c_str(), "(OpenGL3.0)");
        EXPECT_EQ(std::wstring(caption), c.caption) << c.name;
    }
}

// Written by the window procedure below, which runs while the window is being created, so a test
// can compare it afterwards with the record it passed in.
const void* createdWith = nullptr;

// For WM_CREATE, lParam points to the creation structure, whose lpCreateParams is the last
// argument given to CreateWindowExW. The message still goes on to DefWindowProcW, whose zero
// result lets creation continue.
LRESULT CALLBACK keepCreationParameter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) createdWith = reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::wstring windowText(HWND hwnd) {
    // Zeroed, so a window without text, or a failed read, gives an empty string.
    wchar_t text[WINDOW_CAPTION_CAPACITY] = {};
    GetWindowTextW(hwnd, text, WINDOW_CAPTION_CAPACITY);
    return text;
}

TEST(RendererWindows, AWindowIsMadeWithTheRecordAndMadeAgainWithTheFixedTitle) {
    RendererWindow window = {};
    window.instance = GetModuleHandleW(nullptr);
    ASSERT_TRUE(registerRendererWindowClass(&window, keepCreationParameter));
    wchar_t caption[WINDOW_CAPTION_CAPACITY];
    formatWideWindowCaption(caption, "Game", "(DirectX12)");
    ASSERT_TRUE(openRendererWindow(&window, 0, WS_OVERLAPPEDWINDOW, caption, 10, 20, 300, 200));
    const HWND first = window.m_hwnd;
    EXPECT_EQ(createdWith, &window);
    EXPECT_EQ(windowText(first), L"Game  (DirectX12)");
    wchar_t className[64] = {};
    GetClassNameW(first, className, 64);
    EXPECT_EQ(std::wstring(className), WINDOW_CLASS_NAME);
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_NE(window.deviceContext, nullptr);

    // The new call takes a style and a position but no size; 320 x 240 differs from the first
    // window's 300 x 200, so the size checks below show that this rectangle was used.
    window.windowRect = {0, 0, 320, 240};
    // Cleared so that the pointer left by the first window cannot satisfy the second check.
    createdWith = nullptr;
    ASSERT_TRUE(recreateRendererWindow(&window, WS_POPUP, 5, 6));
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(createdWith, &window);
    EXPECT_EQ(windowText(window.m_hwnd), RECREATED_WINDOW_TITLE);
    RECT outer;
    GetWindowRect(window.m_hwnd, &outer);
    EXPECT_EQ(outer.right - outer.left, 320);
    EXPECT_EQ(outer.bottom - outer.top, 240);
    EXPECT_EQ(GetWindowLongW(window.m_hwnd, GWL_STYLE) & WS_POPUP, LONG(WS_POPUP));

    // A class cannot be unregistered while one of its windows exists, and the next test needs the
    // name to be free again.
    DestroyWindow(window.m_hwnd);
    EXPECT_TRUE(UnregisterClassW(WINDOW_CLASS_NAME, window.instance));
}

TEST(RendererWindows, FailuresToRegisterOrCreateShowTheirBoxes) {
    watchForMessageBoxes();
    // Discards texts gathered earlier, so the checks below see only this test's boxes.
    takeClosedMessageBoxes();
    RendererWindow window = {};
    window.instance = GetModuleHandleW(nullptr);
    // No class is registered yet, so creation must fail.
    EXPECT_FALSE(openRendererWindow(&window, 0, WS_OVERLAPPEDWINDOW, L"Game", 0, 0, 300, 200));
    EXPECT_EQ(window.m_hwnd, nullptr);
    EXPECT_EQ(takeClosedMessageBoxes(), WINDOW_CREATION_FAILED_TEXT);

    ASSERT_TRUE(registerRendererWindowClass(&window, DefWindowProcW));
    // The name is already taken for this instance, so the second registration must fail.
    EXPECT_FALSE(registerRendererWindowClass(&window, DefWindowProcW));
    EXPECT_EQ(takeClosedMessageBoxes(), CLASS_REGISTRATION_FAILED_TEXT);
    EXPECT_TRUE(UnregisterClassW(WINDOW_CLASS_NAME, window.instance));
}

} // namespace
