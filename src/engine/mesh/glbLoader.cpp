/*
 * Reads a binary glTF file from memory or disk into a mesh and, if the caller passes them, a
 * skeleton, a bind pose and clips. The chunk lengths are checked first, then the JSON is parsed
 * and its accessors read from the binary chunk. Skin and names wait in local storage until the
 * mesh import has succeeded, while clips go straight into the caller's list and are taken out
 * again on failure.
 */
#include <string.h>

#include "engine/mesh/fileBytes.h"
#include "engine/mesh/gltfClipImport.h"
#include "engine/mesh/gltfDocument.h"
#include "engine/mesh/gltfImport.h"
#include "engine/mesh/gltfPrimitive.h"
#include "engine/mesh/gltfSkinImport.h"

namespace {

// Header (12 bytes), JSON chunk length and type, JSON text, binary chunk length
// and type, binary data.
const u64 JSON_START = 20;
const u64 CHUNK_HEADER = 8;

u32 readU32At(const u8* bytes, u64 at) {
    u32 value;
    memcpy(&value, bytes + at, sizeof(value));
    return value;
}

// The caller owns the arrays, which must have room for all imported joints. The bind pose becomes
// a one-frame clip, so sampleAnimation yields frame 0 whatever the time.
void commitSkin(const GltfImportedSkin& imported, Skeleton* skeleton, AnimationClip* bindPose) {
    const u32 joints = imported.jointCount();
    for (u32 j = 0; j < joints; ++j) {
        skeleton->parents[j] = imported.parents[j];
        skeleton->inverseBindMatrices[j] = imported.inverseBindMatrices[j];
    }
    skeleton->jointCount = joints;
    if (bindPose) {
        bindPose->rate = 1.0f;
        bindPose->frameCount = 1;
        if (bindPose->keys) {
            for (u32 j = 0; j < joints; ++j) {
                bindPose->keys[j] = imported.bindKeys[j];
            }
        }
    }
}

bool importDocument(GltfDocument& document, MeshData* mesh, const u8* data, u64 size, Skeleton* skeleton,
                    AnimationClip* bindPose, DynamicArray<AnimationClip>* clips, DynamicArray<char*>* names) {
    Transform world;
    world.setIdentity();
    GltfNode* meshNode = nullptr;
    GltfMesh* gltfMesh = document.findFirstMeshNode(&world, &meshNode);
    GltfPrimitiveSpans spans;
    if (gltfMesh && gltfMesh->primitives.count > 0 &&
        !checkGltfPrimitive(document, gltfMesh->primitives[0], mesh->vertexFormat, data, size, &spans)) {
        return false;
    }

    const bool skinned =
        document.skins.count > 0 && skeleton && skeleton->parents && skeleton->inverseBindMatrices;
    // Without a skin, or a skeleton to receive it, the clips, names and bind pose stay untouched.
    // A document with no mesh node then succeeds with nothing written.
    if (!skinned) {
        return !gltfMesh || mesh->fromGltfPrimitive(&document, gltfMesh, data, size, &world);
    }

    GltfImportedSkin skin;
    if (!importGltfSkin(document, meshNode, data, size, skeleton->jointCount, &skin)) {
        return false;
    }
    // The skinned mesh's joint numbers pick matrices of this skeleton.
    if (gltfMesh && gltfMesh->primitives.count > 0 && !gltfJointsBelow(spans, skin.jointCount())) {
        return false;
    }
    const u32 firstClip = clips ? clips->count : 0;
    char* namesBlock = nullptr;
    DynamicArray<char*> newNames;
    const bool readClips = document.animations.count > 0 && clips && names;
    if (readClips && !importGltfClips(document, skin, data, size, clips, &newNames, &namesBlock)) {
        return false;
    }
    // Everything was checked: from here on the import cannot fail.
    const Transform& placement = skin.rootCorrected ? skin.meshTransform : world;
    // The new clips are already in the caller's list, so a failure here must remove them. The
    // skeleton is still unwritten, since commitSkin comes after.
    if (gltfMesh && !mesh->fromGltfPrimitive(&document, gltfMesh, data, size, &placement)) {
        if (readClips) {
            releaseClipsFrom(clips, firstClip);
            delete[] namesBlock;
        }
        return false;
    }
    commitSkin(skin, skeleton, bindPose);
    if (readClips) {
        // The name list is replaced while the clips were appended, so name i belongs to clip
        // firstClip + i. The name block stays allocated, and the first non-null name points to its
        // start.
        names->resize(newNames.count);
        for (u32 i = 0; i < newNames.count; ++i) {
            (*names)[i] = newNames[i];
        }
    }
    return true;
}

}  // namespace

bool readGLB(MeshData* mesh, const u8* bytes, u64 size, Skeleton* skeleton, AnimationClip* bindPose,
             DynamicArray<AnimationClip>* clips, DynamicArray<char*>* names) {
    if (!mesh || !bytes || size < JSON_START) {
        return false;
    }
    const u64 jsonLength = readU32At(bytes, 12);
    const u64 binaryHeader = JSON_START + jsonLength;
    // A JSON length of 100 puts the binary chunk header at 120 and its data at 128, so the file
    // needs at least 128 bytes. The 64-bit sums cannot wrap for 32-bit lengths.
    if (binaryHeader + CHUNK_HEADER > size) {
        return false;
    }
    const u64 binaryLength = readU32At(bytes, binaryHeader);
    const u64 binaryStart = binaryHeader + CHUNK_HEADER;
    if (binaryStart + binaryLength > size) {
        return false;
    }

    GltfDocument document;
    u32 bufferLength = 0;
    bool imported = false;
    // The binary chunk may be longer than the declared buffer because of padding. The import is
    // given the declared length, which keeps accessors out of the padding.
    if (parseGltfText(reinterpret_cast<const char*>(bytes + JSON_START), jsonLength, nullptr, &bufferLength,
                      &document) &&
        bufferLength <= binaryLength) {
        imported = importDocument(document, mesh, bytes + binaryStart, bufferLength, skeleton, bindPose, clips, names);
    }
    // Needed on failure too, since the document's strings are released only by this call. The clip
    // names are copies and stay valid.
    document.free();
    return imported;
}

bool loadGLB(MeshData* mesh, const char* path, Skeleton* skeleton, AnimationClip* bindPose,
             DynamicArray<AnimationClip>* clips, DynamicArray<char*>* names) {
    u64 size = 0;
    u8* bytes = readFileBytes(path, &size);
    if (!bytes) {
        return false;
    }
    const bool imported = readGLB(mesh, bytes, size, skeleton, bindPose, clips, names);
    delete[] bytes;
    return imported;
}
