/*
 * Builds paths on TOVRIC_DIST_DIR, both for direct reads and for the engine's global basePath, and
 * points programRenderer at one file-wide renderer, reset before each initRenderer.
 */
#include "builtData.h"

#include <stdio.h>
#include <string.h>

#include "engine/core/files.h"
#include "engine/render/programRenderer.h"
#include "recordingRenderer.h"
#include "wholeFiles.h"

namespace {

Renderer testRenderer;

}  // namespace

std::string distPath(const std::string& name) {
    return std::string(TOVRIC_DIST_DIR) + "/" + name;
}

std::vector<u8> readDistFile(const std::string& name) { return readWholeFile(distPath(name)); }

void useDistFolder() {
    const std::string folder = std::string(TOVRIC_DIST_DIR) + "/";
    // Frees the previous array, since tests call this repeatedly; size + 1 below includes the
    // closing NUL.
    delete[] basePath;
    basePath = new char[folder.size() + 1];
    memcpy(basePath, folder.c_str(), folder.size() + 1);
    setCurrentDirectoryToBase();
}

void startRecordingBackend() {
    resetRecordingRenderer(&testRenderer);
    programRenderer = &testRenderer;
    initRenderer(&testRenderer, RendererSettings{1280, 720, 32, 60, WINDOWED}, "data");
}
