// initRenderer in each screen mode, and a full-screen request the display cannot
// take. Each test starts the backend its own way, so each runs in its own process
// (as ctest runs them).
#include <gtest/gtest.h>

#include "engine/program/programState.h"
#include "engine/render/windowTexts.h"
#include "glTestSupport.h"
#include "testDisplayModes.h"

namespace {

// Width and height must match in the same entry; an empty list gives false.
bool hasResolution(Renderer* r, u32 width, u32 height) {
    for (u32 i = 0; i < r->resolutionCount; ++i) {
        if (r->resolutions[i].width == width && r->resolutions[i].height == height) return true;
    }
    return false;
}

TEST(OpenGLStartModes, ABorderlessStartCoversTheDesktop) {
    // Empties the list of closed boxes, so the check at the end sees only those of this start.
    takeClosedMessageBoxes();
    // The size asked for gives way to the desktop's, which is also written back to
    // rendererSettings.
    Renderer* r = startTestRenderer({1280, 720, 32, 60, FULLSCREEN_BORDERLESS});
    ASSERT_NE(r, nullptr);
    const DEVMODEW desktop = currentDisplayMode();
    EXPECT_EQ(r->screenMode, u32(FULLSCREEN_BORDERLESS));
    EXPECT_EQ(r->width, desktop.dmPelsWidth);
    EXPECT_EQ(r->height, desktop.dmPelsHeight);
    EXPECT_EQ(rendererSettings.width, desktop.dmPelsWidth);
    EXPECT_EQ(rendererSettings.height, desktop.dmPelsHeight);

    const HWND window = backendState(r).window.m_hwnd;
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_POPUP);
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    // A window rectangle's right and bottom lie one past the last pixel, so with the corner at 0,
    // 0 they equal the desktop's size.
    EXPECT_EQ(outer.right, LONG(desktop.dmPelsWidth));
    EXPECT_EQ(outer.bottom, LONG(desktop.dmPelsHeight));

    // The lists are built; no display mode was set for the window, so the
    // selection stays on the first resolution.
    ASSERT_GT(r->resolutionCount, 0u);
    EXPECT_TRUE(hasResolution(r, desktop.dmPelsWidth, desktop.dmPelsHeight));
    EXPECT_EQ(r->resolutionIndex, 0u);
    EXPECT_GT(r->frequencyCount, 0u);
    EXPECT_GE(r->monitorCount, 1u);
    // 0 stands for a window that set no display mode of its own.
    EXPECT_EQ(windowRefreshFrequencyInRenderer(r), 0u);
    EXPECT_EQ(takeClosedMessageBoxes(), "");
}

TEST(OpenGLStartModes, AFullScreenStartSwitchesTheDisplayAndCleanupRestoresIt) {
    takeClosedMessageBoxes();
    // Taken before the start, which changes the mode, so that the end of the test can tell whether
    // cleanup brought it back.
    const DEVMODEW desktop = currentDisplayMode();
    DEVMODEW mode;
    ASSERT_TRUE(anotherDisplayMode(&mode)) << "the display lists no other mode";
    RecordProperty("displayMode", displayModeText(mode));
    Renderer* r = startTestRenderer({mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel,
                                     mode.dmDisplayFrequency, FULLSCREEN});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(takeClosedMessageBoxes(), "");
    EXPECT_TRUE(sameSizeAndDepth(currentDisplayMode(), mode)) << displayModeText(currentDisplayMode());
    EXPECT_EQ(r->screenMode, u32(FULLSCREEN));
    EXPECT_EQ(r->width, mode.dmPelsWidth);
    EXPECT_EQ(r->height, mode.dmPelsHeight);
    const RendererWindow& window = backendState(r).window;
    EXPECT_TRUE(GetWindowLongW(window.m_hwnd, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(windowRefreshFrequencyInRenderer(r), mode.dmDisplayFrequency);
    EXPECT_EQ(window.bitsPerPixel, mode.dmBitsPerPel);
    ASSERT_GT(r->resolutionCount, 0u);
    // Here a display mode was set, so the selection points at its entry and not just at the first.
    EXPECT_EQ(r->resolutions[r->resolutionIndex].width, mode.dmPelsWidth);
    EXPECT_EQ(r->resolutions[r->resolutionIndex].height, mode.dmPelsHeight);
    bool listed = false;
    for (u32 i = 0; i < r->frequencyCount; ++i) listed = listed || r->frequencies[i] == mode.dmDisplayFrequency;
    EXPECT_TRUE(listed);

    cleanupRenderer(r);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    // The window record is read through a reference after cleanup, so the backend state must
    // outlive cleanupRenderer.
    EXPECT_EQ(window.glContext, nullptr);
    EXPECT_TRUE(sameSizeAndDepth(currentDisplayMode(), desktop)) << displayModeText(currentDisplayMode());
    EXPECT_TRUE(IsWindow(window.m_hwnd));  // the window stays until the process ends
}

TEST(OpenGLStartModes, AFullScreenRequestTheDisplayCannotTakeOpensAWindow) {
    takeClosedMessageBoxes();
    // An odd size at 7 Hz that a display is not expected to offer. The start reports this in a
    // message box and goes on in a window of the same size.
    Renderer* r = startTestRenderer({1234, 567, 32, 7, FULLSCREEN});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(takeClosedMessageBoxes(), DISPLAY_MODE_FAILED_TEXT);
    EXPECT_EQ(r->screenMode, u32(WINDOWED));
    const HWND window = backendState(r).window.m_hwnd;
    // WS_OVERLAPPEDWINDOW is made of several style bits, so the masked value is compared with all
    // of them; a nonzero test would pass with just one.
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_OVERLAPPEDWINDOW, LONG(WS_OVERLAPPEDWINDOW));
    RECT client;
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0 and leaves out the frame, so right and bottom are the
    // drawable size.
    EXPECT_EQ(client.right, 1234);
    EXPECT_EQ(client.bottom, 567);
    // The resolution list stays empty for a windowed start.
    EXPECT_EQ(r->resolutionCount, 0u);
}

}  // namespace
