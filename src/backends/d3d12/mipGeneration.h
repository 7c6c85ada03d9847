#pragma once
// Mip generation (mipGeneration.cpp), with its compute shader's text
// (generateMipsShader.cpp).
#include "backends/d3d12/backendState.h"

extern const char GENERATE_MIPS_SHADER_SOURCE[];
extern const u32 GENERATE_MIPS_SHADER_SOURCE_SIZE;
// Serialises the mip root signature (three parameters, one static sampler).
HRESULT serializeGenerateMipsRootSignature(ComRef<ID3DBlob>& signature, ComRef<ID3DBlob>& error);
// Compiles the compute shader and creates generateMipsPipelineState.
bool createGenerateMipsPipelineState(D3D12RendererState& state);
// The four null UAVs of nullUavHeap.
void createNullUavs(D3D12RendererState& state);
// Whether a generation of mipCount levels can be recorded now: the pipeline, the
// heap its descriptors go in, and room for them there.
bool mipGenerationReady(const D3D12RendererState& state, u32 mipCount);
// Records the making of levels 1 to mipCount - 1 from level 0 of a texture in the
// unordered-access state, which it leaves in that state for the next flush to
// make readable by pixel shaders; an upload asks for it only when
// mipGenerationReady holds.
void generateMips(D3D12RendererState& state, ID3D12Resource* texture, u32 mipCount);
