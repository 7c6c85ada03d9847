/*
 * Saves in-memory seeds as files and swaps the program's argument list for one with an extra flag
 * naming them.
 */
#include "fuzzSeeds.h"

#include "meshFixtures.h"

void addFuzzSeeds(int* argc, char*** argv, const char* name, const std::vector<std::string>& seeds) {
    // Static, because *argv points into both after the return. A second call would overwrite them.
    static std::vector<char*> arguments;
    static std::string seedInputs;
    seedInputs = "-seed_inputs=";
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::string path = std::string(name) + "-seed-" + std::to_string(i) + ".bin";
        if (!writeFileBytes(path, seeds[i])) continue;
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
