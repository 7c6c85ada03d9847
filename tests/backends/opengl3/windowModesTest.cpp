// Display lists, monitors, the mouse and the screen modes of a windowed start,
// checked against what the window system reports.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "glTestSupport.h"
#include "testDisplayModes.h"

namespace {

struct Mode {
    u32 width, height, bits, frequency;
};

// Reads the mode of the current display device. The structure's size must be filled in before the
// call, as Windows uses it to tell which version of the structure it was given.
Mode currentMode() {
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return {mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel, mode.dmDisplayFrequency};
}

// Returns the first entry of that size, or RENDERER_NO_HANDLE when none matches, so callers that
// need an entry check for that value before indexing.
u32 indexOfSize(Renderer* r, u32 width, u32 height) {
    for (u32 i = 0; i < r->resolutionCount; ++i) {
        if (r->resolutions[i].width == width && r->resolutions[i].height == height) return i;
    }
    return RENDERER_NO_HANDLE;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Text for failure messages, in the order left, top, right, bottom.
std::string rectText(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

class OpenGLWindowModes : public OpenGLTest {
protected:
    // Text gathered before the test is taken and dropped, so that TearDown's check concerns only
    // the boxes closed during the test.
    void prepare() override { takeClosedMessageBoxes(); }
    void TearDown() override {
        // The cursor clip is shared by the whole desktop and would otherwise carry over into the
        // next test.
        ClipCursor(nullptr);
        EXPECT_EQ(takeClosedMessageBoxes(), "");
    }
    // Reads the handle afresh on each call, because going back to windowed mode replaces the
    // window.
    HWND window() { return backendState(r).window.m_hwnd; }
};

TEST_F(OpenGLWindowModes, TheResolutionAndFrequencyListsDescribeDeviceZero) {
    const std::vector<std::pair<DWORD, DWORD>> sizes = deviceZeroSizes();
    ASSERT_FALSE(sizes.empty());
    getAvailableRendererResolutions(r);
    // An assertion, since the loop indexes both lists with the same counter.
    ASSERT_EQ(r->resolutionCount, sizes.size());
    for (u32 i = 0; i < r->resolutionCount; ++i) {
        EXPECT_EQ(r->resolutions[i].width, sizes[i].first);
        EXPECT_EQ(r->resolutions[i].height, sizes[i].second);
        EXPECT_EQ(std::string(r->resolutionNames[i]),
                  std::to_string(sizes[i].first) + " x " + std::to_string(sizes[i].second));
    }
    // Listing the sizes does not list frequencies; those depend on a chosen size and need their
    // own call.
    EXPECT_EQ(r->frequencyCount, 0u);

    const Mode current = currentMode();
    // The chosen size is the input of the frequency listing, so it must be set first.
    r->resolutionIndex = indexOfSize(r, current.width, current.height);
    ASSERT_NE(r->resolutionIndex, RENDERER_NO_HANDLE);
    getAvailableRendererFrequenciesForResolution(r);
    const std::vector<DWORD> frequencies = deviceZeroFrequencies(current.width, current.height);
    ASSERT_EQ(r->frequencyCount, frequencies.size());
    for (u32 i = 0; i < r->frequencyCount; ++i) {
        EXPECT_EQ(r->frequencies[i], frequencies[i]);
        EXPECT_EQ(std::string(r->frequencyNames[i]), std::to_string(frequencies[i]));
    }
}

TEST_F(OpenGLWindowModes, IndicesOutsideTheListsAndEmptyListsAreRefused) {
    // Nothing listed yet after a windowed start.
    EXPECT_FALSE(setDisplayResolutionInRenderer(r, 0));
    EXPECT_FALSE(setDisplayFrequencyInRenderer(r, 0));
    // With no sizes listed there is no entry to take a size from, and the result must be an empty
    // list.
    getAvailableRendererFrequenciesForResolution(r);
    EXPECT_EQ(r->frequencyCount, 0u);

    getAvailableRendererResolutions(r);
    ASSERT_GT(r->resolutionCount, 0u);
    // Valid indices run from 0 to the count less one; -1 and the count are the nearest values
    // outside on either side.
    EXPECT_FALSE(setDisplayResolutionInRenderer(r, -1));
    EXPECT_FALSE(setDisplayResolutionInRenderer(r, i32(r->resolutionCount)));
    // An index past the end must give an empty frequency list, not a read beyond the sizes.
    r->resolutionIndex = r->resolutionCount + 3;
    getAvailableRendererFrequenciesForResolution(r);
    EXPECT_EQ(r->frequencyCount, 0u);
    EXPECT_FALSE(setDisplayFrequencyInRenderer(r, 0));
    // A valid size fills the list again, so the refusals below come from the index and not from an
    // empty list.
    r->resolutionIndex = 0;
    getAvailableRendererFrequenciesForResolution(r);
    ASSERT_GT(r->frequencyCount, 0u);
    EXPECT_FALSE(setDisplayFrequencyInRenderer(r, -1));
    EXPECT_FALSE(setDisplayFrequencyInRenderer(r, i32(r->frequencyCount)));
    EXPECT_FALSE(setMonitorInRenderer(r, r->monitorCount));
    // None of the refused calls may have changed the screen mode on the way.
    EXPECT_EQ(r->screenMode, u32(WINDOWED));
}

TEST_F(OpenGLWindowModes, AWindowedStartHasNoDisplayModeToSwitchTo) {
    getAvailableRendererResolutions(r);
    const HWND before = window();
    // The window record holds no bits per pixel, so no mode matches.
    EXPECT_FALSE(setDisplayResolutionInRenderer(r, 0));
    // An unchanged handle shows that the refusal came before any window was replaced.
    EXPECT_EQ(window(), before);
    EXPECT_EQ(r->screenMode, u32(WINDOWED));
}

TEST_F(OpenGLWindowModes, SettingTheMonitorMovesTheWindowOverItAndConfinesTheCursor) {
    ASSERT_TRUE(setMonitorInRenderer(r, 0));
    const MONITORINFOEXW& monitor = backendState(r).monitors[0];
    // Read before any message is handled: the window system may drop the clip
    // when it later reports the move.
    RECT client;
    GetClientRect(window(), &client);
    // A client rectangle starts at 0,0, so it is moved to the monitor's corner. With a monitor at
    // 1920,0 and a client area of 800 x 600, the clip expected is 1920,0,2720,600.
    OffsetRect(&client, monitor.rcMonitor.left, monitor.rcMonitor.top);
    RECT clip;
    GetClipCursor(&clip);
    EXPECT_TRUE(sameRect(clip, client)) << rectText(clip) << " vs " << rectText(client);

    // The window's placement is checked only after the messages sent by the move have been
    // handled.
    pumpMessages();
    EXPECT_EQ(r->monitorIndex, 0u);
    RECT outer;
    GetWindowRect(window(), &outer);
    EXPECT_TRUE(sameRect(outer, monitor.rcMonitor)) << rectText(outer);

    // Choosing a monitor also fills the size and frequency lists and selects the entries of the
    // mode now in use.
    const Mode current = currentMode();
    ASSERT_GT(r->resolutionCount, 0u);
    EXPECT_EQ(r->resolutions[r->resolutionIndex].width, current.width);
    EXPECT_EQ(r->resolutions[r->resolutionIndex].height, current.height);
    ASSERT_GT(r->frequencyCount, 0u);
    EXPECT_EQ(r->frequencies[r->frequencyIndex], current.frequency);
}

TEST_F(OpenGLWindowModes, LockingTheMouseLeavesTheClipToTheWindowProcedure) {
    // A clip of 200 x 200 set by the test itself; if locking changed the clip directly, this
    // rectangle would be lost.
    RECT small = {100, 100, 300, 300};
    ClipCursor(&small);
    lockMouseInsideRendererWindow(r, true);
    // Locking only sets this flag, and the clip read below is still the test's own.
    EXPECT_EQ(backendState(r).window.mouseLockedInside, 1);
    RECT clip;
    GetClipCursor(&clip);
    EXPECT_TRUE(sameRect(clip, small)) << rectText(clip);

    lockMouseInsideRendererWindow(r, false);
    EXPECT_EQ(backendState(r).window.mouseLockedInside, 0);
    GetClipCursor(&clip);
    // Unlocking does release the clip: a free cursor reports the whole screen area, far wider than
    // the 200 set above.
    EXPECT_GT(clip.right - clip.left, 300) << rectText(clip);
}

TEST_F(OpenGLWindowModes, TheCursorIsPutAtAClientPosition) {
    lockMousePositionInRenderer(r, 10, 20);
    POINT expected = {10, 20};
    // The position is given relative to the client area, but the cursor is reported in screen
    // coordinates.
    ClientToScreen(window(), &expected);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, expected.x);
    EXPECT_EQ(cursor.y, expected.y);
}

// Binds the texture directly through GL and leaves it bound, past the renderer's own records. The
// count must be the texel count of level 0, because GL writes the whole level.
std::vector<u8> textureTexels(u32 texture, u32 count) {
    std::vector<u8> texels(count * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

void expectDrawing(Renderer* r, u32 width, u32 height) {
    swapBuffersOnRenderer(r);
    const f32 green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    clearColorBufferOnRenderer(r, green);
    // A pixel near the far corner lies outside a drawing area that kept an older, smaller size. It
    // is read before the swap, since swapping leaves the back buffer's contents undefined.
    const Rgba pixel = readPixel(i32(width) - 2, i32(height) - 2);
    EXPECT_EQ(pixel.g, 255);
    EXPECT_EQ(pixel.r, 0);
    swapBuffersOnRenderer(r);
}

TEST_F(OpenGLWindowModes, WindowedToBorderlessAndBackKeepsTheContextAndTextures) {
    std::vector<u8> pixels;
    // Red runs from 0 to 225 in steps of 15, so each texel is distinct and a shifted or lost row
    // would be noticed.
    for (u32 i = 0; i < 16; ++i) pixels.insert(pixels.end(), {u8(i * 15), 100, 200, 255});
    const u32 texture = uploadTextureInRenderer(r, pixels.data(), 0, 4, 4, TEXTURE_KIND_COLOR, WRAP_REPEAT, 1, 1, 4,
                                                PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    const HWND windowed = window();
    const HGLRC context = wglGetCurrentContext();
    // A copy, so the comparisons do not depend on the renderer's monitor list staying in place
    // during the switches.
    const MONITORINFOEXW monitor = backendState(r).monitors[0];

    rendererToBorderlessWindow(r);
    RECT clip;
    // Read before messages are handled, as the window system may drop the clip while it reports
    // the move.
    GetClipCursor(&clip);
    EXPECT_TRUE(sameRect(clip, monitor.rcMonitor)) << rectText(clip);
    pumpMessages();
    EXPECT_EQ(r->screenMode, u32(FULLSCREEN_BORDERLESS));
    // Going borderless restyles and moves the existing window; only the way back makes a new one.
    EXPECT_EQ(window(), windowed);
    const LONG style = GetWindowLongW(window(), GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    RECT outer;
    GetWindowRect(window(), &outer);
    EXPECT_TRUE(sameRect(outer, monitor.rcMonitor)) << rectText(outer);
    // Taken as differences, because a monitor's left or top edge need not be 0.
    const u32 monitorWidth = u32(monitor.rcMonitor.right - monitor.rcMonitor.left);
    const u32 monitorHeight = u32(monitor.rcMonitor.bottom - monitor.rcMonitor.top);
    EXPECT_EQ(r->width, monitorWidth);
    EXPECT_EQ(r->height, monitorHeight);
    ASSERT_GT(r->resolutionCount, 0u);
    EXPECT_EQ(r->resolutions[r->resolutionIndex].width, monitorWidth);
    expectDrawing(r, r->width, r->height);

    rendererToWindowed(r);
    pumpMessages();
    EXPECT_EQ(r->screenMode, u32(WINDOWED));
    // The windowed mode gets a window of its own, and the old one must be gone rather than hidden.
    EXPECT_NE(window(), windowed);
    EXPECT_FALSE(IsWindow(windowed));
    wchar_t title[64] = {};
    GetWindowTextW(window(), title, 64);
    EXPECT_STREQ(title, L"Corvath Tovric & Yarlen");
    // Masking and comparing with the full value requires every bit of the style; a plain test for
    // non-zero would accept a single one.
    EXPECT_EQ(GetWindowLongW(window(), GWL_STYLE) & WS_OVERLAPPEDWINDOW, LONG(WS_OVERLAPPEDWINDOW));
    GetWindowRect(window(), &outer);
    EXPECT_EQ(outer.left, monitor.rcMonitor.left);
    EXPECT_EQ(outer.top, monitor.rcMonitor.top);
    RECT client;
    GetClientRect(window(), &client);
    // The renderer's size is that of the client area, which starts at 0, so right and bottom are
    // its width and height. The outer rectangle also includes the frame.
    EXPECT_EQ(u32(client.right), r->width);
    EXPECT_EQ(u32(client.bottom), r->height);

    // Textures belong to the context, so it has to be carried over to the new window; a new
    // context would begin without them.
    EXPECT_EQ(wglGetCurrentContext(), context);
    EXPECT_EQ(backendState(r).window.glContext, context);
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_EQ(textureTexels(texture, 16), pixels);
    expectDrawing(r, r->width, r->height);
}

TEST_F(OpenGLWindowModes, FullScreenAndBack) {
    const Mode current = currentMode();
    const HGLRC context = wglGetCurrentContext();
    ASSERT_TRUE(rendererToFullscreen(r));
    pumpMessages();
    EXPECT_EQ(r->screenMode, u32(FULLSCREEN));
    EXPECT_TRUE(GetWindowLongW(window(), GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(windowRefreshFrequencyInRenderer(r), current.frequency);
    // This depth is what a windowed start lacks, and with it filled in the mode changes below can
    // find a match.
    EXPECT_EQ(backendState(r).window.bitsPerPixel, current.bits);
    ASSERT_GT(r->resolutionCount, 0u);
    EXPECT_EQ(r->resolutions[r->resolutionIndex].width, current.width);
    EXPECT_EQ(r->resolutions[r->resolutionIndex].height, current.height);
    EXPECT_EQ(r->frequencies[r->frequencyIndex], current.frequency);
    EXPECT_EQ(r->width, current.width);
    EXPECT_EQ(r->height, current.height);
    // Asking again while already in full screen must succeed and leave drawing intact.
    EXPECT_TRUE(rendererToFullscreen(r));
    expectDrawing(r, r->width, r->height);

    // Now a display mode of the window's own exists to switch between.
    const u32 index = indexOfSize(r, current.width, current.height);
    // Selects the mode already in use, so the switch is exercised without a different picture
    // size.
    EXPECT_TRUE(setDisplayResolutionInRenderer(r, i32(index)));
    EXPECT_TRUE(setDisplayFrequencyInRenderer(r, i32(r->frequencyIndex)));
    pumpMessages();
    EXPECT_EQ(r->screenMode, u32(FULLSCREEN));

    rendererToBorderlessWindow(r);
    pumpMessages();
    EXPECT_EQ(r->screenMode, u32(FULLSCREEN_BORDERLESS));
    rendererToWindowed(r);
    pumpMessages();
    EXPECT_EQ(r->screenMode, u32(WINDOWED));
    // The same context must have survived all three changes of mode.
    EXPECT_EQ(wglGetCurrentContext(), context);
    expectDrawing(r, r->width, r->height);
}

}  // namespace
