#pragma once
// The backend's own functions and variables, shared between its files. Each
// group names the file that defines it. The interface functions themselves are
// declared in engine/render/renderer.h.
#include <stdio.h>

#include "engine/render/renderer.h"
#include "backends/d3d12/rendererInternal.h"
#include "engine/render/vertexFormatLayouts.h"

// ---- Window and displays (window.cpp) ------------------------------------------
static const char RENDERER_TITLE_SUFFIX[] = "(DirectX12)";
// A windowed window's styles, at the start and when rendererToWindowed
// (screenModes.cpp) makes one again.
static const DWORD WINDOWED_STYLE = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
static const DWORD WINDOWED_EX_STYLE = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
// Registers the class, with the procedure given to registerWndProc, and opens
// the window; may change settings. Shows the message box and returns false when
// either fails.
bool createRendererWindow(RendererWindow* window, RendererSettings* settings, const char* title);

// ---- Display lists (displayLists.cpp) ------------------------------------------
// The display device of the selected monitor, whose modes the lists describe.
void getSelectedDisplayDevice(Renderer* r, DISPLAY_DEVICEW* out);
// Frees the Renderer's resolution, frequency and monitor lists and monitorInfos.
void freeDisplayLists(Renderer* r);

// ---- Frame cycle and resize (frame.cpp) ----------------------------------------
// (Re)creates the depth buffer and its view at the DSV heap start.
bool createDepthBuffer(ComRef<ID3D12Resource>& depthBuffer, ID3D12Device* device, ID3D12DescriptorHeap* dsvHeap,
                       u32 width, u32 height);
// The back buffers' size as the Renderer records it: its width and height, a
// scissor of the whole target, and the viewport.
void recordBackBufferSize(Renderer* r, D3D12RendererState& state, u32 width, u32 height);
// GetBuffer and a default render-target view for each back buffer; false when one failed.
bool createBackBufferViews(D3D12RendererState& state);
// Records a transition of the current back buffer on the frame's list.
void recordBackBufferTransition(D3D12RendererState& state, D3D12_RESOURCE_STATES before,
                                D3D12_RESOURCE_STATES after);
// Points the window target and the clears' target at a back buffer's view, with
// the Renderer's scissor and size.
void targetWindow(Renderer* r, D3D12RendererState& state, D3D12_CPU_DESCRIPTOR_HANDLE rtv);

// ---- Submissions and fences (submissions.cpp) ----------------------------------
// Submits the resource and compute lists, waits for both and reopens them; then
// makes the textures whose levels the compute list made readable by pixel
// shaders, on the resource list, submitted and awaited on the direct queue.
void flushResourceCommandLists(D3D12RendererState& state);
// Releases the upload buffers of the flushed (or abandoned) uploads.
void releaseStagingBuffers(D3D12RendererState& state);
// Moves what the open frame may still use into retiredObjects, which the next
// beginFrameInRenderer empties: a resource (a buffer re-made by an update, a
// texture replaced by a new upload) or a pipeline state (dropped by a compile).
void retireResource(D3D12RendererState& state, ComRef<ID3D12Resource>& resource);
void retirePipelineState(D3D12RendererState& state, ComRef<ID3D12PipelineState>& pipelineState);
// A new fence, counting from 1, and its event: made before the old ones go, so
// that a refused one leaves the old fence to count on. False when refused.
bool replaceFence(D3D12RendererState& state);
// Signals the direct queue and waits until the GPU has passed that value.
void waitForGpu(D3D12RendererState& state);
// Waits for fence to reach value; a removed device ends the wait.
void waitForFenceValue(D3D12RendererState& state, u64 value);

// ---- Descriptor heaps (descriptorHeaps.cpp) -------------------------------------
// The CPU handle of a descriptor heap's first descriptor.
D3D12_CPU_DESCRIPTOR_HANDLE heapStart(ID3D12DescriptorHeap* heap);

// ---- Barriers (barriers.cpp) -----------------------------------------------------
// Records a transition of all of a resource's subresources on a list.
void recordTransition(ID3D12GraphicsCommandList* list, ID3D12Resource* resource, D3D12_RESOURCE_STATES before,
                      D3D12_RESOURCE_STATES after);

// ---- Buffers (buffers.cpp) -------------------------------------------------------
// Upload-heap buffer of byteSize bytes in GENERIC_READ (buffers, staging, constants).
bool createUploadBuffer(ID3D12Device* device, u64 byteSize, ComRef<ID3D12Resource>& out);

