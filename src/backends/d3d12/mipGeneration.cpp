// Mip generation on the compute queue: passes of up to four levels each,
// recorded on computeCommandList and run at the next flush after the copies
// that filled level 0. Each generation takes a part of the mip range at the end
// of cbvSrvHeap until that flush: descriptor s of its part views level s alone,
// the source of the pass that starts there, and descriptor mipCount + j views
// mip j as a pass's target. A compute list may use no pixel-shader state: the
// levels end in the unordered-access state, and the flush's direct list makes
// the texture readable by pixel shaders.
#include <float.h>

#include "backends/d3d12/backendState.h"
#include "backends/d3d12/barriers.h"
#include "backends/d3d12/mipGeneration.h"
#include "backends/d3d12/shaders.h"
#include "backends/d3d12/submissions.h"
#include "engine/render/textureLevels.h"

// After the Windows headers that backendState.h brings in.
#include <directx/d3dx12.h>

static const u32 MIP_CONSTANT_COUNT = 6;
static const u32 MIP_UAVS_PER_PASS = 4;
static const u32 MIP_GROUP_SIZE = 8;

// GenerateMipsCB, as the compute shader declares it.
struct GenerateMipsConstants {
    u32 SrcMipLevel;
    u32 NumMipLevels;
    u32 SrcDimension;
    u32 IsSRGB;
    f32 TexelSize[2];
};
static_assert(sizeof(GenerateMipsConstants) == MIP_CONSTANT_COUNT * 4, "six root constants");

HRESULT serializeGenerateMipsRootSignature(ComRef<ID3DBlob>& signature, ComRef<ID3DBlob>& error) {
    D3D12_DESCRIPTOR_RANGE source = {D3D12_DESCRIPTOR_RANGE_TYPE_SRV, 1, 0, 0,
                                     D3D12_DESCRIPTOR_RANGE_OFFSET_APPEND};
    D3D12_DESCRIPTOR_RANGE targets = {D3D12_DESCRIPTOR_RANGE_TYPE_UAV, MIP_UAVS_PER_PASS, 0, 0,
                                      D3D12_DESCRIPTOR_RANGE_OFFSET_APPEND};
    D3D12_ROOT_PARAMETER parameters[3] = {};
    parameters[0].ParameterType = D3D12_ROOT_PARAMETER_TYPE_32BIT_CONSTANTS;
    parameters[0].Constants = {0, 0, MIP_CONSTANT_COUNT};
    parameters[1].ParameterType = D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE;
    parameters[1].DescriptorTable = {1, &source};
    parameters[2].ParameterType = D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE;
    parameters[2].DescriptorTable = {1, &targets};
    for (D3D12_ROOT_PARAMETER& parameter : parameters) parameter.ShaderVisibility = D3D12_SHADER_VISIBILITY_ALL;

    D3D12_STATIC_SAMPLER_DESC linearClamp = {};
    linearClamp.Filter = D3D12_FILTER_MIN_MAG_MIP_LINEAR;
    linearClamp.AddressU = linearClamp.AddressV = linearClamp.AddressW = D3D12_TEXTURE_ADDRESS_MODE_CLAMP;
    linearClamp.ComparisonFunc = D3D12_COMPARISON_FUNC_LESS_EQUAL;
    linearClamp.BorderColor = D3D12_STATIC_BORDER_COLOR_OPAQUE_WHITE;
    linearClamp.MaxLOD = FLT_MAX;
    linearClamp.ShaderVisibility = D3D12_SHADER_VISIBILITY_ALL;

    D3D12_ROOT_SIGNATURE_DESC desc = {3, parameters, 1, &linearClamp, D3D12_ROOT_SIGNATURE_FLAG_NONE};
    return D3D12SerializeRootSignature(&desc, D3D_ROOT_SIGNATURE_VERSION_1, &signature, &error);
}

bool createGenerateMipsPipelineState(D3D12RendererState& state) {
    state.generateMipsPipelineState.Reset();
    if (!state.generateMipsRootSignature) return false;
    // The group-shared form first; a compiler without group barriers refuses it.
    const D3D_SHADER_MACRO groupShared[] = {{"GROUP_SHARED_MEMORY", "1"}, {nullptr, nullptr}};
    ComRef<ID3DBlob> bytecode;
    ComRef<ID3DBlob> error;
    if (FAILED(D3DCompile(GENERATE_MIPS_SHADER_SOURCE, GENERATE_MIPS_SHADER_SOURCE_SIZE, "compute shader", groupShared,
                          nullptr, "main", "cs_5_0", 0, 0, &bytecode, &error)) ||
        !bytecode) {
        if (!compileHlsl(GENERATE_MIPS_SHADER_SOURCE, GENERATE_MIPS_SHADER_SOURCE_SIZE, "compute shader", "main",
                         "cs_5_0", bytecode))
            return false;
    }
    D3D12_COMPUTE_PIPELINE_STATE_DESC desc = {};
    desc.pRootSignature = state.generateMipsRootSignature.Get();
    desc.CS = {bytecode->GetBufferPointer(), bytecode->GetBufferSize()};
    return SUCCEEDED(state.device->CreateComputePipelineState(&desc, IID_PPV_ARGS(&state.generateMipsPipelineState)));
}

