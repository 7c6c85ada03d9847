/*
 * Sets records back to their unset state and releases a document's arrays together with the
 * strings its records own.
 */
#include "engine/mesh/gltfDocument.h"

void GltfPrimitive::reset() {
    // -1 means absent, because 0 is a valid index; `checkGltfPrimitive` tests for negative
    // numbers.
    position = normal = tangent = -1;
    texCoord0 = texCoord1 = color0 = -1;
    joints0 = weights0 = -1;
    indices = material = mode = -1;
    targets.clear();
}

void GltfAnimationSampler::reset() {
    interpolation = 0;
}

void GltfDocument::free() {
    // The strings go before the arrays, since freeing an array first would lose the last pointers
    // to them.
    for (u32 i = 0; i < images.count; ++i) {
        delete[] images[i].uri;
        delete[] images[i].mimeType;
        images[i].uri = nullptr;
        images[i].mimeType = nullptr;
    }
    for (u32 i = 0; i < nodes.count; ++i) {
        delete[] nodes[i].name;
        nodes[i].name = nullptr;
    }
    for (u32 i = 0; i < animations.count; ++i) {
        delete[] animations[i].name;
        animations[i].name = nullptr;
    }
    cameras.free();
    samplers.free();
    textures.free();
    images.free();
    skins.free();
    materials.free();
    accessors.free();
    meshes.free();
    nodes.free();
    bufferViews.free();
    animations.free();
}
