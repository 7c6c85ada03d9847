/*
 * Builds paths under the running test's output folder and writes fixtures there, returning the
 * path even when the file could not be opened, so a failure first shows where the file is read.
 */
#pragma once
// Fixture files written by the tests into the test output folder.
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "littleEndian.h"
#include "support/runningTestFolder.h"

inline std::string testOutputPath(const std::string& name) { return runningTestFolder("game") + "/" + name; }

inline std::string writeTestFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = testOutputPath(name);
    FILE* file = fopen(path.c_str(), "wb");
    if (file) {
        // An empty vector may hand out a null pointer; skipping the write still leaves an empty
        // file.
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