void createNullUavs(D3D12RendererState& state) {
    D3D12_DESCRIPTOR_HEAP_DESC heapDesc = {};
    heapDesc.Type = D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV;
    heapDesc.NumDescriptors = NULL_UAV_COUNT;
    state.nullUavHeap.Reset();
    if (FAILED(state.device->CreateDescriptorHeap(&heapDesc, IID_PPV_ARGS(&state.nullUavHeap)))) return;
    state.nullUavHeap->GetCPUDescriptorHandleForHeapStart(&state.nullUavHandle);
    for (u32 i = 0; i < NULL_UAV_COUNT; ++i) {
        D3D12_UNORDERED_ACCESS_VIEW_DESC desc = {};
        desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        desc.ViewDimension = D3D12_UAV_DIMENSION_TEXTURE2D;
        desc.Texture2D.MipSlice = i;
        const D3D12_CPU_DESCRIPTOR_HANDLE at = {state.nullUavHandle.ptr + SIZE_T(i) * state.cbvSrvUavDescriptorSize};
        state.device->CreateUnorderedAccessView(nullptr, nullptr, &desc, at);
    }
}

static bool isSrgbFormat(DXGI_FORMAT format) {
    switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB:
    case DXGI_FORMAT_BC1_UNORM_SRGB:
    case DXGI_FORMAT_BC2_UNORM_SRGB:
    case DXGI_FORMAT_BC3_UNORM_SRGB:
    case DXGI_FORMAT_B8G8R8A8_UNORM_SRGB:
    case DXGI_FORMAT_B8G8R8X8_UNORM_SRGB:
    case DXGI_FORMAT_BC7_UNORM_SRGB: return true;
    default: return false;
    }
}

// Levels one pass makes from srcMip: up to four, while both sides keep halving
// evenly, and never past the last level.
static u32 levelsOfPass(u32 dstWidth, u32 dstHeight, u32 srcMip, u32 mipCount) {
    const u32 sides = (dstHeight == 1 ? dstWidth : dstHeight) | (dstWidth == 1 ? dstHeight : dstWidth);
    u32 evenHalvings = 0;
    while (evenHalvings < 31 && !(sides & (1u << evenHalvings))) ++evenHalvings;
    u32 levels = evenHalvings + 1 < MIP_UAVS_PER_PASS ? evenHalvings + 1 : MIP_UAVS_PER_PASS;
    if (srcMip + levels >= mipCount) levels = mipCount - srcMip - 1;
    return levels;
}

// Descriptors of one generation's part: a source view per level, then a target
// view per level and for the slots of the last pass past the last level.
static u32 generationDescriptorCount(u32 mipCount) { return 2 * mipCount + MIP_UAVS_PER_PASS; }

bool mipGenerationReady(const D3D12RendererState& state, u32 mipCount) {
    return state.generateMipsPipelineState && state.generateMipsRootSignature && state.computeCommandList &&
           state.cbvSrvHeap && mipCount >= 2 && generationDescriptorCount(mipCount) <= MIP_DESCRIPTOR_RANGE;
}


