#pragma once
// The Direct3D 12 backend's private state: the `internal` of the Renderer, with
// the slot records it holds. Vostrel embeds it in its Renderer (renderer.h
// includes this header for the backend's sources and the file that defines
// Vostrel's Renderer); the Dorrable library allocates it in initRenderer.
//
// This header is included from renderer.h before the Renderer is defined, so it
// must not need the Renderer itself.
#include "backends/d3d12/d3d12Api.h"
#include "backends/d3d12/constantClasses.h"

#include "engine/containers/dynamicArray.h"
#include "engine/render/rendererTypes.h"
#include "engine/render/rendererWindow.h"

template <typename T>
using ComRef = Microsoft::WRL::ComPtr<T>;

static const u32 TEXTURE_SLOT_COUNT = 256;
static const u32 SAMPLER_DESC_COUNT = 32;
static const u32 FILLED_SAMPLER_COUNT = 8;
static const u32 TEXTURE_UNIT_COUNT = 16; // units the bind records track; the root signature binds the first few
static const u32 STAGING_BUFFER_CAPACITY = 128;
// The pipeline-state key picks which of a shader's pipeline states a draw uses:
// bit 0 depth test, bit 1 depth writes, bits 2-3 the cull code, bit 4 wireframe.
static const u32 PIPELINE_KEY_DEPTH_TEST = 1u << 0;
static const u32 PIPELINE_KEY_DEPTH_WRITE = 1u << 1;
static const u32 PIPELINE_KEY_CULL_SHIFT = 2;
static const u32 PIPELINE_KEY_CULL_BITS = 3u << PIPELINE_KEY_CULL_SHIFT;
static const u32 PIPELINE_KEY_WIREFRAME = 1u << 4;
static const u32 PIPELINE_STATE_KEY_COUNT = 32;
static const u32 CULL_CODE_BACK = 1;
static const u32 CULL_CODE_FRONT = 2;
static const u32 CULL_CODE_NONE = 3;

inline u32 pipelineKeyCullCode(u32 key) { return (key & PIPELINE_KEY_CULL_BITS) >> PIPELINE_KEY_CULL_SHIFT; }
inline u32 pipelineKeyWithCullCode(u32 key, u32 cullCode) {
    return ((key & ~PIPELINE_KEY_CULL_BITS) | (cullCode << PIPELINE_KEY_CULL_SHIFT)) & (PIPELINE_STATE_KEY_COUNT - 1);
}

// The graphics root signature: parameter 0 the constants at b0, then for each
// texture unit it binds a table of t<unit> and one of s<unit>.
static const u32 ROOT_SIGNATURE_TEXTURE_UNITS = 8;
static const u32 ROOT_CONSTANTS_PARAMETER = 0;
static const u32 ROOT_PARAMETER_COUNT = 1 + 2 * ROOT_SIGNATURE_TEXTURE_UNITS;
static_assert(ROOT_SIGNATURE_TEXTURE_UNITS <= TEXTURE_UNIT_COUNT, "every bindable unit has a bind record");
inline u32 rootTextureTableOf(u32 unit) { return 1 + 2 * unit; }
inline u32 rootSamplerTableOf(u32 unit) { return 2 + 2 * unit; }

static const u32 CONSTANT_BLOCK_FLOATS = 8192;
static const u32 INITIAL_CONSTANT_CLASS_COUNT = 16;
// 248 MiB of upload memory made once at start, so the constant ring grows its
// classes inside it and re-making the buffer and its heap mid-run stays rare.
static const u64 INITIAL_CONSTANT_BUFFER_BYTES = 0xF800000;
// Constant views a new cbvSrvHeap has room for at least.
static const u64 CONSTANT_VIEWS_AT_LEAST = 4096;
static const u32 BACK_BUFFER_COUNT = 2;
static const u32 NULL_UAV_COUNT = 4;
static const u32 MIP_DESCRIPTOR_RANGE = 1024;
// cbvSrvHeap opens with the texture views: two per slot, so that a slot can
// take a new view while the frame being recorded still reads its old one (slot
// i starts at descriptor i), then the view of the neutral texture. The constant
// views follow them.
static const u32 TEXTURE_VIEW_POOL_SIZE = 2 * TEXTURE_SLOT_COUNT;
static const u32 NEUTRAL_TEXTURE_DESCRIPTOR = TEXTURE_VIEW_POOL_SIZE;
static const u32 TEXTURE_VIEW_DESCRIPTOR_COUNT = TEXTURE_VIEW_POOL_SIZE + 1;

// The backend's form of a shader's vertex input (the engine never reads it).
struct VertexAttribute {
    char* semanticName; // owned copy
    u32 semanticIndex;
    u16 componentCount;
    u32 componentType; // AttributeKind of the layout table
};

