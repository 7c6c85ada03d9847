// Starts that end early or write no log, each test in a process of its own
// (ctest runs every test on its own).
#include <gtest/gtest.h>

#include <string>

#include "d3d12TestSupport.h"

namespace {

TEST(D3D12Start, GoesOnWithoutALogWhenLogTxtCannotBeCreated) {
    enterTestFolder();
    // A folder in its place: the file cannot be opened for writing.
    RemoveDirectoryA("log.txt");
    ASSERT_TRUE(CreateDirectoryA("log.txt", nullptr));
    EXPECT_TRUE(startBackend());
    DWORD attributes = GetFileAttributesA("log.txt");
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
    const f32 red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    clearColorBufferOnRenderer(&testRenderer, red);
    const FrameCopy frame = finishFrameAndReadBack(&testRenderer);
    EXPECT_EQ(frame.pixel(5, 5), (Rgba{255, 0, 0, 255}));
    cleanupRenderer(&testRenderer);
    RemoveDirectoryA("log.txt");
}

TEST(D3D12Start, CleanupDestroysTheWindowAndUnregistersTheClass) {
    enterTestFolder();
    ASSERT_TRUE(startBackend());
    const HWND window = backendState(&testRenderer).window.m_hwnd;
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(windowClassRegistered());
    cleanupRenderer(&testRenderer);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(windowClassRegistered());
    EXPECT_EQ(backendState(&testRenderer).constantBufferMapped, nullptr);
}

TEST(D3D12Start, BorderlessStartCoversTheDesktopAndListsItsModes) {
    enterTestFolder();
    DEVMODEW desktop = {};
    desktop.dmSize = sizeof(desktop);
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &desktop));
    ASSERT_TRUE(startBackend({1280, 720, 32, 60, FULLSCREEN_BORDERLESS}));
    pumpMessages();
    EXPECT_EQ(testRenderer.screenMode, u32(FULLSCREEN_BORDERLESS));
    EXPECT_EQ(testRenderer.width, desktop.dmPelsWidth);
    EXPECT_EQ(testRenderer.height, desktop.dmPelsHeight);

    // The desktop's own mode is the one selected, with its refresh rates listed.
    ASSERT_GT(testRenderer.resolutionCount, 0u);
    ASSERT_LT(testRenderer.resolutionIndex, testRenderer.resolutionCount);
    const RendererResolution selected = testRenderer.resolutions[testRenderer.resolutionIndex];
    EXPECT_EQ(selected.width, desktop.dmPelsWidth);
    EXPECT_EQ(selected.height, desktop.dmPelsHeight);
    const std::string name = std::to_string(desktop.dmPelsWidth) + " x " + std::to_string(desktop.dmPelsHeight);
    EXPECT_EQ(std::string(testRenderer.resolutionNames[testRenderer.resolutionIndex]), name);
    ASSERT_GT(testRenderer.frequencyCount, 0u);
    bool listed = false;
    for (u32 i = 0; i < testRenderer.frequencyCount; ++i) listed |= testRenderer.frequencies[i] == desktop.dmDisplayFrequency;
    EXPECT_TRUE(listed) << desktop.dmDisplayFrequency;
    // Each size once.
    for (u32 i = 0; i < testRenderer.resolutionCount; ++i) {
        for (u32 j = i + 1; j < testRenderer.resolutionCount; ++j) {
            EXPECT_FALSE(testRenderer.resolutions[i].width == testRenderer.resolutions[j].width &&
                         testRenderer.resolutions[i].height == testRenderer.resolutions[j].height);
        }
    }

    const f32 green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    clearColorBufferOnRenderer(&testRenderer, green);
    const FrameCopy frame = finishFrameAndReadBack(&testRenderer);
    EXPECT_EQ(frame.pixel(desktop.dmPelsWidth - 1, desktop.dmPelsHeight - 1), (Rgba{0, 255, 0, 255}));

    // Leaving goes back to a window.
    cleanupRenderer(&testRenderer);
    EXPECT_EQ(testRenderer.screenMode, u32(WINDOWED));
}

}  // namespace
