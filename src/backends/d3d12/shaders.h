#pragma once
// Shaders and pipeline states (shaders.cpp, blitShader.cpp, hlslCompile.cpp).
#include "backends/d3d12/backendState.h"

// hlslCompile.cpp: one entry point of an HLSL text, no defines, includes or flags.
// On failure out is null and the compiler's message goes to the debugger output
// and stderr.
bool compileHlsl(const char* source, size_t size, const char* sourceName, const char* entry, const char* target,
                 ComRef<ID3DBlob>& out);
extern const char BLIT_SHADER_SOURCE[]; // blitShader.cpp
bool createPipelineStateVariant(PipelineSlot& slot, ID3D12RootSignature* rootSignature, ID3D12Device* device,
                                u32 key, u32 blendMode);
// Frees what setShaderInputInRenderer gave the Shader (attributes, uniforms).
void freeShaderInputs(Shader* shader);