// A texture handle indexes textureSlots.
struct TextureSlot {
    u32 sampler; // index into samplerDescs; RENDERER_NO_HANDLE if never used
    ComRef<ID3D12Resource> resource;
    D3D12_SHADER_RESOURCE_VIEW_DESC viewDesc;
    bool live;       // handed out and not given back since
    u32 nextFree;    // while free: the next free slot, RENDERER_NO_HANDLE at the end of the list
    u32 descriptor;  // where its view is in cbvSrvHeap
    bool viewBound;  // the frame being recorded has bound that view
};

// One per loaded shader, at the Shader's slot.
struct PipelineSlot {
    DynamicArray<D3D12_INPUT_ELEMENT_DESC> inputElements; // the input layout; its count is the element count
    ComRef<ID3DBlob> vertexShaderBlob;
    ComRef<ID3DBlob> pixelShaderBlob;
    ComRef<ID3D12PipelineState> pipelineStates[PIPELINE_STATE_KEY_COUNT]; // by state key, null until made
    f32 constants[CONSTANT_BLOCK_FLOATS]; // the CPU constant block
    u32 constantSize;                     // bytes sent per draw: a multiple of 256, at least 256
    u32 renderTargetFormat;               // DXGI_FORMAT
    u32 lastVertexBuffer;
    u32 lastIndexBuffer;
    ID3D12PipelineState* currentPipelineState; // not owned: the entry last chosen
};

struct VertexViewEntry {
    D3D12_VERTEX_BUFFER_VIEW view; // SizeInBytes is the buffer's capacity
    u32 dataSize;                  // bytes last written
};

struct IndexViewEntry {
    D3D12_INDEX_BUFFER_VIEW view; // SizeInBytes is the buffer's capacity
    u32 indexCount;               // indices last written
};

struct RenderTargetViews {
    D3D12_CPU_DESCRIPTOR_HANDLE rtv;
    D3D12_CPU_DESCRIPTOR_HANDLE dsv;
};

// The target that the clears address.
struct CurrentTarget {
    D3D12_CPU_DESCRIPTOR_HANDLE rtv;
    D3D12_CPU_DESCRIPTOR_HANDLE dsv;
    i32 scissor[4]; // x0, y1, x1, y0; origin bottom-left
    u32 width;
    u32 height;
};

inline RendererWindow initialWindowRecord() {
    RendererWindow window{};
    window.instance = GetModuleHandleW(nullptr);
    return window;
}

