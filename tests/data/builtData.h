#pragma once
// The data that the build wrote into <dist>/data, reached as the program reaches
// it: the engine's file helpers resolve the game's relative paths against the
// dist folder, which stands in for the program folder.
#include <string>
#include <vector>

#include "engine/core/types.h"

// The dist folder + "/" + name, for the tests' own byte-level reads.
std::string distPath(const std::string& name);

// The whole file at distPath(name); empty when it cannot be read.
std::vector<u8> readDistFile(const std::string& name);

// Points the file helpers at the dist folder, as program entry points them at the
// program folder.
void useDistFolder();

// Starts the recording render backend afresh as the program's renderer; textures
// and font pages are uploaded to it.
void startRecordingBackend();
