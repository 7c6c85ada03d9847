// Samplers: a fixed table of 32 descriptions, each in a shader-visible heap of
// its own. Entries 0 to 7 are linear or point filtering with each address mode
// (entry 4 x filter + mode); a texture slot names its entry, and the setters
// pick the entry equal to the description they make.
#include <float.h>

#include "backends/d3d12/backendState.h"
#include "backends/d3d12/samplers.h"
#include "backends/d3d12/textureSlots.h"

// Builds a table of samplers and lets a texture change its sampling by changing an index.
// createSamplers fills the table; each setter finds the texture's slot, copies the description it
// names, alters the filter or the address modes, and stores the index that findSamplerIndex
// returns. The setters create no sampler, so createSamplers must have run first. The order here
// gives both the table's layout and the meaning of a WrapMode value.
static const D3D12_TEXTURE_ADDRESS_MODE ADDRESS_MODES[4] = {
    D3D12_TEXTURE_ADDRESS_MODE_MIRROR, D3D12_TEXTURE_ADDRESS_MODE_WRAP, D3D12_TEXTURE_ADDRESS_MODE_CLAMP,
    D3D12_TEXTURE_ADDRESS_MODE_BORDER};

bool createSamplers(D3D12RendererState& state) {
    D3D12_DESCRIPTOR_HEAP_DESC heapDesc = {};
    heapDesc.Type = D3D12_DESCRIPTOR_HEAP_TYPE_SAMPLER;
    heapDesc.NumDescriptors = 1;
    heapDesc.Flags = D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE;
    for (ComRef<ID3D12DescriptorHeap>& heap : state.samplerHeaps) {
        heap.Reset();
        if (FAILED(state.device->CreateDescriptorHeap(&heapDesc, IID_PPV_ARGS(&heap)))) return false;
    }
    for (u32 i = 0; i < FILLED_SAMPLER_COUNT; ++i) {
        D3D12_SAMPLER_DESC& desc = state.samplerDescs[i];
        desc = {};
        // Entry 6, for example, has 6 / 4 = 1, point filtering, and 6 % 4 = 2, clamp.
        desc.Filter = i / 4 == 0 ? D3D12_FILTER_MIN_MAG_MIP_LINEAR : D3D12_FILTER_MIN_MAG_MIP_POINT;
        desc.AddressU = desc.AddressV = desc.AddressW = ADDRESS_MODES[i % 4];
        desc.MaxAnisotropy = 1;
        desc.ComparisonFunc = D3D12_COMPARISON_FUNC_NEVER;
        desc.MaxLOD = FLT_MAX;
        D3D12_CPU_DESCRIPTOR_HANDLE at;
        state.samplerHeaps[i]->GetCPUDescriptorHandleForHeapStart(&at);
        state.device->CreateSampler(&desc, at);
    }
    return true;
}

static bool sameSampler(const D3D12_SAMPLER_DESC& a, const D3D12_SAMPLER_DESC& b) {
    return a.Filter == b.Filter && a.AddressU == b.AddressU && a.AddressV == b.AddressV && a.AddressW == b.AddressW &&
           a.MipLODBias == b.MipLODBias && a.MaxAnisotropy == b.MaxAnisotropy && a.ComparisonFunc == b.ComparisonFunc &&
           a.BorderColor[0] == b.BorderColor[0] && a.BorderColor[1] == b.BorderColor[1] &&
           a.BorderColor[2] == b.BorderColor[2] && a.BorderColor[3] == b.BorderColor[3] && a.MinLOD == b.MinLOD &&
           a.MaxLOD == b.MaxLOD;
}

// The first equal entry wins. A description that matches none gives 0, linear filtering with
// mirror addressing, so the result is a valid index but no proof of a match.
u32 findSamplerIndex(const D3D12RendererState& state, const D3D12_SAMPLER_DESC* desc) {
    for (u32 i = 0; i < SAMPLER_DESC_COUNT; ++i)
        if (sameSampler(state.samplerDescs[i], *desc)) return i;
    return 0;
}

// The live slot named by the caller's record; a record without a handle gets a new slot.
static TextureSlot* recordSlot(D3D12RendererState& state, u32* texture) {
    if (!texture) return nullptr;
    if (*texture == RENDERER_NO_HANDLE) *texture = allocateTextureSlot(state);
    TextureSlot* slot = liveTextureSlot(state, *texture);
    // The bound keeps a slot whose sampler is still RENDERER_NO_HANDLE from indexing past
    // samplerDescs.
    return slot && slot->sampler < SAMPLER_DESC_COUNT ? slot : nullptr;
}

extern "C" void setTextureSmoothInRenderer(Renderer* r, u32* texture, bool smooth) {
    D3D12RendererState& state = backendState(r);
    TextureSlot* slot = recordSlot(state, texture);
    if (!slot) return;
    D3D12_SAMPLER_DESC desc = state.samplerDescs[slot->sampler];
    desc.Filter = smooth ? D3D12_FILTER_MIN_MAG_MIP_LINEAR : D3D12_FILTER_MIN_MAG_MIP_POINT;
    // Only the filter differs, so entry 6 (point, clamp) made smooth becomes entry 2.
    slot->sampler = findSamplerIndex(state, &desc);
}

extern "C" void setTextureWrapModeInRenderer(Renderer* r, u32* texture, WrapMode wrap) {
    D3D12RendererState& state = backendState(r);
    TextureSlot* slot = recordSlot(state, texture);
    // A wrap of 4 or more would read past ADDRESS_MODES; the sampler then stays as it was, though
    // recordSlot may already have written a new handle.
    if (!slot || wrap >= 4) return;
    D3D12_SAMPLER_DESC desc = state.samplerDescs[slot->sampler];
    desc.AddressU = desc.AddressV = desc.AddressW = ADDRESS_MODES[wrap];
    slot->sampler = findSamplerIndex(state, &desc);
}
