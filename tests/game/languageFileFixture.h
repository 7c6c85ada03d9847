#pragma once
// Builds language files in memory: the offset table, the code-point set and the
// ten texts, with ways to break each part.
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

struct LanguageFileFixture {
    std::vector<uint32_t> codePoints = {'A', 'b', 0xE9};
    std::vector<std::string> texts = {"Play", "Menu", "Continue", "%d seconds", "%d steps left",
                                      "Line six", "Line seven", "Line eight", "Not this one", "The end"};

    bool setLast = false;  // the code-point set after the texts instead of before

    // Writes the table, the code-point set and the texts, each NUL-terminated.
    std::vector<uint8_t> build() const {
        std::vector<uint8_t> bytes(44, 0);
        if (!setLast) {
            putSet(bytes);
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            uint32_t entry = uint32_t(i + 1);
            putI32(bytes, entry * 4, int32_t(bytes.size()) - int32_t(entry * 4));
            bytes.insert(bytes.end(), texts[i].begin(), texts[i].end());
            bytes.push_back(0);
        }
        if (setLast) {
            putSet(bytes);
        }
        return bytes;
    }

    void putSet(std::vector<uint8_t>& bytes) const {
        putI32(bytes, 0, int32_t(bytes.size()));
        putU32Back(bytes, uint32_t(codePoints.size()));
        for (uint32_t c : codePoints) {
            putU32Back(bytes, c);
        }
    }

    static void putI32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
        uint32_t v = uint32_t(value);
        for (int k = 0; k < 4; ++k) {
            bytes[at + k] = uint8_t(v >> (8 * k));
        }
    }
    static void putU32Back(std::vector<uint8_t>& bytes, uint32_t value) {
        bytes.resize(bytes.size() + 4);
        putI32(bytes, bytes.size() - 4, int32_t(value));
    }
};
