#pragma once
// The mesh file readers on files already in memory. Each checks every count,
// offset and index against the bytes it was given and leaves the mesh as it was
// when it returns false.
#include "engine/core/types.h"
#include "engine/mesh/meshData.h"

// ".mesh": u16 vertex format, u32 vertex count V, u32 index count I, then
// V × floatsPerVertex float slots and I u32 indices, little-endian, no padding.
// Sets the mesh's vertexFormat to the file's. False for a format past 14, a file
// shorter than its counts say, or an index not below V.
bool readMeshFile(MeshData* mesh, const u8* bytes, u64 size);

// ".dmesh": a 20-byte header (u32 format, u32 V, u32 I, i32 vertex-data offset
// counted from byte 12, i32 index-data offset counted from byte 16; 0 means no
// section) and the two sections. The format word only sizes the vertex section:
// the mesh keeps its own vertexFormat. False for a format past 14, a section
// that is not wholly inside the file after the header (or has offset 0 while
// its count is not 0), or an index not below the mesh's resulting vertex count.
bool readDmeshFile(MeshData* mesh, const u8* bytes, u64 size);

// A JSON mesh of `length` bytes (see MeshData::loadJSON). False for text that is
// not JSON, members of the wrong JSON type ("model" not an object, a list not
// an array, an element not an object, a component not a number, an index not a
// u32) or an index not below the vertex count. Entries past the vertex count
// and attributes the layout lacks are skipped.
bool readJsonMesh(MeshData* mesh, const char* text, u64 length);
