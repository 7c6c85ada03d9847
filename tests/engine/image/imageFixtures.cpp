#include "imageFixtures.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <filesystem>

std::string fixturePath(const std::string& name) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string testName = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : testName) {
        if (c == '/') c = '_';
    }
    std::string folder = std::string(TOVRIC_TEST_OUTPUT_DIR) + "/image/" + testName;
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
}

void writeBytes(const std::string& path, const Bytes& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty()) {
        ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    }
    fclose(file);
}