// Everything starts zero apart from the quad handles and the window's instance.
struct D3D12RendererState {
    ComRef<ID3D12GraphicsCommandList> commandList;          // the frame's direct list
    ComRef<ID3D12GraphicsCommandList> resourceCommandList;  // texture uploads (direct)
    ComRef<ID3D12GraphicsCommandList> computeCommandList;   // mip generation (compute)
    RenderTargetViews windowTarget{};                         // current back buffer and depth buffer
    CurrentTarget currentTarget{};
    ComRef<ID3D12Device> device;
    ComRef<ID3D12RootSignature> rootSignature; // the graphics root signature
    D3D12_VIEWPORT viewport{};                 // the whole back buffer
    ComRef<ID3D12CommandQueue> commandQueue;   // direct
    ComRef<ID3D12CommandQueue> computeCommandQueue;
    ComRef<ID3D12DescriptorHeap> rtvHeap; // BACK_BUFFER_COUNT render-target views
    ComRef<ID3D12DescriptorHeap> dsvHeap; // one depth-stencil view
    ComRef<ID3D12Resource> depthBuffer;   // D32_FLOAT
    // Shader-visible: the texture views (TEXTURE_VIEW_DESCRIPTOR_COUNT), then
    // the constant views, then the mip generations' range.
    ComRef<ID3D12DescriptorHeap> cbvSrvHeap;
    u32 rtvDescriptorSize{};
    u32 cbvSrvUavDescriptorSize{};
    ComRef<ID3D12Resource> renderTargets[BACK_BUFFER_COUNT];
    ComRef<ID3D12CommandAllocator> commandAllocator;         // for commandList
    ComRef<ID3D12CommandAllocator> resourceCommandAllocator; // for resourceCommandList
    ComRef<ID3D12CommandAllocator> computeCommandAllocator;  // for computeCommandList
    ComRef<ID3D12Fence> fence;
    HANDLE fenceEvent{};
    u64 fenceValue{}; // next value to signal
    bool frameSubmitted{}; // from the first frame on, resizes leave the views to beginFrameInRenderer
    bool uploadsPending{}; // the resource and compute lists hold recorded work
    DynamicArray<PipelineSlot> pipelineSlots;
    u32 boundTextures[TEXTURE_UNIT_COUNT]{}; // cbvSrvHeap view last bound per unit
    u32 boundSamplers[TEXTURE_UNIT_COUNT]{}; // sampler index last bound per unit
    ComRef<ID3D12Resource> stagingBuffers[STAGING_BUFFER_CAPACITY]; // uploads not yet flushed
    u32 stagingBufferCount{};
    u32 pipelineStateFlags{}; // a pipeline-state key (PIPELINE_KEY_*) for the current state
    DynamicArray<ComRef<ID3D12Resource>> vertexBuffers;
    DynamicArray<VertexViewEntry> vertexBufferViews;
    DynamicArray<ComRef<ID3D12Resource>> indexBuffers;
    DynamicArray<IndexViewEntry> indexBufferViews;
    u32 frameIndex{}; // current back buffer
    ComRef<IDXGISwapChain3> swapChain;
    ComRef<ID3D12Resource> constantBuffer; // upload heap, mapped for the whole run
    u64 constantBufferSize{};
    u64 constantBytesNeeded{}; // asked of the ring since the last beginFrameInRenderer
    u8* constantBufferMapped{};
    TextureSlot textureSlots[TEXTURE_SLOT_COUNT]{};
    // Texture view descriptors that no slot holds, and those that slots gave up
    // while the frame being recorded may still read them (free again at the
    // next beginFrameInRenderer).
    u32 freeTextureViews[TEXTURE_VIEW_POOL_SIZE]{};
    u32 freeTextureViewCount{};
    u32 retiredTextureViews[TEXTURE_VIEW_POOL_SIZE]{};
    u32 retiredTextureViewCount{};
    // One opaque black texel: what a draw samples through a handle that names no
    // live texture, and through a live one that holds none (not uploaded yet, or
    // its upload refused). Its view is at NEUTRAL_TEXTURE_DESCRIPTOR and at the
    // descriptor of each such live slot.
    ComRef<ID3D12Resource> neutralTexture;
    u32 freeTextureSlotHead{}; // RENDERER_NO_HANDLE when none
    u32 nextUnusedTextureSlot{};
    ConstantClassTable constantClasses; // the ring's size classes, in constantBuffer and cbvSrvHeap
    u64 constantRunningOffset{};
    u64 constantDescriptorCount{}; // constant views that cbvSrvHeap was sized for
    bool constantRingGrow{};       // a size class overflowed this frame
    u32 quadVertexBuffer = RENDERER_NO_HANDLE;
    u32 quadIndexBuffer = RENDERER_NO_HANDLE;
    Shader* blitShader{};
    D3D12_SAMPLER_DESC samplerDescs[SAMPLER_DESC_COUNT]{};
    ComRef<ID3D12DescriptorHeap> samplerHeaps[SAMPLER_DESC_COUNT];
    ComRef<ID3D12RootSignature> generateMipsRootSignature;
    ComRef<ID3D12PipelineState> generateMipsPipelineState;
    // Mip generations take their descriptors from the last MIP_DESCRIPTOR_RANGE
    // of cbvSrvHeap, starting at mipDescriptorBase: each generation since the
    // last flush takes the next part of the range.
    u32 mipDescriptorBase{};
    u32 mipDescriptorsUsed{};
    u32 mipGenerationsRecorded{}; // mip generations recorded since the last flush
    // The textures of those generations, in the unordered-access state until the
    // flush makes them readable by pixel shaders on the direct queue.
    DynamicArray<ComRef<ID3D12Resource>> mipGeneratedTextures;
    D3D12_CPU_DESCRIPTOR_HANDLE nullUavHandle{};
    ComRef<ID3D12DescriptorHeap> nullUavHeap; // NULL_UAV_COUNT null UAVs, not shader-visible
    MONITORINFOEXW* monitorInfos{};             // one per monitor, in enumeration order
    DynamicArray<ResizeCallback> resizeCallbacks;
    RendererWindow window = initialWindowRecord();
    // Buffers, textures and pipeline states replaced while the frame being
    // recorded may still use them; the next beginFrameInRenderer, after the GPU
    // has finished, lets them go.
    DynamicArray<ComRef<ID3D12Pageable>> retiredObjects;
    u32 frequencyCapacity{}; // room of the Renderer's frequency arrays

    D3D12RendererState() = default;
    // Releases every COM reference (through the members) and frees the arrays.
    ~D3D12RendererState();
    D3D12RendererState(const D3D12RendererState&) = delete;
    D3D12RendererState& operator=(const D3D12RendererState&) = delete;
};
