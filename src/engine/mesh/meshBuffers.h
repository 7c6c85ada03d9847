#pragma once
// A mesh on the GPU: the two backend handles of its vertex-input and index
// buffers, uploaded through the program's Renderer. A new record holds -1, -1
// (handle 0 is a valid handle). The record does not release its buffers.
#include "engine/core/types.h"
#include "engine/render/rendererTypes.h"

struct MeshData;

struct MeshBuffers {
    i32 vertexBuffer = -1;
    i32 indexBuffer = -1;

    // Creates both buffers at the first upload, then refreshes them in place,
    // keeping the handles the backend returns.
    void upload(const f32* vertices, u32 vertexCount, const u32* indices, u32 indexCount, VertexFormat format);

    // The mesh's whole vertices and whole triangles (a trailing one or two
    // indices are left out), in its vertex format.
    void upload(const MeshData& mesh);
};
