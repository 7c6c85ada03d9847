// initRenderer: the window, the device, the swap chain and every object the
// frame cycle, buffers, textures and shaders work with, each step in the
// initialisation log. A failed step ends the start with false, which the
// program turns into exit code 1 and the loader into its fallback.
#include <new>

#include "backends/d3d12/backendState.h"
#include "backends/d3d12/constantRing.h"
#include "backends/d3d12/descriptorHeaps.h"
#include "backends/d3d12/frame.h"
#include "backends/d3d12/initLog.h"
#include "backends/d3d12/mipGeneration.h"
#include "backends/d3d12/samplers.h"
#include "backends/d3d12/shaders.h"
#include "backends/d3d12/start.h"
#include "backends/d3d12/submissions.h"
#include "backends/d3d12/textureSlots.h"
#include "backends/d3d12/textures.h"
#include "backends/d3d12/window.h"
#include "backends/win32/displayModes.h"
#include "engine/core/startFailure.h"
#include "engine/render/vertexFormatLayouts.h"

// Takes the backend from a new or reused state to one with an open frame list. initRenderer resets
// the bookkeeping, makes the window and sets the viewport from its client area;
// createDeviceObjects then runs the device steps, which build on each other: the queue serves the
// swap chain, the heaps hold the views, the allocators back the lists. They share one
// D3D12RendererState. Device steps that can end the start go through runLoggedStep or
// logStepFailed, so the first failure stops the chain and comes back as false.
TOVRIC_RENDERER_FORM_DEFINITION;

// The STEP texts are only passed to the log and are never run. Their names differ from the fields
// used below, for example internal.m_commandQueue for state.commandQueue, so changing a call does
// not change its text.
static const char STEP_FACTORY[] = "CreateDXGIFactory1(IID_PPV_ARGS(&factory))";
static const char STEP_DEVICE[] =
    "D3D12CreateDevice( hardwareAdapter.Get(), D3D_FEATURE_LEVEL_11_0, IID_PPV_ARGS(&internal.device) )";
static const char STEP_QUEUE[] =
    "internal.device->CreateCommandQueue(&queueDesc, IID_PPV_ARGS(&internal.m_commandQueue))";
static const char STEP_SWAP_CHAIN[] =
    "factory->CreateSwapChainForHwnd( (internal.m_commandQueue).Get(), internal.window.m_hwnd, &swapChainDesc, "
    "r->screenMode == FULLSCREEN_BORDERLESS ? &fullScreenDesc : nullptr, nullptr, &swapChain )";
static const char STEP_SWAP_CHAIN3[] = "swapChain.As(&internal.m_swapChain)";
static const char STEP_RTV_HEAP[] =
    "internal.device->CreateDescriptorHeap(&rtvHeapDesc, IID_PPV_ARGS(&internal.rtvHeap))";
static const char STEP_DSV_HEAP[] =
    "internal.device->CreateDescriptorHeap(&dsvHeapDesc, IID_PPV_ARGS(&internal.dsvHeap))";
static const char STEP_BACK_BUFFER[] =
    "internal.m_swapChain->GetBuffer(n, IID_PPV_ARGS(&(internal.m_renderTargets[n])))";
static const char STEP_ALLOCATOR[] =
    "internal.device->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_DIRECT, "
    "IID_PPV_ARGS(&internal.commandAllocator))";
static const char STEP_SERIALIZE_ROOT[] =
    "D3D12SerializeRootSignature(&rootSignatureDesc, D3D_ROOT_SIGNATURE_VERSION_1, &signature, &error)";
static const char STEP_ROOT[] =
    "internal.device->CreateRootSignature(0, signature->GetBufferPointer(), signature->GetBufferSize(), "
    "IID_PPV_ARGS(&internal.m_rootSignature))";
static const char STEP_LIST[] =
    "internal.device->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_DIRECT, internal.commandAllocator.Get(), "
    "NULL, IID_PPV_ARGS(&internal.commandList))";
static const char STEP_RESOURCE_ALLOCATOR[] =
    "internal.device->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_DIRECT, "
    "IID_PPV_ARGS(&internal.mResourceCommandAllocator))";
static const char STEP_RESOURCE_LIST[] =
    "internal.device->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_DIRECT, "
    "internal.mResourceCommandAllocator.Get(), NULL, IID_PPV_ARGS(&internal.mResourceCommandList))";
