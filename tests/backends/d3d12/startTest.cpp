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

}  // namespace
