#pragma once
// Whole files read by tests, as bytes or as text; empty when the file cannot be opened.
#include <stdint.h>

#include <string>
#include <vector>

std::vector<uint8_t> readWholeFile(const std::string& path);
std::string readWholeText(const std::string& path);