static const char STEP_ALLOCATOR_RESET[] = "internal.commandAllocator->Reset()";
static const char STEP_LIST_RESET[] = "internal.commandList->Reset(internal.commandAllocator.Get(), NULL)";
static const char STEP_SERIALIZE_MIPS_ROOT[] =
    "D3D12SerializeRootSignature(&mipsRootSignatureDesc, D3D_ROOT_SIGNATURE_VERSION_1, &signature, &error)";
static const char STEP_MIPS_ROOT[] =
    "internal.device->CreateRootSignature(0, signature->GetBufferPointer(), signature->GetBufferSize(), "
    "IID_PPV_ARGS(&internal.generateMipsRootSignature))";
static const char STEP_COMPUTE_QUEUE[] =
    "internal.device->CreateCommandQueue(&queueDesc, IID_PPV_ARGS(&internal.computeCommandQueue))";
static const char STEP_COMPUTE_ALLOCATOR[] =
    "internal.device->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_COMPUTE, "
    "IID_PPV_ARGS(&internal.commandAllocatorCompute))";
static const char STEP_COMPUTE_LIST[] =
    "internal.device->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_COMPUTE, "
    "internal.commandAllocatorCompute.Get(), internal.generateMipsPipelineState.Get(), "
    "IID_PPV_ARGS(&internal.computeCommandList))";

// Steps without a line of their own: a failure still ends the start, since the
// backend cannot draw without them, and the log names it.
static const char STEP_DEPTH_BUFFER[] =
    "createDepthBuffer(internal.depthBuffer, internal.dsvHeap, internal.viewport.Width, internal.viewport.Height)";
static const char STEP_SAMPLERS[] = "createSamplers(internal)";
static const char STEP_CONSTANT_HEAP[] = "createConstantBufferHeap(r, 0xF800000)";
static const char STEP_QUAD[] = "createFullScreenQuad(r)";
static const char STEP_BLIT_SHADER[] = "createBlitShader(r)";
static const char STEP_MIPS_PIPELINE[] = "createGenerateMipsPipelineState(internal)";
static const char STEP_FENCE[] = "replaceFence(internal)";

static const char LOG_WINDOW_FAILED[] = "Failed to create window";
static const char LOG_FINISHED[] = "Finished initializing D3D12 Render Backend";

// The quad's buffer and the blit shader's input layout both use this format, so they must change
// together. It takes eight floats per vertex: two for position, two for the texture coordinate and
// four for colour.
static const u32 BLIT_VERTEX_FORMAT = VERTEX_POS2_UV_RGBA;

// Puts the bookkeeping back to its empty values before anything is created, since the state may
// already have existed when initRenderer was called. The quad's buffer handles and the blit shader
// are deliberately absent from this list: createFullScreenQuad and createBlitShader check them and
// reuse what is there.
static void resetStartState(Renderer* r, D3D12RendererState& state) {
    r->boundVertexBuffer = RENDERER_NO_HANDLE;
    r->boundIndexBuffer = RENDERER_NO_HANDLE;
    r->currentShader = nullptr;
    for (TextureSlot& slot : state.textureSlots) {
        slot.sampler = RENDERER_NO_HANDLE;
        slot.live = false;
        slot.nextFree = RENDERER_NO_HANDLE;
    }
    // With an empty free list and the unused index at 0, no texture slot counts as taken.
    state.freeTextureSlotHead = RENDERER_NO_HANDLE;
    state.nextUnusedTextureSlot = 0;
    resetTextureViews(state);
    for (u32 i = 0; i < TEXTURE_UNIT_COUNT; ++i) {
        state.boundTextures[i] = 0;
        state.boundSamplers[i] = RENDERER_NO_HANDLE;
    }
    releaseStagingBuffers(state);
    state.mipGeneratedTextures.clear();

    state.constantBufferMapped = nullptr;
    r->resolutionNames = nullptr;
    r->resolutions = nullptr;
    r->resolutionCount = 0;
    r->resolutionIndex = 0;
    r->frequencyNames = nullptr;
    r->frequencies = nullptr;
    r->frequencyCount = 0;
    r->frequencyIndex = 0;
    r->monitorIndex = 0;
    state.uploadsPending = false;
    state.frameSubmitted = false;
    r->backBuffersResized = false;
}

