#pragma once
// The engine's mesh in main memory: interleaved vertex slots in one of the 15
// layouts, and a triangle list of 32-bit vertex numbers.
//
// An all-zero record is an empty mesh in format 0. Loaders and builders write in
// the layout the mesh already has (only a ".mesh" file and setVertexFormat change
// it), so callers set the layout first. Every reader checks that its indices are
// below the vertex count and leaves the mesh as it was when a file is refused.
#include "engine/containers/dynamicArray.h"
#include "engine/core/types.h"
#include "engine/render/rendererTypes.h"

struct GltfDocument;
struct GltfMesh;
struct Transform;

struct MeshData {
    DynamicArray<f32> vertices;  // slots, vertex after vertex
    DynamicArray<u32> indices;   // three per triangle
    VertexFormat vertexFormat = 0;

    // vertices.count / floatsPerVertex[vertexFormat]; slots past the last whole
    // vertex are ignored. 0 for a format number outside the table.
    u32 vertexCount() const;

    // Converts to another layout, keeping the vertex count and the indices.
    // Attributes that both layouts have are copied; z becomes 0 when a
    // two-component position gains a third; a mesh index the old layout lacks
    // becomes the integer 0; other new slots are 0. An unknown format is ignored.
    void setVertexFormat(VertexFormat format);

    // Reads a mesh file, choosing the reader by the first of ".json", ".mesh",
    // ".dmesh", ".gltf", ".glb" found in the path (case kept). False when none is
    // found, the file cannot be read or does not hold a sound mesh.
    bool load(const char* path);

    // A JSON text mesh: {"model": {"vertices": [{"x","y","z"}...], "uvs": [{"u","v"}],
    // "colors": [{"r","g","b"}], "indices": [{"a","b","c"}], "normals": [...]}}.
    // Valid JSON without an object root or without "model" is no mesh and
    // returns true with the mesh untouched.
    bool loadJSON(const char* path);

    // The first primitive of the first mesh node of a ".gltf" file whose single
    // buffer is a file beside it (uri relative to the ".gltf" file's folder).
    bool loadGLTF(const char* path);

    // Appends one vertex with the given position; its other slots are not written.
    void addVertex(f32 x, f32 y, f32 z);

    // Replace the contents with the unit quad (z = 0, facing +z) or the unit cube
    // (0..1, 24 vertices, counter-clockwise from outside) in the current layout,
    // reusing the blocks: texture coordinates and a white colour where the layout
    // has them; normals, joints, weights and the mesh index stay 0.
    void makeQuad();
    void makeCube();

    // A smooth normal per vertex: the sum of the unit face normals of the
    // triangles that use it, normalised; (0, 0, 1) for a vertex no triangle uses.
    // Does nothing when the layout has no normal.
    void computeNormals();

    // Converts the first primitive of a glTF mesh, reading every accessor from
    // `binary` (binarySize bytes) and placing positions by `transform`. False,
    // with the mesh unchanged, when an accessor lies outside the data, has a type
    // that its attribute cannot take, or an index is not below the vertex count.
    bool fromGltfPrimitive(const GltfDocument* document, const GltfMesh* gltfMesh, const u8* binary,
                           u64 binarySize, const Transform* transform);
};
