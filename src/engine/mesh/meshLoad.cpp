/*
 * Chooses a mesh reader from the path and runs it on the file's contents. The text and binary
 * helpers here read the whole file, pass it to the reader and free it whatever the result, so a
 * reader must not keep pointers into it. The glTF formats go to loaders that take the path itself.
 */
#include <string.h>

#include "engine/core/files.h"
#include "engine/mesh/fileBytes.h"
#include "engine/mesh/gltfImport.h"
#include "engine/mesh/meshData.h"
#include "engine/mesh/meshReaders.h"

namespace {

typedef bool (*BinaryReader)(MeshData* mesh, const u8* bytes, u64 size);

bool readBinaryFile(MeshData* mesh, const char* path, BinaryReader reader) {
    u64 size = 0;
    u8* bytes = readFileBytes(path, &size);
    if (!bytes) {
        return false;
    }
    const bool read = reader(mesh, bytes, size);
    delete[] bytes;
    return read;
}

}  // namespace

bool MeshData::loadJSON(const char* path) {
    if (!path) {
        return false;
    }
    char* text = readTextFile(path);
    if (!text) {
        return false;
    }
    const bool read = readJsonMesh(this, text, strlen(text));
    delete[] text;
    return read;
}

bool MeshData::load(const char* path) {
    if (!path) {
        return false;
    }
    // The first of these found anywhere in the path decides; ".dmesh" does not
    // contain ".mesh", so a ".dmesh" path reaches its own test.
    if (strstr(path, ".json")) {
        return loadJSON(path);
    }
    if (strstr(path, ".mesh")) {
        return readBinaryFile(this, path, readMeshFile);
    }
    if (strstr(path, ".dmesh")) {
        return readBinaryFile(this, path, readDmeshFile);
    }
    if (strstr(path, ".gltf")) {
        return loadGLTF(path);
    }
    if (strstr(path, ".glb")) {
        return loadGLB(this, path, nullptr, nullptr, nullptr, nullptr);
    }
    return false;
}
