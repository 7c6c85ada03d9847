#pragma once
// Seeds the fuzz runs with small valid files made by the tests' fixtures, so
// that a short run starts from inputs the reader accepts instead of from nothing.
#include <string>
#include <vector>

// Writes the seeds beside the fuzzer (in the current folder) and adds
// "-seed_inputs=" naming them to the arguments libFuzzer is about to read.
void addFuzzSeeds(int* argc, char*** argv, const char* name, const std::vector<std::string>& seeds);

// For readers that open a path: writes one input to a file of this process and
// returns its absolute path (the readers may change the current folder).
const char* writeFuzzInput(const char* name, const void* data, size_t size);