// The first hardware adapter that can make a feature level 11.0 device, or null
// for the default adapter.
static ComRef<IDXGIAdapter1> chooseAdapter(IDXGIFactory4* factory) {
    // Adapters are tried in DXGI's order. One whose description cannot be read, or that is a
    // software adapter, is passed over: if adapter 0 is software and adapter 1 supports level
    // 11.0, adapter 1 is returned.
    ComRef<IDXGIAdapter1> adapter;
    for (UINT i = 0; factory->EnumAdapters1(i, &adapter) != DXGI_ERROR_NOT_FOUND; ++i) {
        DXGI_ADAPTER_DESC1 desc;
        if (FAILED(adapter->GetDesc1(&desc)) || (desc.Flags & DXGI_ADAPTER_FLAG_SOFTWARE)) continue;
        // With a null output pointer, D3D12CreateDevice only tests for support and makes no
        // device. It then answers S_FALSE, which SUCCEEDED accepts; a comparison with S_OK would
        // reject every adapter.
        if (SUCCEEDED(D3D12CreateDevice(adapter.Get(), D3D_FEATURE_LEVEL_11_0, __uuidof(ID3D12Device), nullptr))) {
            return adapter;
        }
    }
    return nullptr;
}

// The type must match the lists the queue will execute: direct lists for the frame and uploads,
// compute lists for the mip levels. The zeroed rest means no flags and the default single GPU
// node.
static D3D12_COMMAND_QUEUE_DESC queueDescOf(D3D12_COMMAND_LIST_TYPE type) {
    D3D12_COMMAND_QUEUE_DESC desc = {};
    desc.Type = type;
    desc.Priority = D3D12_COMMAND_QUEUE_PRIORITY_NORMAL;
    return desc;
}

// Reads the size from the viewport, so the viewport must be set before this is called;
// initRenderer does that through resizeBackBuffersOnRenderer.
DXGI_SWAP_CHAIN_DESC1 swapChainDescOf(const D3D12RendererState& state) {
    DXGI_SWAP_CHAIN_DESC1 desc = {};
    desc.Width = UINT(state.viewport.Width);
    desc.Height = UINT(state.viewport.Height);
    // The same format that assignSlot gives new pipeline slots, so their pipeline states can
    // render into the back buffers.
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    // The flip swap effect below does not allow multisampled back buffers, so the count has to be
    // 1. It also needs at least two buffers, which limits how low BACK_BUFFER_COUNT can go.
    desc.SampleDesc.Count = 1;
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = BACK_BUFFER_COUNT;
    desc.Scaling = DXGI_SCALING_STRETCH;
    desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    desc.AlphaMode = DXGI_ALPHA_MODE_UNSPECIFIED;
    return desc;
}

// The zeroed flags leave the heap invisible to shaders. That suits the render-target and
// depth-stencil heaps made with it, as D3D12 does not allow those types to be shader visible.
static D3D12_DESCRIPTOR_HEAP_DESC heapDescOf(D3D12_DESCRIPTOR_HEAP_TYPE type, u32 count) {
    D3D12_DESCRIPTOR_HEAP_DESC desc = {};
    desc.Type = type;
    desc.NumDescriptors = count;
    return desc;
}

// Describes a root parameter that is a table of one descriptor. The parameter stores the address
// of range rather than a copy, so the caller must keep range alive and in place until the root
// signature has been serialized.
static void describeTable(D3D12_DESCRIPTOR_RANGE& range, D3D12_ROOT_PARAMETER& parameter,
                          D3D12_DESCRIPTOR_RANGE_TYPE type, u32 shaderRegister, D3D12_SHADER_VISIBILITY visibility) {
    range.RangeType = type;
    range.NumDescriptors = 1;
    range.BaseShaderRegister = shaderRegister;
    range.RegisterSpace = 0;
    // Append places a range directly after the one before it; as the only range in its table, this
    // one starts at offset 0.
    range.OffsetInDescriptorsFromTableStart = D3D12_DESCRIPTOR_RANGE_OFFSET_APPEND;
    parameter = {};
    parameter.ParameterType = D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE;
    parameter.DescriptorTable.NumDescriptorRanges = 1;
    parameter.DescriptorTable.pDescriptorRanges = &range;
    parameter.ShaderVisibility = visibility;
}

