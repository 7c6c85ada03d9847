// Shaders: one HLSL text compiled as VSMain (vs_5_0) and PSMain (ps_5_0), an
// input layout from the shader's VertexFormat, uniforms packed into a CPU
// constant block, and graphics pipeline states made on first bind, one per
// state key (depth test, depth write, cull code, wireframe).
#include <stdlib.h>
#include <string.h>

#include "backends/d3d12/constantPacking.h"
#include "backends/d3d12/shaderSlots.h"
#include "backends/d3d12/shaders.h"
#include "backends/d3d12/submissions.h"
#include "backends/d3d12/vertexLayouts.h"
#include "engine/render/shaderRecords.h"

// Turns a Shader record into state the command list can draw with, keeping the D3D12 side in a
// PipelineSlot that shader->slot indexes. Loading fills the slot's two bytecode blobs, setting the
// inputs fills its input layout and constant size, and compiling drops the pipeline states built
// from earlier contents. Binding combines the renderer's state flags with the shader's cull mode
// into a key and builds a missing variant from what the slot then holds. The order is therefore
// load, set inputs, compile, bind, and changed inputs need another compile before existing
// variants reflect them.
static_assert(CONSTANT_BLOCK_FLOAT_COUNT == CONSTANT_BLOCK_FLOATS, "one size of constant block");

extern "C" const char* getShaderSourceFileExtensionInRenderer(Renderer*) { return ".hlsl"; }

// Appends a slot on the shader's first load or input call and keeps its index in shader->slot, so
// later calls find the same entry; in an empty list that index is 0. The pointer leads into the
// array, so look it up again rather than hold it across a later push.
static PipelineSlot* assignSlot(Renderer* r, Shader* shader) {
    if (shader->slot == RENDERER_NO_HANDLE) {
        DynamicArray<PipelineSlot>& slots = backendState(r).pipelineSlots;
        slots.push(PipelineSlot{});
        PipelineSlot& slot = slots[slots.count - 1];
        // One register is the starting size. A shader without uniforms keeps it, because
        // setShaderInputInRenderer returns before touching constantSize.
        slot.constantSize = CONSTANT_REGISTER_BYTES;
        slot.renderTargetFormat = DXGI_FORMAT_R8G8B8A8_UNORM;
        slot.lastVertexBuffer = RENDERER_NO_HANDLE;
        slot.lastIndexBuffer = RENDERER_NO_HANDLE;
        shader->slot = slots.count - 1;
    }
    return pipelineSlotOf(r, shader);
}

extern "C" bool loadShaderFromSourceInRenderer(Renderer* r, Shader* shader, const char* source) {
    if (!shader || !source) return false;
    PipelineSlot* slot = assignSlot(r, shader);
    // Both entry points are compiled before the results are combined, so one call reports the
    // errors of both.
    const bool vertexCompiled = compileHlsl(source, strlen(source), "vertex shader", "VSMain", "vs_5_0", slot->vertexShaderBlob);
    const bool pixelCompiled = compileHlsl(source, strlen(source), "pixel shader", "PSMain", "ps_5_0", slot->pixelShaderBlob);
    return vertexCompiled && pixelCompiled;
}

static void freeAttributes(Shader* shader) {
    freeNamedRecords(shader->attributes, shader->attributeCount, &VertexAttribute::semanticName);
}

void freeShaderInputs(Shader* shader) {
    if (!shader) return;
    freeAttributes(shader);
    freeShaderUniforms(shader);
}

// The Shader's attributes and the slot's input layout for a format with a layout.
static void setVertexInputs(PipelineSlot& slot, Shader* shader, VertexFormat format) {
    const VertexFormatLayout* layout = inputLayoutOf(format);
    // A format without a layout leaves the earlier attributes and input elements in place.
    if (!layout) return;
    const u32 count = layout->elementCount;
    freeAttributes(shader);
    shader->attributes = static_cast<VertexAttribute*>(calloc(count, sizeof(VertexAttribute)));
    if (!shader->attributes) return;
    shader->attributeCount = count;
    slot.inputElements.resize(count);
    for (u32 i = 0; i < count; ++i) {
        const VertexElement& source = layout->elements[i];
        // The semantic names are the layout table's own constant texts.
        const char* semanticName = VERTEX_SEMANTIC_NAMES[source.semantic];
        shader->attributes[i] = {copyShaderName(semanticName), 0, source.components, source.kind};
        D3D12_INPUT_ELEMENT_DESC& element = slot.inputElements[i];
        // Zeroing gives semantic index 0 and input slot 0, so all elements read from one vertex
        // buffer.
        element = {};
        element.SemanticName = semanticName;
        element.Format = vertexElementFormat(source);
        // The layout counts in 4-byte units: a source.slot of 2 becomes byte offset 8.
        element.AlignedByteOffset = u32(source.slot) * 4;
        element.InputSlotClass = D3D12_INPUT_CLASSIFICATION_PER_VERTEX_DATA;
    }
}

