// The constant ring: every draw copies its shader's constant block into a fresh
// block of one persistently mapped upload buffer and binds that block's view.
// Blocks come in size classes of 256-byte steps, each class a run of blocks with
// one view each (written only when the ring grows). A frame that asks a class
// for more blocks than it has skips those draws and grows the class for the
// next frame; the ring never shrinks.
#include "backends/d3d12/backendState.h"
#include "backends/d3d12/buffers.h"
#include "backends/d3d12/constantRing.h"
#include "backends/d3d12/submissions.h"
#include "backends/d3d12/textureSlots.h"
#include <string.h>

bool allocateConstantBuffer(D3D12RendererState& state, const void* block, u64 byteCount) {
    if (byteCount < CONSTANT_REGISTER_BYTES || byteCount % CONSTANT_REGISTER_BYTES != 0) return false;
    state.constantBytesNeeded += byteCount;
    const u32 k = u32(byteCount / CONSTANT_REGISTER_BYTES - 1);
    if (k >= state.constantClasses.count)
        extendConstantClasses(state.constantClasses, k + 1, TEXTURE_VIEW_DESCRIPTOR_COUNT);

    ConstantSizeClass& sizeClass = state.constantClasses[k];
    const u64 offset = sizeClass.byteOffset + sizeClass.blockSize * sizeClass.used;
    ++sizeClass.used;
    if (sizeClass.used > sizeClass.capacity) {
        // Ten blocks of headroom per refused request, so that a growing scene
        // does not skip draws frame after frame.
        state.constantRingGrow = true;
        sizeClass.used += 10;
        state.constantBytesNeeded += 10 * byteCount;
        return false;
    }
    if (!state.constantBufferMapped || !state.cbvSrvHeap || offset + byteCount > state.constantBufferSize) return false;

    memcpy(state.constantBufferMapped + offset, block, size_t(byteCount));
    D3D12_GPU_DESCRIPTOR_HANDLE view;
    state.cbvSrvHeap->GetGPUDescriptorHandleForHeapStart(&view);
    view.ptr += sizeClass.nextDescriptor * state.cbvSrvUavDescriptorSize;
    ++sizeClass.nextDescriptor;
    state.commandList->SetGraphicsRootDescriptorTable(ROOT_CONSTANTS_PARAMETER, view);
    return true;
}

// Makes a constant buffer of bufferBytes (mapped) and a cbvSrvHeap with room for
// at least viewCount constant views, and only then lets the old ones go, so that
// a refusal leaves the ring's buffer, heap and views as they were.
static bool replaceConstantMemory(D3D12RendererState& state, u64 bufferBytes, u64 viewCount) {
    ComRef<ID3D12Resource> buffer;
    if (!createUploadBuffer(state.device.Get(), bufferBytes, buffer)) return false;
    const D3D12_RANGE nothingRead = {0, 0};
    void* mapped = nullptr;
    if (FAILED(buffer->Map(0, &nothingRead, &mapped)) || !mapped) return false;

    // Every shader-visible CBV/SRV/UAV heap can take seconds to create (Wine's
    // Direct3D 12 over Vulkan). So the heap holds room for more constant views
    // than the classes have yet (the ring's growth then only writes views into
    // it, until it outgrows that room too), and the mip generations share it.
    const u64 descriptorCount = viewCount * 2 > CONSTANT_VIEWS_AT_LEAST ? viewCount * 2 : CONSTANT_VIEWS_AT_LEAST;
    D3D12_DESCRIPTOR_HEAP_DESC heapDesc = {};
    heapDesc.Type = D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV;
    heapDesc.NumDescriptors = UINT(TEXTURE_VIEW_DESCRIPTOR_COUNT + descriptorCount + MIP_DESCRIPTOR_RANGE);
    heapDesc.Flags = D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE;
    ComRef<ID3D12DescriptorHeap> heap;
    if (FAILED(state.device->CreateDescriptorHeap(&heapDesc, IID_PPV_ARGS(&heap)))) return false;

    // Mip generations recorded but not yet run still use the old heap's range.
    if (state.mipGenerationsRecorded > 0) flushResourceCommandLists(state);
    if (state.constantBufferMapped && state.constantBuffer) state.constantBuffer->Unmap(0, nullptr);
    state.constantBuffer = buffer;
    state.constantBufferMapped = static_cast<u8*>(mapped);
    state.constantBufferSize = bufferBytes;
    state.cbvSrvHeap = heap;
    state.constantDescriptorCount = descriptorCount;
    state.mipDescriptorBase = TEXTURE_VIEW_DESCRIPTOR_COUNT + u32(descriptorCount);
    for (u32 slot = 0; slot < state.nextUnusedTextureSlot && slot < TEXTURE_SLOT_COUNT; ++slot)
        writeTextureView(state, slot, state.textureSlots[slot].resource.Get());
    writeNeutralTextureView(state);
    state.constantRunningOffset = 0;
    return true;
}

