#pragma once
// The section readers of parseGltf. Each appends one record per element of its
// JSON section to `document` and returns false when the section breaks the
// reader's rules (wrong JSON types, out-of-range indices).
#include "engine/mesh/gltfDocument.h"
#include "engine/mesh/gltfJson.h"

// Element counts of the sections that indices refer to, taken from the JSON
// before any section is read.
struct GltfSectionCounts {
    u32 nodes;
    u32 meshes;
    u32 accessors;
    u32 skins;
    u32 bufferViews;
};

// Calls `read` on every element of the root's array `name` (absent: nothing),
// after reserving room; an element that is not an object refuses the document.
template <typename T, typename Read>
bool readGltfSection(const JsonValue& root, const char* name, DynamicArray<T>& out, Read read) {
    const JsonValue* section;
    if (!jsonOptionalArray(root, name, &section)) {
        return false;
    }
    if (!section) {
        return true;
    }
    out.reserve(out.count + section->Size());
    for (u32 i = 0; i < section->Size(); ++i) {
        const JsonValue& element = (*section)[i];
        if (!element.IsObject()) {
            return false;
        }
        out.push(T());
        if (!read(element, out[out.count - 1])) {
            return false;
        }
    }
    return true;
}

bool readGltfBufferViews(const JsonValue& root, GltfDocument& document);
bool readGltfSkins(const JsonValue& root, GltfDocument& document, const GltfSectionCounts& counts);
bool readGltfNodes(const JsonValue& root, GltfDocument& document, const GltfSectionCounts& counts);
bool readGltfAccessors(const JsonValue& root, GltfDocument& document);
bool readGltfMeshes(const JsonValue& root, GltfDocument& document, const GltfSectionCounts& counts);
bool readGltfImages(const JsonValue& root, GltfDocument& document);
bool readGltfSamplers(const JsonValue& root, GltfDocument& document);
bool readGltfTextures(const JsonValue& root, GltfDocument& document);
bool readGltfMaterials(const JsonValue& root, GltfDocument& document);
bool readGltfCameras(const JsonValue& root, GltfDocument& document);
bool readGltfAnimations(const JsonValue& root, GltfDocument& document, const GltfSectionCounts& counts);

// Each node is the child of at most one node and no node is its own ancestor.
bool gltfNodesFormForest(const DynamicArray<GltfNode>& nodes);