// ---- Input layouts (vertexLayouts.cpp) ----------------------------------------------
// How each VertexFormat reaches an HLSL vertex shader: the elements of the
// engine's layout table under their semantic names, for the formats that
// D3D12_DRAWS_FORMAT marks.
// The layout of a format this backend draws, or null.
const VertexFormatLayout* inputLayoutOf(VertexFormat format);
// Bytes between two vertices of a format this backend draws; 0 for any other.
u32 vertexFormatStride(VertexFormat format);
// The element's DXGI format: floats or 32-bit integers per component, or four
// normalised bytes for the packed colour.
DXGI_FORMAT vertexElementFormat(const VertexElement& element);

// ---- Constant ring (constantRing.cpp) ----------------------------------------------
// Places one constant block for the next draw and binds its view as root table 0;
// false when its size class is full this frame (the draw is then skipped).
bool allocateConstantBuffer(D3D12RendererState& state, const void* block, u64 byteCount);
// (Re)creates constantBuffer (mapped) and cbvSrvHeap with the texture views.
bool createConstantBufferHeap(Renderer* r, u64 byteSize);
// The constant ring's preparation at the start of a frame.
void prepareConstantRing(Renderer* r);

// ---- Textures and samplers (textureSlots.cpp, textures.cpp, samplers.cpp) --------------
// textureSlots.cpp: freed slots form a list through their nextFree link and are
// reused last in, first out; a freed slot keeps its resource until its next upload.
// A new slot with sampler 0, or RENDERER_NO_HANDLE when all are live.
u32 allocateTextureSlot(D3D12RendererState& state);
// The slot of a live handle, or null for a free, never-used or invalid one.
TextureSlot* liveTextureSlot(D3D12RendererState& state, u32 handle);
// Writes the slot's stored view at its descriptor; with no resource, the neutral
// texture's view (its description stored too), so that a draw never reads a view
// of a released texture. A slot whose view the frame being recorded has bound
// takes another descriptor first.
void writeTextureView(D3D12RendererState& state, u32 handle, ID3D12Resource* resource);
// Slot i's view at descriptor i, every other texture view descriptor free.
void resetTextureViews(D3D12RendererState& state);
// At the start of a frame, once the last one has run: the descriptors that slots
// gave up are free again, and no view counts as bound.
void releaseRetiredTextureViews(D3D12RendererState& state);
// Writes the neutral texture's view at NEUTRAL_TEXTURE_DESCRIPTOR (a null view
// while there is no neutral texture).
void writeNeutralTextureView(D3D12RendererState& state);
// textures.cpp: makes the neutral texture; its copy is recorded on the resource list.
bool createNeutralTexture(D3D12RendererState& state);
// samplers.cpp: the 32 sampler heaps, descriptions 0 to 7 and their samplers.
bool createSamplers(D3D12RendererState& state);
u32 findSamplerIndex(const D3D12RendererState& state, const D3D12_SAMPLER_DESC* desc);

// ---- Mip generation (mipGeneration.cpp) -------------------------------------------------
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

// ---- Shaders and pipeline states (shaders.cpp, blitShader.cpp, hlslCompile.cpp) -------------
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

// ---- Initialisation (start.cpp) -------------------------------------------------------------
// The swap chain of the back-buffer size (the viewport's), windowed.
DXGI_SWAP_CHAIN_DESC1 swapChainDescOf(const D3D12RendererState& state);

// ---- Initialisation log (initLog.cpp) ------------------------------------------------------
// "log.txt" in the current directory; a log that cannot be created stays
// closed and every write to it is skipped.
struct InitLog {
    FILE* file;
};
void openInitLog(InitLog& log);
// "T..." and a line feed before a step.
void logStep(InitLog& log, const char* step);
// "initRenderer" + T + " Failed" without a line feed, then the log is closed;
// false, for the failed start to return. The same line goes to the debugger
// output and stderr, where a player's report can take it from.
bool logStepFailed(InitLog& log, const char* step);
// Logs the step, makes the call and, when it fails, writes the failure line as
// logStepFailed does; true when the call succeeded.
template <typename Call>
bool runLoggedStep(InitLog& log, const char* step, Call call) {
    logStep(log, step);
    return SUCCEEDED(call()) || logStepFailed(log, step);
}
// How that report names this backend.
static const char BACKEND_NAME[] = "Direct3D 12";
// A line of its own, then the log is closed.
void logLastLine(InitLog& log, const char* line);