// Constants at b0 for every stage; per texture unit u a table of t<u> and one of
// s<u>, for the pixel shader.
static HRESULT serializeGraphicsRootSignature(ComRef<ID3DBlob>& signature, ComRef<ID3DBlob>& error) {
    // A parameter and its range share one index. Neither array is initialised, so the constants
    // and the tables of the texture units must together fill all ROOT_PARAMETER_COUNT entries
    // before serialization reads them.
    D3D12_DESCRIPTOR_RANGE ranges[ROOT_PARAMETER_COUNT];
    D3D12_ROOT_PARAMETER parameters[ROOT_PARAMETER_COUNT];
    describeTable(ranges[ROOT_CONSTANTS_PARAMETER], parameters[ROOT_CONSTANTS_PARAMETER],
                  D3D12_DESCRIPTOR_RANGE_TYPE_CBV, 0, D3D12_SHADER_VISIBILITY_ALL);
    for (u32 unit = 0; unit < ROOT_SIGNATURE_TEXTURE_UNITS; ++unit) {
        // Textures and samplers need separate tables because D3D12 does not allow samplers in a
        // table with other descriptor types. Unit 3, for example, gets one table for t3 and
        // another for s3.
        const u32 texture = rootTextureTableOf(unit), sampler = rootSamplerTableOf(unit);
        describeTable(ranges[texture], parameters[texture], D3D12_DESCRIPTOR_RANGE_TYPE_SRV, unit,
                      D3D12_SHADER_VISIBILITY_PIXEL);
        describeTable(ranges[sampler], parameters[sampler], D3D12_DESCRIPTOR_RANGE_TYPE_SAMPLER, unit,
                      D3D12_SHADER_VISIBILITY_PIXEL);
    }
    D3D12_ROOT_SIGNATURE_DESC desc = {};
    desc.NumParameters = ROOT_PARAMETER_COUNT;
    desc.pParameters = parameters;
    // Without this flag, a pipeline state that has an input layout cannot be created with this
    // root signature.
    desc.Flags = D3D12_ROOT_SIGNATURE_FLAG_ALLOW_INPUT_ASSEMBLER_INPUT_LAYOUT;
    return D3D12SerializeRootSignature(&desc, D3D_ROOT_SIGNATURE_VERSION_1, &signature, &error);
}

// A full-screen quad of four vertices: position, texture coordinate, colour.
static bool createFullScreenQuad(Renderer* r, D3D12RendererState& state) {
    // Each row is x, y, u, v and then white. The texture coordinate is (position + 1) / 2 on both
    // axes, so (-1, -1) maps to (0, 0) and (1, 1) to (1, 1); v therefore grows towards the top of
    // the screen.
    static const f32 vertices[] = {
        -1.0f, -1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, //
        -1.0f, 1.0f,  0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, //
        1.0f,  -1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, //
        1.0f,  1.0f,  1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
    };
    // Both triangles run counter-clockwise: bottom left, bottom right, top left, then top left,
    // bottom right, top right. That is the front side in createPipelineStateVariant, so back-face
    // culling keeps them.
    static const u32 indices[] = {0, 2, 1, 1, 2, 3};
    // A handle left from an earlier start is updated instead of creating a second buffer. The
    // returned handle is stored either way, and the check at the end covers failures of both
    // paths.
    state.quadVertexBuffer =
        state.quadVertexBuffer == RENDERER_NO_HANDLE
            ? createVertexInputBufferInRenderer(r, 4, vertices, BLIT_VERTEX_FORMAT)
            : updateVertexInputBufferInRenderer(r, state.quadVertexBuffer, 4, vertices, BLIT_VERTEX_FORMAT);
    state.quadIndexBuffer = state.quadIndexBuffer == RENDERER_NO_HANDLE
                                ? createIndexBufferInRendererWithData(r, 6, indices)
                                : updateIndexBufferInRenderer(r, state.quadIndexBuffer, 6, indices);
    return state.quadVertexBuffer != RENDERER_NO_HANDLE && state.quadIndexBuffer != RENDERER_NO_HANDLE;
}