// The passes of one generation, for a texture in the unordered-access state.
static void recordGeneration(D3D12RendererState& state, ID3D12GraphicsCommandList* list, ID3D12Resource* texture,
                             u32 mipCount) {
    D3D12_RESOURCE_DESC textureDesc;
    texture->GetDesc(&textureDesc);
    const u32 descriptorCount = generationDescriptorCount(mipCount);
    // A full range: the generations recorded so far run first, which frees it.
    if (state.mipDescriptorsUsed + descriptorCount > MIP_DESCRIPTOR_RANGE) flushResourceCommandLists(state);
    ID3D12DescriptorHeap* heap = state.cbvSrvHeap.Get();

    if (state.mipGenerationsRecorded == 0) {
        list->SetPipelineState(state.generateMipsPipelineState.Get());
        list->SetComputeRootSignature(state.generateMipsRootSignature.Get());
    }
    ID3D12DescriptorHeap* heaps[] = {heap};
    list->SetDescriptorHeaps(1, heaps);
    D3D12_CPU_DESCRIPTOR_HANDLE cpuStart;
    D3D12_GPU_DESCRIPTOR_HANDLE gpuStart;
    heap->GetCPUDescriptorHandleForHeapStart(&cpuStart);
    heap->GetGPUDescriptorHandleForHeapStart(&gpuStart);
    const u32 step = state.cbvSrvUavDescriptorSize;
    const u32 rangeStart = state.mipDescriptorBase + state.mipDescriptorsUsed;
    cpuStart.ptr += SIZE_T(rangeStart) * step;
    gpuStart.ptr += u64(rangeStart) * step;

    D3D12_SHADER_RESOURCE_VIEW_DESC source = {};
    source.Format = textureDesc.Format;
    source.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2D;
    source.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
    source.Texture2D.MipLevels = 1;

    const u32 width = u32(textureDesc.Width);
    const u32 height = textureDesc.Height;
    GenerateMipsConstants constants = {};
    constants.IsSRGB = isSrgbFormat(textureDesc.Format) ? 1 : 0;
    // Each pass's source view holds its source level alone, as the view's level 0.
    constants.SrcMipLevel = 0;
    for (u32 srcMip = 0; srcMip + 1 < mipCount;) {
        // Every level is at least one texel on each side, also in non-square chains.
        const u32 srcWidth = mipLevelExtent(width, srcMip);
        const u32 srcHeight = mipLevelExtent(height, srcMip);
        const u32 dstWidth = mipLevelExtent(width, srcMip + 1);
        const u32 dstHeight = mipLevelExtent(height, srcMip + 1);
        const u32 levels = levelsOfPass(dstWidth, dstHeight, srcMip, mipCount);
        constants.NumMipLevels = levels;
        // A side of one texel stays one: it halves as an even side does.
        constants.SrcDimension = (srcWidth > 1 ? srcWidth & 1 : 0) | (srcHeight > 1 ? srcHeight & 1 : 0) << 1;
        constants.TexelSize[0] = 1.0f / f32(dstWidth);
        constants.TexelSize[1] = 1.0f / f32(dstHeight);
        list->SetComputeRoot32BitConstants(0, MIP_CONSTANT_COUNT, &constants, 0);

        // The pass reads its source level through a shader-resource view, in a
        // shader-resource state, while it writes the next levels.
        source.Texture2D.MostDetailedMip = srcMip;
        state.device->CreateShaderResourceView(texture, &source, {cpuStart.ptr + SIZE_T(srcMip) * step});
        list->SetComputeRootDescriptorTable(1, {gpuStart.ptr + u64(srcMip) * step});
        recordTransition(list, texture, D3D12_RESOURCE_STATE_UNORDERED_ACCESS,
                         D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE, srcMip);

        // Descriptor mipCount + j views mip j; slots past the last level repeat it.
        const u32 first = srcMip + 1;
        const u32 firstTarget = mipCount + first;
        for (u32 k = 0; k < MIP_UAVS_PER_PASS; ++k) {
            D3D12_UNORDERED_ACCESS_VIEW_DESC target = {};
            target.Format = textureDesc.Format;
            target.ViewDimension = D3D12_UAV_DIMENSION_TEXTURE2D;
            target.Texture2D.MipSlice = first + k < mipCount ? first + k : mipCount - 1;
            const D3D12_CPU_DESCRIPTOR_HANDLE at = {cpuStart.ptr + SIZE_T(firstTarget + k) * step};
            state.device->CreateUnorderedAccessView(texture, nullptr, &target, at);
        }
        list->SetComputeRootDescriptorTable(2, {gpuStart.ptr + u64(firstTarget) * step});
        list->Dispatch((dstWidth + MIP_GROUP_SIZE - 1) / MIP_GROUP_SIZE, (dstHeight + MIP_GROUP_SIZE - 1) / MIP_GROUP_SIZE,
                       1);
        const D3D12_RESOURCE_BARRIER barrier = CD3DX12_RESOURCE_BARRIER::UAV(texture);
        list->ResourceBarrier(1, &barrier);
        recordTransition(list, texture, D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE,
                         D3D12_RESOURCE_STATE_UNORDERED_ACCESS, srcMip);
        srcMip += levels;
    }
    state.mipDescriptorsUsed += descriptorCount;
    ++state.mipGenerationsRecorded;
}

void generateMips(D3D12RendererState& state, ID3D12Resource* texture, u32 mipCount) {
    ID3D12GraphicsCommandList* list = state.computeCommandList.Get();
    if (!texture || !list) return;
    if (mipGenerationReady(state, mipCount)) recordGeneration(state, list, texture, mipCount);
    // Whether or not the levels could be made, the next flush makes the texture
    // readable by the draws.
    state.mipGeneratedTextures.push(ComRef<ID3D12Resource>(texture));
}
