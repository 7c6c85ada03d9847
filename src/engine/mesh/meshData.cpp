/*
 * Counts a mesh's vertices and converts them between layouts. The conversion fills a separate
 * zeroed array vertex by vertex, copying the attributes both layouts share, and replaces the
 * mesh's array and format only at the end. Until then the old format must stay in place, because
 * the vertex count and the source stride come from it.
 */
#include "engine/mesh/meshData.h"

#include <string.h>

#include "engine/mesh/vertexFormats.h"

u32 MeshData::vertexCount() const {
    if (!isKnownVertexFormat(vertexFormat)) {
        return 0;
    }
    // Integer division drops a partial vertex: 17 slots at a stride of 8 make 2 vertices.
    return vertices.count / u32(floatsPerVertex[vertexFormat]);
}

namespace {

// A negative offset means the layout lacks the attribute; the target slots then keep their zeros.
void copySlots(const f32* from, f32* to, i32 fromOffset, i32 toOffset, u32 slots) {
    if (fromOffset >= 0 && toOffset >= 0) {
        memcpy(to + toOffset, from + fromOffset, slots * sizeof(f32));
    }
}

}  // namespace

void MeshData::setVertexFormat(VertexFormat format) {
    if (format == vertexFormat || !isKnownVertexFormat(format)) {
        return;
    }
    if (!isKnownVertexFormat(vertexFormat)) {
        // Slots of an unknown layout cannot be read; the mesh restarts empty.
        vertices.count = 0;
        vertexFormat = format;
        return;
    }
    const VertexFormat old = vertexFormat;
    const u32 n = vertexCount();
    const u32 oldStride = u32(floatsPerVertex[old]);
    const u32 newStride = u32(floatsPerVertex[format]);
    if (n == 0) {
        vertices.count = 0;
        vertexFormat = format;
        return;
    }
    const u64 newCount = u64(n) * newStride;
    // Array counts are 32-bit, so a larger result is refused and the mesh keeps its old format. A
    // caller can tell by reading vertexFormat afterwards.
    if (newCount > 0xFFFFFFFFu) {
        return;
    }

    DynamicArray<f32> converted;
    converted.resize(u32(newCount));
    memset(converted.data, 0, sizeof(f32) * newCount);
    // Format 6 keeps its colour in one packed slot, which no float rule converts.
    const bool colorsConvert = colorOffset[old] >= 0 && colorOffset[format] >= 0 && colorComponents[old] != 1 &&
                               colorComponents[format] != 1;
    // A fourth colour component is copied only when both layouts have one; otherwise three are
    // copied and a fourth target slot stays 0.
    const u32 colorSlots = (colorComponents[old] == 4 && colorComponents[format] == 4) ? 4 : 3;

    for (u32 v = 0; v < n; ++v) {
        const f32* from = vertices.data + u64(v) * oldStride;
        f32* to = converted.data + u64(v) * newStride;
        // Position is taken from slot 0 directly, not through positionOffset, so this relies on
        // layouts that begin with the position.
        to[0] = from[0];
        to[1] = from[1];
        if (positionComponents[format] == 3) {
            to[2] = positionComponents[old] == 3 ? from[2] : 0.0f;
        }
        copySlots(from, to, texCoordOffset[old], texCoordOffset[format], 2);
        if (colorsConvert) {
            copySlots(from, to, colorOffset[old], colorOffset[format], colorSlots);
        }
        copySlots(from, to, normalOffset[old], normalOffset[format], 3);
        if (meshIndexOffset[format] >= 0) {
            if (meshIndexOffset[old] >= 0) {
                copySlots(from, to, meshIndexOffset[old], meshIndexOffset[format], 1);
            } else {
                const u32 zero = 0;
                memcpy(to + meshIndexOffset[format], &zero, sizeof(zero));
            }
        }
        // Joints are integers: memcpy keeps their bits.
        copySlots(from, to, jointsOffset[old], jointsOffset[format], 4);
        copySlots(from, to, weightsOffset[old], weightsOffset[format], 4);
    }
    vertexFormat = format;
    vertices = std::move(converted);
}
