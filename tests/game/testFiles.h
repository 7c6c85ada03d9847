#pragma once
// Fixture files written by the tests into the test output folder.
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

inline std::string testOutputPath(const std::string& name) {
    return std::string(TOVRIC_TEST_OUTPUT_DIR) + "/game-" + name;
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

inline void appendLittleEndian(std::vector<uint8_t>& bytes, uint64_t value, int size) {
    for (int k = 0; k < size; ++k) {
        bytes.push_back(uint8_t(value >> (8 * k)));
    }
}
