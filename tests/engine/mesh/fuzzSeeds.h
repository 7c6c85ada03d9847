#pragma once
// Seeds the fuzz runs with small valid files made by meshFixtures, so that a
// short run starts from inputs the reader accepts instead of from nothing.
#include <string>
#include <vector>

// Writes the seeds beside the fuzzer (in the current folder) and adds
// "-seed_inputs=" naming them to the arguments libFuzzer is about to read.
void addFuzzSeeds(int* argc, char*** argv, const char* name, const std::vector<std::string>& seeds);
