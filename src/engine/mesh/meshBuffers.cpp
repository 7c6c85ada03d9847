/*
 * Puts a mesh's vertices and indices into renderer buffers. A handle of -1 selects creation and
 * anything else an update, separately for each buffer. The MeshData overload trims the index list
 * and hands its arrays to the pointer overload.
 */
#include "engine/mesh/meshBuffers.h"

#include "engine/mesh/meshData.h"
#include "engine/render/programRenderer.h"

void MeshBuffers::upload(const f32* vertices, u32 vertexCount, const u32* indices, u32 indexCount,
                         VertexFormat format) {
    Renderer* renderer = programRenderer;
    if (vertexBuffer == -1) {
        vertexBuffer = i32(createVertexInputBufferInRenderer(renderer, vertexCount, vertices, format));
    } else {
        vertexBuffer =
            i32(updateVertexInputBufferInRenderer(renderer, u32(vertexBuffer), vertexCount, vertices, format));
    }
    if (indexBuffer == -1) {
        indexBuffer = i32(createIndexBufferInRendererWithData(renderer, indexCount, indices));
    } else {
        indexBuffer = i32(updateIndexBufferInRenderer(renderer, u32(indexBuffer), indexCount, indices));
    }
}

void MeshBuffers::upload(const MeshData& mesh) {
    // A count of 8 gives 8 - 8 % 3 = 6, so two triangles are uploaded.
    const u32 wholeTriangles = mesh.indices.count - mesh.indices.count % 3;
    upload(mesh.vertices.data, mesh.vertexCount(), mesh.indices.data, wholeTriangles, mesh.vertexFormat);
}
