#pragma once
// Little-endian integers appended to a byte buffer, as the game's binary files hold them.
#include <stdint.h>

#include <vector>

inline void appendLittleEndian(std::vector<uint8_t>& bytes, uint64_t value, int size) {
    for (int k = 0; k < size; ++k) {
        bytes.push_back(uint8_t(value >> (8 * k)));
    }
}