// Follows the order the shader functions need: load, set inputs, compile. The Shader object is
// kept in the state and reused if it exists. No pipeline state is made by these calls; that
// happens when a variant is first needed.
static bool createBlitShader(Renderer* r, D3D12RendererState& state) {
    if (!state.blitShader) state.blitShader = new (std::nothrow) Shader();
    if (!state.blitShader) return false;
    Shader* shader = state.blitShader;
    if (!loadShaderFromSourceInRenderer(r, shader, BLIT_SHADER_SOURCE)) return false;
    // Set before any variant exists, because the blend mode is fixed when a pipeline state is
    // built and is not part of its key.
    shader->blendMode = BLEND_ADDITIVE;
    setShaderInputInRenderer(r, shader, BLIT_VERTEX_FORMAT, nullptr, 0);
    return compileShaderInRenderer(r, shader);
}

// The factory, the device on the first adapter that can make one, and the
// direct queue.
static bool createDevice(D3D12RendererState& state, InitLog& log, ComRef<IDXGIFactory4>& factory) {
    if (!runLoggedStep(log, STEP_FACTORY, [&] { return CreateDXGIFactory1(IID_PPV_ARGS(&factory)); })) return false;
    // May be null, in which case D3D12CreateDevice below uses the default adapter, and the logged
    // step decides whether the start goes on.
    const ComRef<IDXGIAdapter1> adapter = chooseAdapter(factory.Get());
    if (!runLoggedStep(log, STEP_DEVICE, [&] {
            return D3D12CreateDevice(adapter.Get(), D3D_FEATURE_LEVEL_11_0, IID_PPV_ARGS(&state.device));
        })) {
        return false;
    }
    const D3D12_COMMAND_QUEUE_DESC directQueue = queueDescOf(D3D12_COMMAND_LIST_TYPE_DIRECT);
    return runLoggedStep(log, STEP_QUEUE, [&] {
        return state.device->CreateCommandQueue(&directQueue, IID_PPV_ARGS(&state.commandQueue));
    });
}

// The swap chain over the window, the render-target and depth-stencil heaps and
// a view of each back buffer; the clears then address the current one.
static bool createSwapChain(Renderer* r, D3D12RendererState& state, InitLog& log, IDXGIFactory4* factory) {
    const DXGI_SWAP_CHAIN_DESC1 swapChainDesc = swapChainDescOf(state);
    DXGI_SWAP_CHAIN_FULLSCREEN_DESC fullScreenDesc = {};
    fullScreenDesc.Windowed = FALSE;
    // A null description makes a windowed swap chain, so only FULLSCREEN_BORDERLESS asks DXGI for
    // a full-screen one here.
    const DXGI_SWAP_CHAIN_FULLSCREEN_DESC* fullScreen =
        r->screenMode == FULLSCREEN_BORDERLESS ? &fullScreenDesc : nullptr;
    ComRef<IDXGISwapChain1> swapChain;
    if (!runLoggedStep(log, STEP_SWAP_CHAIN, [&] {
            // In D3D12 the first argument is the command queue rather than the device, since
            // presenting is ordered with the work on that queue. This is why createDevice has to
            // make the queue first.
            return factory->CreateSwapChainForHwnd(state.commandQueue.Get(), state.window.m_hwnd, &swapChainDesc,
                                                   fullScreen, nullptr, &swapChain);
        }) ||
        !runLoggedStep(log, STEP_SWAP_CHAIN3, [&] { return swapChain.As(&state.swapChain); })) {
        return false;
    }
    state.frameIndex = state.swapChain->GetCurrentBackBufferIndex();

    ID3D12Device* device = state.device.Get();
    const D3D12_DESCRIPTOR_HEAP_DESC rtvHeapDesc = heapDescOf(D3D12_DESCRIPTOR_HEAP_TYPE_RTV, BACK_BUFFER_COUNT);
    if (!runLoggedStep(log, STEP_RTV_HEAP,
                       [&] { return device->CreateDescriptorHeap(&rtvHeapDesc, IID_PPV_ARGS(&state.rtvHeap)); })) {
        return false;
    }
    // Descriptor sizes differ between devices, so they are asked for and stored for stepping
    // through the heaps.
    state.rtvDescriptorSize = device->GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE_RTV);
    state.cbvSrvUavDescriptorSize =
        device->GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV);
    // One view is enough because all back buffers share a single depth buffer.
    const D3D12_DESCRIPTOR_HEAP_DESC dsvHeapDesc = heapDescOf(D3D12_DESCRIPTOR_HEAP_TYPE_DSV, 1);
    if (!runLoggedStep(log, STEP_DSV_HEAP,
                       [&] { return device->CreateDescriptorHeap(&dsvHeapDesc, IID_PPV_ARGS(&state.dsvHeap)); })) {
        return false;
    }

    // The view of buffer n lies n * rtvDescriptorSize bytes after the heap's start: with a size of
    // 32, buffer 1 is at 32. Keeping the views in buffer order lets a buffer index also select its
    // view.
    D3D12_CPU_DESCRIPTOR_HANDLE view = heapStart(state.rtvHeap.Get());
    for (u32 n = 0; n < BACK_BUFFER_COUNT; ++n) {
        if (!runLoggedStep(log, STEP_BACK_BUFFER,
                           [&] { return state.swapChain->GetBuffer(n, IID_PPV_ARGS(&state.renderTargets[n])); })) {
            return false;
        }
        device->CreateRenderTargetView(state.renderTargets[n].Get(), nullptr, view);
        view.ptr += state.rtvDescriptorSize;
    }
    targetWindow(r, state, heapStart(state.rtvHeap.Get()));
    return true;
}

