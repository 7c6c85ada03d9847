// Submissions and their fences: one frame is in flight, so every submission is
// awaited before the lists it used are reset. What a recorded frame may still
// use is retired, and released once the next frame begins.
#include "backends/d3d12/backendState.h"
#include "backends/d3d12/barriers.h"
#include "backends/d3d12/submissions.h"

// How often a wait looks whether the device is still there.
static const DWORD FENCE_POLL_MILLISECONDS = 100;

static bool deviceRemoved(D3D12RendererState& state) {
    return !state.device || state.device->GetDeviceRemovedReason() != S_OK;
}

void waitForFenceValue(D3D12RendererState& state, u64 value) {
    if (!state.fence) return;
    // A removed device never completes its fences (its completed value reads
    // all ones), so it ends the wait rather than leaving it hanging.
    while (state.fence->GetCompletedValue() < value) {
        if (state.fenceEvent && SUCCEEDED(state.fence->SetEventOnCompletion(value, state.fenceEvent))) {
            if (WaitForSingleObject(state.fenceEvent, FENCE_POLL_MILLISECONDS) == WAIT_OBJECT_0) continue;
        } else {
            Sleep(1);
        }
        if (deviceRemoved(state)) return;
    }
}

static void signalAndWait(D3D12RendererState& state, ID3D12CommandQueue* queue) {
    const u64 value = state.fenceValue;
    queue->Signal(state.fence.Get(), value);
    ++state.fenceValue;
    waitForFenceValue(state, value);
}

static void waitForGpuOn(D3D12RendererState& state, ID3D12CommandQueue* queue) {
    if (state.fence && queue) signalAndWait(state, queue);
}

void waitForGpu(D3D12RendererState& state) { waitForGpuOn(state, state.commandQueue.Get()); }

void retireResource(D3D12RendererState& state, ComRef<ID3D12Resource>& resource) {
    if (!resource) return;
    state.retiredObjects.push(ComRef<ID3D12Pageable>(resource));
    resource.Reset();
}

void retirePipelineState(D3D12RendererState& state, ComRef<ID3D12PipelineState>& pipelineState) {
    if (!pipelineState) return;
    state.retiredObjects.push(ComRef<ID3D12Pageable>(pipelineState));
    pipelineState.Reset();
}

bool replaceFence(D3D12RendererState& state) {
    ComRef<ID3D12Fence> fence;
    if (FAILED(state.device->CreateFence(0, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(&fence)))) return false;
    state.fence = fence;
    state.fenceValue = 1;
    // Without a new event the old one serves: every wait sets it anew.
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (event) {
        if (state.fenceEvent) CloseHandle(state.fenceEvent);
        state.fenceEvent = event;
    }
    return true;
}

// A new fence for every flush; later frames keep counting on it. initRenderer
// made the first, so there is always one to wait with before the list is reset.
static void submitAndWait(D3D12RendererState& state, ID3D12GraphicsCommandList* list, ID3D12CommandQueue* queue) {
    list->Close();
    ID3D12CommandList* lists[] = {list};
    queue->ExecuteCommandLists(1, lists);
    replaceFence(state);
    waitForGpuOn(state, queue);
}

static void submitResourceList(D3D12RendererState& state) {
    submitAndWait(state, state.resourceCommandList.Get(), state.commandQueue.Get());
    state.resourceCommandAllocator->Reset();
    state.resourceCommandList->Reset(state.resourceCommandAllocator.Get(), nullptr);
}

void flushResourceCommandLists(D3D12RendererState& state) {
    submitResourceList(state);
    releaseStagingBuffers(state);

    submitAndWait(state, state.computeCommandList.Get(), state.computeCommandQueue.Get());
    state.computeCommandAllocator->Reset();
    state.computeCommandList->Reset(state.computeCommandAllocator.Get(), nullptr);
    // The next mip generation sets its pipeline state and root signature again.
    state.mipGenerationsRecorded = 0;
    state.mipDescriptorsUsed = 0;

    // A compute list may not use the pixel-shader state: the direct queue moves
    // the generated textures into it, before any frame's draws sample them.
    if (state.mipGeneratedTextures.count == 0) return;
    for (u32 i = 0; i < state.mipGeneratedTextures.count; ++i) {
        recordTransition(state.resourceCommandList.Get(), state.mipGeneratedTextures[i].Get(),
                         D3D12_RESOURCE_STATE_UNORDERED_ACCESS, D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE);
    }
    state.mipGeneratedTextures.clear();
    submitResourceList(state);
}

void releaseStagingBuffers(D3D12RendererState& state) {
    for (u32 i = 0; i < state.stagingBufferCount; ++i) state.stagingBuffers[i].Reset();
    state.stagingBufferCount = 0;
}
