#include <string.h>

#include "engine/core/files.h"
#include "engine/math/transform.h"
#include "engine/mesh/fileBytes.h"
#include "engine/mesh/gltfDocument.h"
#include "engine/mesh/meshData.h"

namespace {

const u64 PATH_CAPACITY = 1024;

// The buffer file's path: the ".gltf" file's folder (up to its last '/') and
// the uri. False when that does not fit in 1023 bytes.
bool bufferPath(const char* path, const char* uri, char* out) {
    const char* slash = strrchr(path, '/');
    const u64 folder = slash ? u64(slash - path) + 1 : 0;
    const u64 uriLength = strlen(uri);
    if (folder + uriLength >= PATH_CAPACITY) {
        return false;
    }
    memcpy(out, path, folder);
    memcpy(out + folder, uri, uriLength + 1);
    return true;
}

}  // namespace

bool MeshData::loadGLTF(const char* path) {
    if (!path) {
        return false;
    }
    char* text = readTextFile(path);
    if (!text) {
        return false;
    }
    GltfDocument document;
    char uri[PATH_CAPACITY] = {};
    u32 bufferLength = 0;
    const bool parsed = parseGltf(text, uri, &bufferLength, &document);
    delete[] text;
    if (!parsed) {
        return false;
    }

    bool imported = true;
    Transform world;
    world.setIdentity();
    GltfMesh* gltfMesh = document.findFirstMeshNode(&world, nullptr);
    if (gltfMesh) {
        // Only a mesh needs the buffer; one that cannot be read is a failed load.
        char bufferFile[PATH_CAPACITY];
        u64 size = 0;
        u8* binary = bufferPath(path, uri, bufferFile) ? readFileBytes(bufferFile, &size) : nullptr;
        imported = binary && bufferLength <= size &&
                   fromGltfPrimitive(&document, gltfMesh, binary, bufferLength, &world);
        delete[] binary;
    }
    document.free();
    return imported;
}
