#pragma once
// Shared helpers of the mesh tests: a folder for the files they write, and
// comparisons of whole meshes.
#include <string>
#include <vector>

#include "engine/mesh/meshData.h"

// A folder below the current directory for this test program's files (made
// once), with '/' at the end.
const std::string& meshTestFolder();

// A text that differs between test processes running side by side.
std::string processTag();

// Writes the bytes to meshTestFolder() + name and returns that path.
std::string writeMeshTestFile(const std::string& name, const std::string& bytes);

// Makes a folder below meshTestFolder().
void makeMeshTestSubfolder(const std::string& name);

std::vector<f32> slotsOf(const MeshData& mesh);
std::vector<u32> indicesOf(const MeshData& mesh);
// Reads a slot's bits as an integer (joints, the mesh index).
u32 slotBits(const MeshData& mesh, u32 slot);

// A mesh holding recognisable content, to check that a refused file leaves it alone.
void fillWithMarkers(MeshData& mesh, VertexFormat format);
