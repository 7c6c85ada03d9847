/*
 * Gives tests their file paths and puts bytes on disk; a failed open or short write is a fatal
 * failure inside writeBytes only.
 */
#include "imageFixtures.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include "support/runningTestFolder.h"

std::string fixturePath(const std::string& name) { return runningTestFolder("image") + "/" + name; }

void writeBytes(const std::string& path, const Bytes& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty()) {
        ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    }
    fclose(file);
}
