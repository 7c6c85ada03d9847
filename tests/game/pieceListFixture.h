#pragma once
// Builds piece lists in memory: a u32 count, then each name as a u64 length and
// its bytes.
#include <string>
#include <vector>

#include "littleEndian.h"

inline std::vector<uint8_t> pieceListBytes(const std::vector<std::string>& names) {
    std::vector<uint8_t> bytes;
    appendLittleEndian(bytes, names.size(), 4);
    for (const std::string& name : names) {
        appendLittleEndian(bytes, name.size(), 8);
        bytes.insert(bytes.end(), name.begin(), name.end());
    }
    return bytes;
}
