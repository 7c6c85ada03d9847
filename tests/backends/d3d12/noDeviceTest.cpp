// A start with Vulkan hidden from Wine, so that Wine's d3d12 can make no device.
#include <gtest/gtest.h>

#include <string>

#include "d3d12TestSupport.h"

namespace {

// Run with Vulkan hidden from Wine: no device can be made.
TEST(D3D12StartWithoutDevice, FailsAtTheDeviceStepAndCleansUp) {
    enterTestFolder();
    EXPECT_FALSE(startBackend());
    const std::string log = fileText("log.txt");
    const std::string failure =
        "initRendererD3D12CreateDevice( hardwareAdapter.Get(), D3D_FEATURE_LEVEL_11_0, "
        "IID_PPV_ARGS(&internal.device) ) Failed";
    ASSERT_GE(log.size(), failure.size());
    // The failure is the last line, with no line feed after it.
    EXPECT_EQ(log.substr(log.size() - failure.size()), failure);
    EXPECT_EQ(log.rfind("\n") + 1, log.size() - failure.size());
    EXPECT_EQ(log.substr(0, log.find('\n')), "Start initializing D3D12 Render Backend...");

    // The window exists until cleanupRenderer, which touches no missing object.
    const HWND window = backendState(&testRenderer).window.m_hwnd;
    EXPECT_TRUE(IsWindow(window));
    cleanupRenderer(&testRenderer);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(windowClassRegistered());
}

}  // namespace