// Serializes a root signature and makes it, each a step of the log.
static bool createRootSignature(InitLog& log, ID3D12Device* device,
                                HRESULT (*serialize)(ComRef<ID3DBlob>&, ComRef<ID3DBlob>&),
                                const char* serializeStep, const char* createStep,
                                ComRef<ID3D12RootSignature>& rootSignature) {
    ComRef<ID3DBlob> signature;
    ComRef<ID3DBlob> error;
    // The && matters: the second step reads the serialized blob, which exists only if the first
    // step succeeded. The serializer is passed in so that the graphics and mip-generation
    // signatures share this path.
    return runLoggedStep(log, serializeStep, [&] { return serialize(signature, error); }) &&
           runLoggedStep(log, createStep, [&] {
               return device->CreateRootSignature(0, signature->GetBufferPointer(), signature->GetBufferSize(),
                                                  IID_PPV_ARGS(&rootSignature));
           });
}

// The frame list's allocator and the graphics root signature.
static bool createFrameAllocatorAndRootSignature(D3D12RendererState& state, InitLog& log) {
    ID3D12Device* device = state.device.Get();
    return runLoggedStep(log, STEP_ALLOCATOR,
                         [&] {
                             return device->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_DIRECT,
                                                                   IID_PPV_ARGS(&state.commandAllocator));
                         }) &&
           createRootSignature(log, device, serializeGraphicsRootSignature, STEP_SERIALIZE_ROOT, STEP_ROOT,
                               state.rootSignature);
}

// The depth buffer, the samplers and the constant ring's buffer and heap.
static bool createDrawResources(Renderer* r, D3D12RendererState& state, InitLog& log) {
    // The size comes from the same viewport as the swap chain's, which keeps depth and back
    // buffers equal in size. The view goes into dsvHeap, so createSwapChain must have run.
    if (!createDepthBuffer(state.depthBuffer, state.device.Get(), state.dsvHeap.Get(), u32(state.viewport.Width),
                           u32(state.viewport.Height))) {
        return logStepFailed(log, STEP_DEPTH_BUFFER);
    }
    // The start-up frame may clear before its first beginFrameInRenderer.
    state.windowTarget.dsv = heapStart(state.dsvHeap.Get());
    // Both targets need the handle: createSwapChain selected the window as target before the depth
    // view was made.
    state.currentTarget.dsv = state.windowTarget.dsv;
    if (!createSamplers(state)) return logStepFailed(log, STEP_SAMPLERS);

    state.constantBytesNeeded = 0;
    if (!createConstantBufferHeap(r, INITIAL_CONSTANT_BUFFER_BYTES)) {
        return logStepFailed(log, STEP_CONSTANT_HEAP);
    }
    // Cleared before createBuiltInResources makes the quad's vertex and index buffers.
    r->freeVertexInputBufferCount = 0;
    r->freeIndexBufferCount = 0;
    return true;
}

