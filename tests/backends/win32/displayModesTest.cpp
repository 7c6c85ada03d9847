// The display lists both backends fill: sizes and frequencies as the window
// system lists device 0's modes, the monitors, and the look-ups in the lists.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <utility>
#include <vector>

#include "backends/win32/displayModes.h"
#include "testDisplayModes.h"

namespace {

TEST(DisplayLists, ResolutionsAndFrequenciesAreDeviceZerosModes) {
    const std::vector<std::pair<DWORD, DWORD>> sizes = deviceZeroSizes();
    ASSERT_FALSE(sizes.empty());
    Renderer r = {};
    // Filled by the size listing and handed on to the frequency listing, so the two calls must
    // come in this order.
    u32 capacity = 0;
    listResolutions(&r, nullptr, &capacity);
    // The loop below indexes the expected sizes by the same counter, so unequal counts must end
    // the test here.
    ASSERT_EQ(r.resolutionCount, sizes.size());
    std::vector<std::pair<DWORD, DWORD>> listed;
    std::vector<std::string> names, sizeNames;
    for (u32 i = 0; i < r.resolutionCount; ++i) {
        listed.push_back({r.resolutions[i].width, r.resolutions[i].height});
        names.push_back(r.resolutionNames[i]);
        sizeNames.push_back(std::to_string(sizes[i].first) + " x " + std::to_string(sizes[i].second));
    }
    EXPECT_EQ(listed, sizes);
    EXPECT_EQ(names, sizeNames);
    EXPECT_EQ(r.frequencyCount, 0u);

    const DEVMODEW current = currentDisplayMode();
    // RENDERER_NO_HANDLE serves as the fallback, so a missing size is caught before the index is
    // used.
    r.resolutionIndex = lastResolutionIndexOf(&r, current.dmPelsWidth, current.dmPelsHeight, RENDERER_NO_HANDLE);
    ASSERT_NE(r.resolutionIndex, RENDERER_NO_HANDLE);
    listFrequencies(&r, nullptr, capacity);
    const std::vector<DWORD> frequencies = deviceZeroFrequencies(current.dmPelsWidth, current.dmPelsHeight);
    EXPECT_EQ(std::vector<DWORD>(r.frequencies, r.frequencies + r.frequencyCount), frequencies);
    for (u32 i = 0; i < r.frequencyCount; ++i) EXPECT_EQ(r.frequencyNames[i], std::to_string(frequencies[i]));

    // Release must clear pointers and counts together, so that no count outlives its list.
    releaseDisplayLists(&r);
    EXPECT_EQ(r.resolutions, nullptr);
    EXPECT_EQ(r.resolutionCount, 0u);
    EXPECT_EQ(r.frequencies, nullptr);
    EXPECT_EQ(r.frequencyCount, 0u);
}

TEST(DisplayLists, MonitorsAreNamedByTheirPlace) {
    Renderer r = {};
    // The returned array belongs to the caller and is given back with free, while the names stay
    // with the renderer until its lists are released.
    MONITORINFOEXW* monitors = listMonitors(&r, nullptr);
    ASSERT_NE(monitors, nullptr);
    ASSERT_EQ(r.monitorCount, u32(GetSystemMetrics(SM_CMONITORS)));
    EXPECT_EQ(r.monitorIndex, 0u);
    for (u32 i = 0; i < r.monitorCount; ++i) {
        // Names count from 1: the monitor at index 0 is called "1".
        EXPECT_EQ(r.monitorNames[i], std::to_string(i + 1));
        EXPECT_GT(monitors[i].rcMonitor.right, monitors[i].rcMonitor.left);
    }
    free(monitors);
    releaseDisplayLists(&r);
    EXPECT_EQ(r.monitorNames, nullptr);
    EXPECT_EQ(r.monitorCount, 0u);
}

TEST(DisplayLists, LookUpsFindTheLastOrFirstEntryOrFallBack) {
    // These lists live on the stack, so this renderer is not passed to releaseDisplayLists. The
    // repeated 800 x 600 and 60 tell a search from the end from one from the start.
    RendererResolution resolutions[3] = {{800, 600}, {1024, 768}, {800, 600}};
    u32 frequencies[3] = {60, 75, 60};
    Renderer r = {};
    r.resolutions = resolutions;
    r.resolutionCount = 3;
    r.frequencies = frequencies;
    r.frequencyCount = 3;
    // The fallback 9 lies outside the indices 0 to 2, so it cannot be mistaken for a match.
    EXPECT_EQ(lastResolutionIndexOf(&r, 800, 600, 9), 2u);
    EXPECT_EQ(lastResolutionIndexOf(&r, 1024, 768, 9), 1u);
    // Both numbers occur in the list, but width and height are swapped, so nothing matches.
    EXPECT_EQ(lastResolutionIndexOf(&r, 600, 800, 9), 9u);
    EXPECT_EQ(lastFrequencyIndexOf(&r, 60, 9), 2u);
    EXPECT_EQ(firstFrequencyIndexOf(&r, 60, 9), 0u);
    EXPECT_EQ(lastFrequencyIndexOf(&r, 50, 9), 9u);
    EXPECT_EQ(firstFrequencyIndexOf(&r, 50, 9), 9u);
}

} // namespace
