/*
 * Reads a binary mesh held in memory: a short header, the vertex slots, then the indices. The
 * sizes and every index are checked before the first write to the mesh, so a refused file leaves
 * it untouched.
 */
#include <string.h>

#include "engine/mesh/meshReaders.h"
#include "engine/mesh/vertexFormats.h"

namespace {

const u64 HEADER_BYTES = 10;

}  // namespace

bool readMeshFile(MeshData* mesh, const u8* bytes, u64 size) {
    if (!mesh || !bytes || size < HEADER_BYTES) {
        return false;
    }
    u16 format;
    u32 vertexCount;
    u32 indexCount;
    // The fields are copied out with memcpy because the counts start at bytes 2 and 6, which are
    // not aligned for a u32.
    memcpy(&format, bytes, 2);
    memcpy(&vertexCount, bytes + 2, 4);
    memcpy(&indexCount, bytes + 6, 4);
    if (!isKnownVertexFormat(format)) {
        return false;
    }
    // The sums use 64 bits so large counts cannot wrap. With 3 vertices of 8 floats and 3 indices,
    // the file needs 10 + 96 + 12 = 118 bytes.
    const u64 slots = u64(vertexCount) * u64(floatsPerVertex[format]);
    const u64 vertexBytes = slots * 4;
    const u64 indexBytes = u64(indexCount) * 4;
    if (slots > 0xFFFFFFFFull || HEADER_BYTES + vertexBytes + indexBytes > size) {
        return false;
    }
    const u8* indexData = bytes + HEADER_BYTES + vertexBytes;
    for (u32 i = 0; i < indexCount; ++i) {
        u32 index;
        memcpy(&index, indexData + u64(i) * 4, 4);
        if (index >= vertexCount) {
            return false;
        }
    }

    mesh->vertexFormat = format;
    mesh->vertices.resize(u32(slots));
    mesh->indices.resize(indexCount);
    if (vertexBytes > 0) {
        memcpy(mesh->vertices.data, bytes + HEADER_BYTES, vertexBytes);
    }
    if (indexBytes > 0) {
        memcpy(mesh->indices.data, indexData, indexBytes);
    }
    return true;
}
