/*
 * Gives each test process a folder of its own for the files it writes, and copies mesh contents
 * into vectors that tests can compare and print. The first call of meshTestFolder makes the
 * folder, and the helpers for files and subfolders get their path through it, so it is set up
 * before they use it. The folder lives in a function-local static, whose destructor deletes it
 * with its contents at normal exit.
 */
#include "meshTestSupport.h"

#include <string.h>
#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

#include <filesystem>

#include "meshFixtures.h"

namespace {

int processId() {
#if defined(_WIN32)
    return _getpid();
#else
    return getpid();
#endif
}

// One folder per process, since every test runs in a process of its own and
// they run side by side; removed when the process ends.
struct TestFolder {
    std::string path;
    TestFolder() {
        path = "meshTestFiles-" + std::to_string(processId()) + "/";
        std::error_code error;
        std::filesystem::create_directories(path, error);
    }
    // The path is relative, so the current directory must be the same here as when the folder was
    // made. The error_code overload reports failure without throwing, which matters because an
    // exception leaving a destructor ends the program.
    ~TestFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

void makeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
}

}  // namespace

std::string processTag() { return std::to_string(processId()); }

const std::string& meshTestFolder() {
    static const TestFolder folder;
    return folder.path;
}

std::string writeMeshTestFile(const std::string& name, const std::string& bytes) {
    const std::string path = meshTestFolder() + name;
    writeFileBytes(path, bytes);
    return path;
}

void makeMeshTestSubfolder(const std::string& name) { makeFolder(meshTestFolder() + name); }

std::vector<f32> slotsOf(const MeshData& mesh) {
    return std::vector<f32>(mesh.vertices.data, mesh.vertices.data + mesh.vertices.count);
}

std::vector<u32> indicesOf(const MeshData& mesh) {
    return std::vector<u32>(mesh.indices.data, mesh.indices.data + mesh.indices.count);
}

u32 slotBits(const MeshData& mesh, u32 slot) {
    u32 bits;
    // Copies the bytes because reading a float through a u32 pointer would break the aliasing
    // rules.
    memcpy(&bits, &mesh.vertices.data[slot], 4);
    return bits;
}

void fillWithMarkers(MeshData& mesh, VertexFormat format) {
    mesh.vertexFormat = format;
    mesh.vertices.resize(40);
    for (u32 i = 0; i < 40; ++i) mesh.vertices[i] = 100.0f + f32(i);
    mesh.indices.resize(6);
    for (u32 i = 0; i < 6; ++i) mesh.indices[i] = i;
}
