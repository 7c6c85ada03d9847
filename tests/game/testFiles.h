#pragma once
// Fixture files written by the tests into the test output folder.
#include <gtest/gtest.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "littleEndian.h"

#if defined(_WIN32)
#include <direct.h>
#endif

inline void makeFolder(const std::string& path) {
#if defined(_WIN32)
    _mkdir(path.c_str());
#else
    mkdir(path.c_str(), 0755);
#endif
}

// A path in the running test's own folder, made if missing. Each test runs as a
// process of its own and several run at once, so two tests that picked the same
// name must not write into one another's files.
inline std::string testOutputPath(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = std::string(TOVRIC_TEST_OUTPUT_DIR) + "/game";
    std::string testFolder = folder + "/" + (test ? std::string(test->test_suite_name()) + "." + test->name() : "none");
    makeFolder(folder);
    makeFolder(testFolder);
    return testFolder + "/" + name;
}

inline std::string writeTestFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = testOutputPath(name);
    FILE* file = fopen(path.c_str(), "wb");
    if (file) {
        if (!bytes.empty()) {
            fwrite(bytes.data(), 1, bytes.size(), file);
        }
        fclose(file);
    }
    return path;
}

inline std::string writeTestFile(const std::string& name, const std::string& text) {
    return writeTestFile(name, std::vector<uint8_t>(text.begin(), text.end()));
}
