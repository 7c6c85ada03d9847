#include <string.h>

#include "engine/mesh/meshReaders.h"
#include "engine/mesh/vertexFormats.h"

namespace {

const u64 HEADER_BYTES = 20;

u32 readU32(const u8* at) {
    u32 value;
    memcpy(&value, at, sizeof(value));
    return value;
}

// Where a section of `bytes` bytes starts, its offset counted from the offset
// field at `field`. False unless it lies wholly inside the file after the header.
bool sectionStart(const u8* file, u64 size, u64 field, u64 bytes, u64* start) {
    if (bytes == 0) {
        *start = 0;
        return true;
    }
    i32 offset;
    memcpy(&offset, file + field, sizeof(offset));
    if (offset == 0) {
        return false;
    }
    const i64 at = i64(field) + i64(offset);
    if (at < i64(HEADER_BYTES) || u64(at) > size || bytes > size - u64(at)) {
        return false;
    }
    *start = u64(at);
    return true;
}

}  // namespace

bool readDmeshFile(MeshData* mesh, const u8* bytes, u64 size) {
    if (!mesh || !bytes || size < HEADER_BYTES || !isKnownVertexFormat(mesh->vertexFormat)) {
        return false;
    }
    const u32 fileFormat = readU32(bytes);
    const u32 vertexCount = readU32(bytes + 4);
    const u32 indexCount = readU32(bytes + 8);
    if (!isKnownVertexFormat(fileFormat)) {
        return false;
    }
    const u64 slots = u64(vertexCount) * u64(floatsPerVertex[fileFormat]);
    u64 vertexStart;
    u64 indexStart;
    if (slots > 0xFFFFFFFFull || !sectionStart(bytes, size, 12, slots * 4, &vertexStart) ||
        !sectionStart(bytes, size, 16, u64(indexCount) * 4, &indexStart)) {
        return false;
    }
    // The mesh reads the slots in its own layout, which may differ from the file's.
    const u64 meshVertices = slots / u64(floatsPerVertex[mesh->vertexFormat]);
    for (u32 i = 0; i < indexCount; ++i) {
        if (readU32(bytes + indexStart + u64(i) * 4) >= meshVertices) {
            return false;
        }
    }

    mesh->vertices.resize(u32(slots));
    mesh->indices.resize(indexCount);
    if (slots > 0) {
        memcpy(mesh->vertices.data, bytes + vertexStart, slots * 4);
    }
    if (indexCount > 0) {
        memcpy(mesh->indices.data, bytes + indexStart, u64(indexCount) * 4);
    }
    return true;
}
