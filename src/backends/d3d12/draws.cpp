// Draws: every index of an index buffer as a triangle list, with the shader's
// constant block placed in the constant ring. The pipeline state, root signature
// and texture tables are those that the binds recorded before.
#include "backends/d3d12/constantRing.h"
#include "backends/d3d12/shaderSlots.h"

extern "C" void drawIndexedInRenderer(Renderer* r, Shader* shader, u32 indexBuffer, u32 vertexBuffer) {
    D3D12RendererState& state = backendState(r);
    PipelineSlot* slot = pipelineSlotOf(r, shader);
    if (!slot || indexBuffer >= state.indexBufferViews.count || vertexBuffer >= state.vertexBufferViews.count) return;
    slot->lastVertexBuffer = vertexBuffer;
    slot->lastIndexBuffer = indexBuffer;
    const VertexViewEntry& vertices = state.vertexBufferViews[vertexBuffer];
    const IndexViewEntry& indices = state.indexBufferViews[indexBuffer];
    // Without a pipeline state (its creation failed) or without data there is
    // nothing to draw.
    if (!slot->currentPipelineState || indices.indexCount == 0 || vertices.view.SizeInBytes == 0) return;

    if (vertexBuffer != r->boundVertexBuffer) {
        state.commandList->IASetVertexBuffers(0, 1, &vertices.view);
        r->boundVertexBuffer = vertexBuffer;
    }
    if (indexBuffer != r->boundIndexBuffer) {
        state.commandList->IASetIndexBuffer(&indices.view);
        r->boundIndexBuffer = indexBuffer;
    }
    if (!allocateConstantBuffer(state, slot->constants, slot->constantSize)) return;
    state.commandList->DrawIndexedInstanced(indices.indexCount, 1, 0, 0, 0);
}
