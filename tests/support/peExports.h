#pragma once
// The export table of a Windows library file, read from its bytes: the exported
// names and the number of functions (Windows only).
#include <stdint.h>

#include <string>
#include <vector>

// False when the bytes are not a 64-bit PE image with a readable export table.
bool exportedNames(const std::vector<uint8_t>& image, std::vector<std::string>* names, uint32_t* functionCount);