extern "C" void setShaderInputInRenderer(Renderer* r, Shader* shader, VertexFormat format, const UniformDesc* uniforms,
                                         u32 count) {
    if (!shader) return;
    PipelineSlot* slot = assignSlot(r, shader);
    setVertexInputs(*slot, shader, format);

    // The old uniforms go before the early return, so a call that passes none clears them.
    freeShaderUniforms(shader);
    if (count == 0 || !uniforms) return;
    PackedUniform* packed = static_cast<PackedUniform*>(calloc(count, sizeof(PackedUniform)));
    shader->uniforms = static_cast<ShaderUniform*>(calloc(count, sizeof(ShaderUniform)));
    if (!packed || !shader->uniforms) {
        // free accepts null, so this branch serves whichever allocation failed; constantSize keeps
        // its earlier value.
        free(packed);
        free(shader->uniforms);
        shader->uniforms = nullptr;
        return;
    }
    const u32 usedFloats = packUniforms(uniforms, count, packed);
    shader->uniformCount = count;
    for (u32 i = 0; i < count; ++i)
        shader->uniforms[i] = {copyShaderName(uniforms[i].name), packed[i].location, packed[i].floatCount};
    free(packed);
    slot->constantSize = constantBlockBytes(usedFloats, slot->constantSize);
}

extern "C" bool compileShaderInRenderer(Renderer* r, Shader* shader) {
    PipelineSlot* slot = pipelineSlotOf(r, shader);
    if (!slot) return false;
    // The open frame may have recorded draws with them: they go with the frame.
    for (ComRef<ID3D12PipelineState>& pipelineState : slot->pipelineStates)
        retirePipelineState(backendState(r), pipelineState);
    // With this null, the next bind sees a change and records the new state even if the shader is
    // already current.
    slot->currentPipelineState = nullptr;
    return slot->vertexShaderBlob && slot->pixelShaderBlob;
}

// Every pipeline state here treats counter-clockwise triangles as front faces. For a shader whose
// front is clockwise, the back faces are the counter-clockwise ones, so D3D12 must cull "front" to
// remove them. Any other mode culls nothing.
static u32 cullCode(u32 cullMode) {
    if (cullMode == CULL_BACK_FACES_CCW_FRONT) return CULL_CODE_BACK;
    if (cullMode == CULL_BACK_FACES_CW_FRONT) return CULL_CODE_FRONT;
    return CULL_CODE_NONE;
}

static D3D12_RENDER_TARGET_BLEND_DESC blendFor(u32 blendMode) {
    D3D12_RENDER_TARGET_BLEND_DESC blend = {};
    blend.BlendEnable = TRUE;
    blend.LogicOp = D3D12_LOGIC_OP_NOOP;
    blend.RenderTargetWriteMask = D3D12_COLOR_WRITE_ENABLE_ALL;
    blend.SrcBlend = blendMode == BLEND_PREMULTIPLIED_ALPHA ? D3D12_BLEND_ONE : D3D12_BLEND_SRC_ALPHA;
    blend.DestBlend = D3D12_BLEND_INV_SRC_ALPHA;
    blend.BlendOp = D3D12_BLEND_OP_ADD;
    blend.SrcBlendAlpha = D3D12_BLEND_ONE;
    blend.DestBlendAlpha = blendMode == BLEND_ADDITIVE ? D3D12_BLEND_ONE : D3D12_BLEND_ZERO;
    blend.BlendOpAlpha = D3D12_BLEND_OP_ADD;
    return blend;
}

