/*
 * Writes fuzz inputs to files and passes their names on to libFuzzer or to a reader that opens a
 * path. Both public functions keep their results in static storage, because the caller goes on
 * using the pointers after the call.
 */
#include "fuzzSeeds.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

bool writeBytes(const std::string& path, const void* data, size_t size) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = fwrite(data, 1, size, file) == size;
    // fclose comes first so that the file is closed even after a short write; its flush can still
    // fail.
    return fclose(file) == 0 && written;
}

}  // namespace

void addFuzzSeeds(int* argc, char*** argv, const char* name, const std::vector<std::string>& seeds) {
    static std::vector<char*> arguments;
    static std::string seedInputs;
    seedInputs = "-seed_inputs=";
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::string path = std::string(name) + "-seed-" + std::to_string(i) + ".bin";
        // A seed that cannot be written is left out; with none written the arguments stay as they
        // were.
        if (!writeBytes(path, seeds[i].data(), seeds[i].size())) continue;
        if (seedInputs.back() != '=') seedInputs += ',';
        seedInputs += path;
    }
    if (seedInputs.back() == '=') return;
    arguments.assign(*argv, *argv + *argc);
    arguments.push_back(&seedInputs[0]);
    arguments.push_back(nullptr);
    *argc = int(arguments.size() - 1);
    *argv = arguments.data();
}

// One file per process, in memory where the system offers it: a rewritten file
// on disk costs milliseconds, a thousand times the reading.
const char* writeFuzzInput(const char* name, const void* data, size_t size) {
    // Set once, so `name` matters only in the first call; later calls overwrite the same file.
    static std::string path;
    if (path.empty()) {
        char folder[4096] = "/dev/shm";
        if (access(folder, W_OK) != 0 && !getcwd(folder, sizeof(folder))) abort();
        path = std::string(folder) + "/" + name + "-" + std::to_string(getpid()) + ".bin";
        atexit([] { remove(path.c_str()); });
    }
    if (!writeBytes(path, data, size)) abort();
    return path.c_str();
}