// The frame's list and the uploads' list with its allocator; the frame's list
// is left open with the back buffer ready to render into.
static bool createCommandLists(D3D12RendererState& state, InitLog& log) {
    ID3D12Device* device = state.device.Get();
    // D3D12 creates lists already open for recording. The uploads' list stays open from here on,
    // while the frame's list is closed and reopened below.
    if (!runLoggedStep(log, STEP_LIST,
                       [&] {
                           return device->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_DIRECT,
                                                            state.commandAllocator.Get(), nullptr,
                                                            IID_PPV_ARGS(&state.commandList));
                       }) ||
        !runLoggedStep(log, STEP_RESOURCE_ALLOCATOR,
                       [&] {
                           return device->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_DIRECT,
                                                                 IID_PPV_ARGS(&state.resourceCommandAllocator));
                       }) ||
        !runLoggedStep(log, STEP_RESOURCE_LIST, [&] {
            return device->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_DIRECT, state.resourceCommandAllocator.Get(),
                                             nullptr, IID_PPV_ARGS(&state.resourceCommandList));
        })) {
        return false;
    }
    // An allocator cannot be reset while a list is recording into it, so the list is closed first
    // and then reopened on the emptied allocator.
    state.commandList->Close();
    if (!runLoggedStep(log, STEP_ALLOCATOR_RESET, [&] { return state.commandAllocator->Reset(); }) ||
        !runLoggedStep(log, STEP_LIST_RESET,
                       [&] { return state.commandList->Reset(state.commandAllocator.Get(), nullptr); })) {
        return false;
    }
    // Swap chain buffers start in the present state and must be moved to the render-target state
    // before a clear or draw. This is recorded after the list's reset, which would otherwise
    // discard it.
    recordBackBufferTransition(state, D3D12_RESOURCE_STATE_PRESENT, D3D12_RESOURCE_STATE_RENDER_TARGET);
    return true;
}

// The monitors and, for a full-screen start, the selected monitor's lists with
// the start's resolution and frequency chosen in them.
static void listStartDisplayModes(Renderer* r, D3D12RendererState& state) {
    // Every start lists the monitors; a windowed one then stops, leaving the resolution and
    // frequency lists as resetStartState emptied them.
    state.monitorInfos = listMonitors(r, state.monitorInfos);
    if (r->screenMode != FULLSCREEN_BORDERLESS && r->screenMode != FULLSCREEN) return;
    // The lists describe the selected monitor's display device; a borderless
    // window runs in that device's mode of its size.
    getAvailableRendererResolutions(r);
    // Runs between the two listings because it searches the resolutions just listed, and the
    // frequencies depend on the resolution it picks. Full screen must match size, colour depth and
    // frequency; a borderless window only its size.
    selectStartResolution(r, state.monitorInfos, state.window,
                          r->screenMode == FULLSCREEN ? MATCH_SIZE_DEPTH_AND_FREQUENCY : MATCH_SIZE);
    getAvailableRendererFrequenciesForResolution(r);
}

// The full-screen quad and the blit shader that draw a render texture to the
// window, and the neutral texture.
static bool createBuiltInResources(Renderer* r, D3D12RendererState& state, InitLog& log) {
    // Set ahead of the quad and the neutral texture, whose contents are the first to be uploaded.
    state.uploadsPending = true;
    if (!createFullScreenQuad(r, state)) return logStepFailed(log, STEP_QUAD);
    if (!createBlitShader(r, state)) return logStepFailed(log, STEP_BLIT_SHADER);
    // Without it a handle that names no live texture samples a null view (transparent black).
    createNeutralTexture(state);
    return true;
}