// Builds the variant for one key, which must be a valid index into pipelineStates. The entry is
// reset first, so a failure leaves it null. That reset does not go through retirePipelineState, so
// an entry that recorded draws still use must be retired beforehand. blendMode is not part of the
// key: a changed mode reaches only variants built afterwards.
bool createPipelineStateVariant(PipelineSlot& slot, ID3D12RootSignature* rootSignature, ID3D12Device* device, u32 key,
                                u32 blendMode) {
    slot.pipelineStates[key].Reset();
    if (!rootSignature || !device || !slot.vertexShaderBlob || !slot.pixelShaderBlob) return false;
    D3D12_GRAPHICS_PIPELINE_STATE_DESC desc = {};
    desc.pRootSignature = rootSignature;
    desc.VS = {slot.vertexShaderBlob->GetBufferPointer(), slot.vertexShaderBlob->GetBufferSize()};
    desc.PS = {slot.pixelShaderBlob->GetBufferPointer(), slot.pixelShaderBlob->GetBufferSize()};
    desc.InputLayout = {slot.inputElements.data, slot.inputElements.count};

    const u32 cull = pipelineKeyCullCode(key);
    desc.RasterizerState.FillMode = (key & PIPELINE_KEY_WIREFRAME) ? D3D12_FILL_MODE_WIREFRAME : D3D12_FILL_MODE_SOLID;
    desc.RasterizerState.CullMode = cull == CULL_CODE_NONE    ? D3D12_CULL_MODE_NONE
                                    : cull == CULL_CODE_FRONT ? D3D12_CULL_MODE_FRONT
                                                              : D3D12_CULL_MODE_BACK;
    desc.RasterizerState.FrontCounterClockwise = TRUE;
    desc.RasterizerState.DepthClipEnable = TRUE;

    // D3D12 skips depth writes as well when DepthEnable is FALSE, so the write flag has an effect
    // only together with the test flag.
    desc.DepthStencilState.DepthEnable = (key & PIPELINE_KEY_DEPTH_TEST) ? TRUE : FALSE;
    desc.DepthStencilState.DepthWriteMask = (key & PIPELINE_KEY_DEPTH_WRITE) ? D3D12_DEPTH_WRITE_MASK_ALL : D3D12_DEPTH_WRITE_MASK_ZERO;
    desc.DepthStencilState.DepthFunc = D3D12_COMPARISON_FUNC_LESS_EQUAL;
    desc.DepthStencilState.StencilReadMask = 0xFF;
    desc.DepthStencilState.StencilWriteMask = 0xFF;
    const D3D12_DEPTH_STENCILOP_DESC keep = {D3D12_STENCIL_OP_KEEP, D3D12_STENCIL_OP_KEEP, D3D12_STENCIL_OP_KEEP,
                                             D3D12_COMPARISON_FUNC_ALWAYS};
    desc.DepthStencilState.FrontFace = keep;
    desc.DepthStencilState.BackFace = keep;

    for (D3D12_RENDER_TARGET_BLEND_DESC& target : desc.BlendState.RenderTarget) target = blendFor(blendMode);
    desc.SampleMask = 0xFFFFFFFFu;
    desc.PrimitiveTopologyType = D3D12_PRIMITIVE_TOPOLOGY_TYPE_TRIANGLE;
    desc.NumRenderTargets = 1;
    // These formats must match the targets bound when drawing.
    desc.RTVFormats[0] = DXGI_FORMAT(slot.renderTargetFormat);
    desc.DSVFormat = DXGI_FORMAT_D32_FLOAT;
    desc.SampleDesc.Count = 1;
    return SUCCEEDED(device->CreateGraphicsPipelineState(&desc, IID_PPV_ARGS(&slot.pipelineStates[key])));
}

extern "C" void bindShaderInRenderer(Renderer* r, Shader* shader) {
    D3D12RendererState& state = backendState(r);
    PipelineSlot* slot = pipelineSlotOf(r, shader);
    if (!slot) return;
    const u32 key = pipelineKeyWithCullCode(state.pipelineStateFlags, cullCode(shader->cullMode));
    // Variants are built on demand. After a failed build the entry is still null, so the next bind
    // with this key tries again.
    if (!slot->pipelineStates[key])
        createPipelineStateVariant(*slot, state.rootSignature.Get(), state.device.Get(), key, shader->blendMode);
    ID3D12PipelineState* previous = slot->currentPipelineState;
    slot->currentPipelineState = slot->pipelineStates[key].Get();
    // The shader alone is not enough to compare: changed state flags can select another variant of
    // the same shader, which must be recorded too.
    if (r->currentShader != shader || slot->currentPipelineState != previous) {
        // A shader whose pipeline state could not be made records nothing; its
        // draws are skipped.
        if (slot->currentPipelineState) state.commandList->SetPipelineState(slot->currentPipelineState);
        r->currentShader = shader;
    }
}
