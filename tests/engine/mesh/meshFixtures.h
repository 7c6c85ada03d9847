#pragma once
// Small mesh and glTF files made by code, for the reader tests and as the seeds
// of the fuzz entry points. Test code only: it uses the standard containers.
#include <string>
#include <vector>

#include "engine/core/types.h"

// ".mesh": the header with the given counts, then the slots and indices as given
// (the counts need not match them, for broken files).
std::string meshFileBytes(u16 format, u32 vertexCount, u32 indexCount, const std::vector<f32>& slots,
                          const std::vector<u32>& indices);

// ".dmesh" with the vertex section right after the header and the index section
// after it (offsets 8 and 4 + 4 · slots), unless offsets are given.
std::string dmeshFileBytes(u32 format, u32 vertexCount, u32 indexCount, const std::vector<f32>& slots,
                           const std::vector<u32>& indices);
std::string dmeshFileBytes(u32 format, u32 vertexCount, u32 indexCount, i32 vertexOffset, i32 indexOffset,
                           const std::vector<f32>& slots, const std::vector<u32>& indices);

// A binary glTF file: header, the JSON chunk padded with blanks, the binary chunk
// padded with zeros.
std::string glbBytes(const std::string& json, const std::string& binary);

// Builds the binary buffer, buffer views and accessors of a glTF document.
struct GltfBuilder {
    std::string binary;
    std::vector<std::string> views;
    std::vector<std::string> accessors;

    // A buffer view over bytes appended (4-byte aligned); returns its index.
    int view(const void* data, size_t bytes, int stride = 0);
    // An accessor on a view; `extra` is appended inside its object (e.g. "\"min\":[0]").
    int accessor(int view, int componentType, int count, const char* type, const std::string& extra = "");
    int floats(const std::vector<f32>& values, const char* type, bool withMinMax = false);
    int unsignedBytes(const std::vector<u8>& values, const char* type);
    int unsignedShorts(const std::vector<u16>& values, const char* type);
    int unsignedInts(const std::vector<u32>& values, const char* type);

    // The whole document: asset, buffer (with `uri` when not empty), views,
    // accessors, then `rest` (further members, without braces).
    std::string document(const std::string& rest, const std::string& uri = "") const;
};

// A quad of four vertices with POSITION, NORMAL, TEXCOORD_0 and u16 indices, in
// a mesh node translated by (1, 0, 0) and scaled by 2.
struct GltfFixture {
    std::string json;
    std::string binary;
};
GltfFixture quadGltf(const std::string& uri);

// The skinned character: five joints (Hips, Spine, Head, ArmL, ArmR), a mesh of
// six vertices with JOINTS_0 and WEIGHTS_0, and four animations ("Idle",
// "Walk", "Wave" and one without a name).
GltfFixture skinnedGltf();
std::string skinnedGlb();

// A skin of two joints below a turned and scaled "Armature" node, with u16
// joints, normalised u8 weights and one animation whose keys fall between frames.
GltfFixture armatureGltf();

// The quad with samplers, materials, textures, images, cameras, a node matrix
// and a morph target.
GltfFixture looksGltf();

// Valid seeds for each reader's fuzz entry point.
std::vector<std::string> meshFileSeeds();
std::vector<std::string> dmeshFileSeeds();
std::vector<std::string> jsonMeshSeeds();
// For the ".gltf" entry point: u32 JSON length, the JSON, then the buffer.
std::vector<std::string> gltfDocumentSeeds();
std::vector<std::string> glbSeeds();

// Writes a file (folders must exist); false when it cannot.
bool writeFileBytes(const std::string& path, const std::string& bytes);