// The compute pass that makes the mip levels an upload lacks: its root
// signature, pipeline state and null views, and the compute queue, allocator
// and list.
static bool createMipGeneration(D3D12RendererState& state, InitLog& log) {
    ID3D12Device* device = state.device.Get();
    // The order is fixed: the pipeline state needs this root signature, and the compute list at
    // the end is created with that pipeline state as its initial one.
    if (!createRootSignature(log, device, serializeGenerateMipsRootSignature, STEP_SERIALIZE_MIPS_ROOT,
                             STEP_MIPS_ROOT, state.generateMipsRootSignature)) {
        return false;
    }
    if (!createGenerateMipsPipelineState(state)) return logStepFailed(log, STEP_MIPS_PIPELINE);
    createNullUavs(state);
    state.mipDescriptorsUsed = 0;

    const D3D12_COMMAND_QUEUE_DESC computeQueue = queueDescOf(D3D12_COMMAND_LIST_TYPE_COMPUTE);
    return runLoggedStep(log, STEP_COMPUTE_QUEUE,
                         [&] {
                             return device->CreateCommandQueue(&computeQueue,
                                                               IID_PPV_ARGS(&state.computeCommandQueue));
                         }) &&
           runLoggedStep(log, STEP_COMPUTE_ALLOCATOR,
                         [&] {
                             return device->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_COMPUTE,
                                                                   IID_PPV_ARGS(&state.computeCommandAllocator));
                         }) &&
           runLoggedStep(log, STEP_COMPUTE_LIST, [&] {
               // The list is created open and nothing here closes it, so it is ready for recording
               // when this function returns.
               return device->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_COMPUTE,
                                                state.computeCommandAllocator.Get(),
                                                state.generateMipsPipelineState.Get(),
                                                IID_PPV_ARGS(&state.computeCommandList));
           });
}

// Everything after the window, in the log's order: returns false at the first
// failed step, with the failure line written and the log closed.
static bool createDeviceObjects(Renderer* r, D3D12RendererState& state, InitLog& log) {
    // Only createSwapChain needs the factory after createDevice has filled it, so it is a local
    // and not part of the state.
    ComRef<IDXGIFactory4> factory;
    // The || chain stops at the first helper that returns false. The order cannot be changed
    // freely, as each helper reads objects that earlier ones stored in the state.
    if (!createDevice(state, log, factory) ||
        !createSwapChain(r, state, log, factory.Get()) ||
        !createFrameAllocatorAndRootSignature(state, log) ||
        !createDrawResources(r, state, log) ||
        !createCommandLists(state, log)) {
        return false;
    }
    listStartDisplayModes(r, state);
    if (!createBuiltInResources(r, state, log) || !createMipGeneration(state, log)) return false;
    // Every flush makes a fence of its own, but one refused must leave a fence
    // to wait with: the first is made here.
    return replaceFence(state) || logStepFailed(log, STEP_FENCE);
}

extern "C" bool initRenderer(Renderer* r, RendererSettings settings, const char* title) {
#if !TOVRIC_RENDERER_EMBEDS_INTERNAL
    // An existing state is kept, which is why resetStartState runs on every start. The nothrow
    // form returns null when memory runs out, so that case can be reported like other start
    // failures.
    if (!r->internal) r->internal = new (std::nothrow) D3D12RendererState();
    if (!r->internal) {
        reportStartFailure(BACKEND_NAME, "no memory for its state");
        return false;
    }
#endif
    D3D12RendererState& state = backendState(r);
    InitLog log;
    openInitLog(log);

    resetStartState(r, state);
    startConstantClasses(state.constantClasses, INITIAL_CONSTANT_CLASS_COUNT);

    // The window comes before the device because the swap chain needs its handle and the viewport
    // its client size.
    if (!createRendererWindow(&state.window, &settings, title)) {
        logLastLine(log, LOG_WINDOW_FAILED);
        reportStartFailure(BACKEND_NAME, LOG_WINDOW_FAILED);
        return false;
    }
    // Copied only now because createRendererWindow receives a pointer to settings, so the value
    // stored is the one it left there. createSwapChain and listStartDisplayModes read it from r.
    r->screenMode = settings.screenMode;
    // The window procedure has stored the client size by now; without a swap
    // chain this sets only the viewport, the scissor and the size.
    const RECT& client = state.window.windowRect;
    // Width and height are differences of the edges: left 0 and right 1280 give 1280. This has to
    // precede createDeviceObjects, which sizes the swap chain and depth buffer from the viewport.
    resizeBackBuffersOnRenderer(r, u32(client.right - client.left), u32(client.bottom - client.top));

    // The state before the program changes any: depth test and write on, back faces culled.
    // bindShaderInRenderer combines these flags with the cull code of the shader it binds.
    state.pipelineStateFlags =
        PIPELINE_KEY_DEPTH_TEST | PIPELINE_KEY_DEPTH_WRITE | (CULL_CODE_BACK << PIPELINE_KEY_CULL_SHIFT);

    // The failed step has already written its line and closed the log, so nothing more is logged
    // here.
    if (!createDeviceObjects(r, state, log)) return false;
    logLastLine(log, LOG_FINISHED);
    return true;
}