bool createConstantBufferHeap(Renderer* r, u64 byteSize) {
    D3D12RendererState& state = backendState(r);
    // The buffer must hold every class's blocks, whatever the bytes asked for.
    const u64 layoutBytes = constantClassBytes(state.constantClasses);
    return replaceConstantMemory(state, byteSize > layoutBytes ? byteSize : layoutBytes,
                                 constantClassBlocks(state.constantClasses));
}

static void writeConstantViews(D3D12RendererState& state) {
    state.constantRunningOffset = 0;
    D3D12_CPU_DESCRIPTOR_HANDLE view;
    state.cbvSrvHeap->GetCPUDescriptorHandleForHeapStart(&view);
    view.ptr += SIZE_T(TEXTURE_VIEW_DESCRIPTOR_COUNT) * state.cbvSrvUavDescriptorSize;
    const D3D12_GPU_VIRTUAL_ADDRESS base = state.constantBuffer->GetGPUVirtualAddress();
    for (u32 k = 0; k < state.constantClasses.count; ++k) {
        const ConstantSizeClass& sizeClass = state.constantClasses[k];
        for (u64 j = 0; j < sizeClass.capacity; ++j) {
            D3D12_CONSTANT_BUFFER_VIEW_DESC desc = {base + state.constantRunningOffset, UINT(sizeClass.blockSize)};
            state.device->CreateConstantBufferView(&desc, view);
            state.constantRunningOffset += sizeClass.blockSize;
            view.ptr += state.cbvSrvUavDescriptorSize;
        }
    }
}

void prepareConstantRing(Renderer* r) {
    D3D12RendererState& state = backendState(r);
    // The grown classes take over only once there is memory for them: without
    // it the ring keeps its classes and views, and grows at a later frame.
    ConstantClassTable grown;
    if (state.constantRingGrow) {
        grown = state.constantClasses;
        growConstantClasses(grown);
    }
    const ConstantClassTable& wanted = state.constantRingGrow ? grown : state.constantClasses;
    const u64 layoutBytes = constantClassBytes(wanted);
    bool fits = true;
    bool rewriteViews = false;
    if (state.constantBytesNeeded > state.constantBufferSize || constantClassBlocks(wanted) > state.constantDescriptorCount ||
        layoutBytes > state.constantBufferSize) {
        u64 size = state.constantBytesNeeded > state.constantBufferSize ? state.constantBytesNeeded
                                                                        : state.constantBufferSize;
        if (size < layoutBytes) size = layoutBytes;
        fits = replaceConstantMemory(state, size, constantClassBlocks(wanted));
        // A new heap has no constant views yet.
        rewriteViews = fits;
    }
    if (state.constantRingGrow && fits) {
        state.constantClasses = std::move(grown);
        rewriteViews = true;
    }
    state.constantRingGrow = false;
    if (rewriteViews) writeConstantViews(state);

    startConstantFrame(state.constantClasses, TEXTURE_VIEW_DESCRIPTOR_COUNT);
    state.constantBytesNeeded = 0;
}
