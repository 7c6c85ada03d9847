// Texture slots: their allocation, the free list and the view each writes into the
// shader-visible heap.
#include "backends/d3d12/backendState.h"
#include "backends/d3d12/descriptorHeaps.h"
#include "backends/d3d12/textureSlots.h"

u32 allocateTextureSlot(D3D12RendererState& state) {
    u32 handle = state.freeTextureSlotHead;
    if (handle < TEXTURE_SLOT_COUNT) {
        state.freeTextureSlotHead = state.textureSlots[handle].nextFree;
    } else if (state.nextUnusedTextureSlot < TEXTURE_SLOT_COUNT) {
        handle = state.nextUnusedTextureSlot++;
    } else {
        return RENDERER_NO_HANDLE;
    }
    TextureSlot& slot = state.textureSlots[handle];
    slot.sampler = 0;
    slot.live = true;
    slot.nextFree = RENDERER_NO_HANDLE;
    if (!slot.resource) writeTextureView(state, handle, nullptr);
    return handle;
}

TextureSlot* liveTextureSlot(D3D12RendererState& state, u32 handle) {
    if (handle >= TEXTURE_SLOT_COUNT || !state.textureSlots[handle].live) return nullptr;
    return &state.textureSlots[handle];
}

void resetTextureViews(D3D12RendererState& state) {
    for (u32 i = 0; i < TEXTURE_SLOT_COUNT; ++i) {
        state.textureSlots[i].descriptor = i;
        state.textureSlots[i].viewBound = false;
    }
    state.freeTextureViewCount = 0;
    for (u32 d = TEXTURE_VIEW_POOL_SIZE; d-- > TEXTURE_SLOT_COUNT;)
        state.freeTextureViews[state.freeTextureViewCount++] = d;
    state.retiredTextureViewCount = 0;
}

void releaseRetiredTextureViews(D3D12RendererState& state) {
    for (u32 i = 0; i < state.retiredTextureViewCount; ++i)
        state.freeTextureViews[state.freeTextureViewCount++] = state.retiredTextureViews[i];
    state.retiredTextureViewCount = 0;
    for (TextureSlot& slot : state.textureSlots) slot.viewBound = false;
}

// One level of an RGBA texture: the view of the neutral texture, also where a
// slot that has no resource shows it.
static D3D12_SHADER_RESOURCE_VIEW_DESC plainTextureViewDesc() {
    D3D12_SHADER_RESOURCE_VIEW_DESC view = {};
    view.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    view.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2D;
    view.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
    view.Texture2D.MipLevels = 1;
    return view;
}

static void createTextureViewAt(D3D12RendererState& state, u32 descriptor, ID3D12Resource* resource,
                                const D3D12_SHADER_RESOURCE_VIEW_DESC& view) {
    D3D12_CPU_DESCRIPTOR_HANDLE at = heapStart(state.cbvSrvHeap.Get());
    at.ptr += SIZE_T(descriptor) * state.cbvSrvUavDescriptorSize;
    state.device->CreateShaderResourceView(resource, &view, at);
}

void writeTextureView(D3D12RendererState& state, u32 handle, ID3D12Resource* resource) {
    TextureSlot& slot = state.textureSlots[handle];
    // Draws already recorded read the descriptor when the frame runs: a view they
    // were given is left to them, and the slot takes another. With none left,
    // the view is written over, and those draws see the new one.
    if (slot.viewBound && state.freeTextureViewCount > 0) {
        state.retiredTextureViews[state.retiredTextureViewCount++] = slot.descriptor;
        slot.descriptor = state.freeTextureViews[--state.freeTextureViewCount];
        slot.viewBound = false;
    }
    D3D12_SHADER_RESOURCE_VIEW_DESC& view = slot.viewDesc;
    if (!resource) {
        // A live handle without a texture samples the neutral texture, as a handle
        // that names none does: a null view reads transparent black, and a draw
        // that samples one stops the process under Wine's d3d12 on lavapipe.
        view = plainTextureViewDesc();
        resource = state.neutralTexture.Get();
    }
    if (state.cbvSrvHeap) createTextureViewAt(state, slot.descriptor, resource, view);
}

void writeNeutralTextureView(D3D12RendererState& state) {
    if (state.cbvSrvHeap) {
        createTextureViewAt(state, NEUTRAL_TEXTURE_DESCRIPTOR, state.neutralTexture.Get(), plainTextureViewDesc());
    }
}

extern "C" void pushFreeTextureDescriptorInRenderer(Renderer* r, u32 texture) {
    D3D12RendererState& state = backendState(r);
    // A handle given back twice must not come back to two owners.
    TextureSlot* slot = liveTextureSlot(state, texture);
    if (!slot) return;
    slot->live = false;
    slot->nextFree = state.freeTextureSlotHead;
    state.freeTextureSlotHead = texture;
}
