#pragma once
// The running test's own output folder, TOVRIC_TEST_OUTPUT_DIR/<area>/<Suite>.<Name>,
// made if missing. Each test runs as a process of its own and several run at once,
// so files that two tests name alike must not land in one folder. For GoogleTest
// programs built with TOVRIC_TEST_OUTPUT_DIR.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline std::string runningTestFolder(const std::string& area) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string testName = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
    for (char& c : testName) {
        if (c == '/') c = '_';  // parameterised names hold slashes
    }
    const std::string folder = std::string(TOVRIC_TEST_OUTPUT_DIR) + "/" + area + "/" + testName;
    std::filesystem::create_directories(folder);
    return folder;
}
