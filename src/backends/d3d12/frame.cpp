// The frame cycle: recording a frame, submitting it with the pending uploads,
// waiting for the GPU, and following a change of the back-buffer size. Here
// endFrameInRenderer submits and presents; swapBuffersOnRenderer only waits.
#include "backends/d3d12/backendState.h"
#include "backends/d3d12/barriers.h"
#include "backends/d3d12/constantRing.h"
#include "backends/d3d12/descriptorHeaps.h"
#include "backends/d3d12/frame.h"
#include "backends/d3d12/submissions.h"
#include "backends/d3d12/textureSlots.h"
#include "engine/render/resizeCallbacks.h"

// After the Windows headers that backendState.h brings in.
#include <directx/d3dx12.h>

// A bottom-left rectangle {x0, y1, x1, y0} in a target of the given height as a Direct3D one.
static D3D12_RECT toTopLeftRect(const i32 scissor[4], u32 targetHeight) {
    // Elements 1 and 3 are the top and bottom edges measured from the bottom, so subtracting each
    // from the height flips them: {10, 110, 210, 10} in a target 720 high gives left 10, top 610,
    // right 210, bottom 710.
    return {scissor[0], LONG(targetHeight) - scissor[1], scissor[2], LONG(targetHeight) - scissor[3]};
}

// frameIndex picks the buffer, so it must not change between the transition in
// beginFrameInRenderer and the one back in endFrameInRenderer.
void recordBackBufferTransition(D3D12RendererState& state, D3D12_RESOURCE_STATES before,
                                D3D12_RESOURCE_STATES after) {
    recordTransition(state.commandList.Get(), state.renderTargets[state.frameIndex].Get(), before, after);
}

bool createBackBufferViews(D3D12RendererState& state) {
    D3D12_CPU_DESCRIPTOR_HANDLE view = heapStart(state.rtvHeap.Get());
    bool created = true;
    for (u32 n = 0; n < BACK_BUFFER_COUNT; ++n) {
        state.renderTargets[n].Reset();
        if (SUCCEEDED(state.swapChain->GetBuffer(n, IID_PPV_ARGS(&state.renderTargets[n])))) {
            state.device->CreateRenderTargetView(state.renderTargets[n].Get(), nullptr, view);
        } else {
            created = false;
        }
        // The handle steps on even after a failed GetBuffer, so buffer n keeps descriptor n, which
        // beginFrameInRenderer relies on when it offsets by frameIndex.
        view.ptr += state.rtvDescriptorSize;
    }
    return created;
}

// The clears address the window's back buffer as the Renderer now describes it.
void targetWindow(Renderer* r, D3D12RendererState& state, D3D12_CPU_DESCRIPTOR_HANDLE rtv) {
    state.windowTarget.rtv = rtv;
    state.currentTarget.rtv = rtv;
    for (u32 i = 0; i < 4; ++i) state.currentTarget.scissor[i] = r->scissor[i];
    // The height is kept with the scissor because the clears flip their rectangle against it. The
    // depth view is not touched here; beginFrameInRenderer sets it.
    state.currentTarget.width = r->width;
    state.currentTarget.height = r->height;
}

bool createDepthBuffer(ComRef<ID3D12Resource>& depthBuffer, ID3D12Device* device, ID3D12DescriptorHeap* dsvHeap,
                       u32 width, u32 height) {
    const CD3DX12_HEAP_PROPERTIES heap(D3D12_HEAP_TYPE_DEFAULT);
    const CD3DX12_RESOURCE_DESC desc = CD3DX12_RESOURCE_DESC::Tex2D(DXGI_FORMAT_D32_FLOAT, width, height, 1, 0, 1, 0,
                                                                    D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL);
    // This matches the depth that clearFrameBuffer clears to; a clear to another value would lose
    // the fast path and draw a debug-layer warning.
    D3D12_CLEAR_VALUE clear = {};
    clear.Format = DXGI_FORMAT_D32_FLOAT;
    clear.DepthStencil.Depth = 1.0f;
    // A refused buffer leaves the old one and its view, which then still name a
    // live resource.
    ComRef<ID3D12Resource> created;
    // The buffer starts in the depth-write state, so a frame can bind and clear it without
    // recording a transition first.
    if (FAILED(device->CreateCommittedResource(&heap, D3D12_HEAP_FLAG_NONE, &desc, D3D12_RESOURCE_STATE_DEPTH_WRITE,
                                               &clear, IID_PPV_ARGS(&created)))) {
        return false;
    }
    D3D12_DEPTH_STENCIL_VIEW_DESC view = {};
    view.Format = DXGI_FORMAT_D32_FLOAT;
    view.ViewDimension = D3D12_DSV_DIMENSION_TEXTURE2D;
    // The new view overwrites the descriptor at the heap start, so the handle that frames bind
    // stays the same across a resize.
    device->CreateDepthStencilView(created.Get(), &view, heapStart(dsvHeap));
    // This drops the reference to the old buffer, so the GPU must have finished with it before the
    // call.
    depthBuffer = created;
    return true;
}

static bool depthBufferHasSize(const D3D12RendererState& state, u32 width, u32 height) {
    // A missing buffer counts as a wrong size, which makes beginFrameInRenderer try to create one.
    if (!state.depthBuffer) return false;
    D3D12_RESOURCE_DESC desc;
    state.depthBuffer->GetDesc(&desc);
    return desc.Width == width && desc.Height == height;
}

void recordBackBufferSize(Renderer* r, D3D12RendererState& state, u32 width, u32 height) {
    state.viewport = {0.0f, 0.0f, f32(width), f32(height), 0.0f, 1.0f};
    // The order is {x0, y1, x1, y0} from the bottom left, so the height comes second: 1280 x 720
    // is stored as {0, 720, 1280, 0}.
    r->scissor[0] = 0;
    r->scissor[1] = i32(height);
    r->scissor[2] = i32(width);
    r->scissor[3] = 0;
    r->width = width;
    r->height = height;
}

extern "C" void registerForOnResizeInRenderer(Renderer* r, ResizeCallbackFunction function, void* userData) {
    // Registering calls nothing. The function runs inside a beginFrameInRenderer that finds
    // backBuffersResized set, not inside resizeBackBuffersOnRenderer.
    backendState(r).resizeCallbacks.push({function, userData});
}

extern "C" void resizeBackBuffersOnRenderer(Renderer* r, u32 width, u32 height) {
#if !TOVRIC_RENDERER_EMBEDS_INTERNAL
    // The library's state exists from initRenderer to cleanupRenderer only.
    if (!r->internal) return;
#endif
    D3D12RendererState& state = backendState(r);
    recordBackBufferSize(r, state, width, height);
    // Without a swap chain the call still has an effect: the new size, scissor and viewport are
    // already recorded above.
    if (!state.swapChain) return;

    // ResizeBuffers fails while references to the back buffers remain, and the GPU must be done
    // with them before they are released. Hence the wait, then the resets, then the resize.
    waitForGpu(state);
    for (u32 n = 0; n < BACK_BUFFER_COUNT; ++n) state.renderTargets[n].Reset();
    state.swapChain->ResizeBuffers(BACK_BUFFER_COUNT, width, height, DXGI_FORMAT_R8G8B8A8_UNORM, 0);

    if (!state.frameSubmitted) {
        // No frame submitted yet: the views follow at once.
        createBackBufferViews(state);
        // The depth buffer may still have the old size here; beginFrameInRenderer compares it with
        // the viewport and recreates it.
        targetWindow(r, state, heapStart(state.rtvHeap.Get()));
        return;
    }
    // Resizing can change which buffer is current, so the index is read again. The views, the
    // depth buffer and the callbacks are left to the next beginFrameInRenderer, which the flag
    // tells of the change.
    state.frameIndex = state.swapChain->GetCurrentBackBufferIndex();
    r->backBuffersResized = true;
}

extern "C" void beginFrameInRenderer(Renderer* r) {
    D3D12RendererState& state = backendState(r);
    // A reset command list has no buffers bound. Without clearing these handles,
    // drawIndexedInRenderer would skip the bind for a buffer that was bound last in the previous
    // frame.
    r->boundVertexBuffer = RENDERER_NO_HANDLE;
    r->boundIndexBuffer = RENDERER_NO_HANDLE;
    // The last frame has been awaited, so nothing uses what it retired now.
    state.retiredObjects.clear();
    releaseRetiredTextureViews(state);

    // The allocator may be reset only when the GPU has finished its commands, which the wait in
    // swapBuffersOnRenderer provides, and the list only when it is closed, as endFrameInRenderer
    // leaves it.
    state.commandAllocator->Reset();
    state.commandList->Reset(state.commandAllocator.Get(), nullptr);

    // The stored viewport holds the back-buffer size from recordBackBufferSize;
    // setViewPortOnRenderer does not alter it. A zero width or height cannot make a texture, so
    // the old depth buffer is then kept.
    const u32 width = u32(state.viewport.Width);
    const u32 height = u32(state.viewport.Height);
    if (r->backBuffersResized) {
        createBackBufferViews(state);
        if (width != 0 && height != 0) {
            createDepthBuffer(state.depthBuffer, state.device.Get(), state.dsvHeap.Get(), width, height);
        }
        r->backBuffersResized = false;
        // The callbacks run while the list is already recording but before the heap, root
        // signature and targets are set on it, so they cannot count on those bindings.
        callResizeCallbacks(state.resizeCallbacks, r);
    } else if (width != 0 && height != 0 && !depthBufferHasSize(state, width, height)) {
        // The depth buffer of the last resize was refused: the frame goes on
        // with the old one, and each frame asks again.
        createDepthBuffer(state.depthBuffer, state.device.Get(), state.dsvHeap.Get(), width, height);
    }

    prepareConstantRing(r);

    ID3D12GraphicsCommandList* list = state.commandList.Get();
    recordBackBufferTransition(state, D3D12_RESOURCE_STATE_PRESENT, D3D12_RESOURCE_STATE_RENDER_TARGET);
    // Resetting the list dropped its state, so the heap, root signature, viewport, scissor,
    // targets and topology are all set again in every frame.
    ID3D12DescriptorHeap* heaps[] = {state.cbvSrvHeap.Get()};
    list->SetDescriptorHeaps(1, heaps);
    list->SetGraphicsRootSignature(state.rootSignature.Get());
    list->RSSetViewports(1, &state.viewport);
    const D3D12_RECT scissor = toTopLeftRect(r->scissor, r->height);
    list->RSSetScissorRects(1, &scissor);

    D3D12_CPU_DESCRIPTOR_HANDLE rtv = heapStart(state.rtvHeap.Get());
    // This is the same step as in createBackBufferViews: with descriptors of 32 bytes, buffer 1
    // has its view 32 bytes after the heap start.
    rtv.ptr += SIZE_T(state.rtvDescriptorSize) * state.frameIndex;
    targetWindow(r, state, rtv);
    state.windowTarget.dsv = heapStart(state.dsvHeap.Get());
    state.currentTarget.dsv = state.windowTarget.dsv;
    list->OMSetRenderTargets(1, &state.windowTarget.rtv, FALSE, &state.windowTarget.dsv);
    list->IASetPrimitiveTopology(D3D_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
}

extern "C" void endFrameInRenderer(Renderer* r) {
    D3D12RendererState& state = backendState(r);
    r->currentShader = nullptr;
    // Present needs the buffer back in the present state, so this must be the last transition
    // recorded before the list closes.
    recordBackBufferTransition(state, D3D12_RESOURCE_STATE_RENDER_TARGET, D3D12_RESOURCE_STATE_PRESENT);
    state.commandList->Close();
    // The uploads run before the frame that draws with them.
    if (state.uploadsPending) {
        state.uploadsPending = false;
        flushResourceCommandLists(state);
    }
    ID3D12CommandList* lists[] = {state.commandList.Get()};
    state.commandQueue->ExecuteCommandLists(1, lists);
    // From here on a resize no longer rebuilds the views at once but leaves them to the next
    // beginFrameInRenderer.
    state.frameSubmitted = true;
    // Sampler bindings end with the list, so none may count as bound when the next one starts.
    for (u32& sampler : state.boundSamplers) sampler = RENDERER_NO_HANDLE;
    state.swapChain->Present(1, 0);
}

extern "C" void swapBuffersOnRenderer(Renderer* r) {
    D3D12RendererState& state = backendState(r);
    // This belongs between endFrameInRenderer and the next beginFrameInRenderer: the wait allows
    // the allocator reset there, and the index is read after Present has moved on to another
    // buffer.
    waitForGpu(state);
    state.frameIndex = state.swapChain->GetCurrentBackBufferIndex();
}

extern "C" void clearColorBufferOnRenderer(Renderer* r, const f32 rgba[4]) {
    D3D12RendererState& state = backendState(r);
    // Clears ignore the scissor set on the command list, so the rectangle is passed explicitly to
    // keep them inside it.
    const D3D12_RECT rect = toTopLeftRect(state.currentTarget.scissor, state.currentTarget.height);
    state.commandList->ClearRenderTargetView(state.currentTarget.rtv, rgba, 1, &rect);
}

extern "C" void clearFrameBuffer(Renderer* r) {
    D3D12RendererState& state = backendState(r);
    const D3D12_RECT rect = toTopLeftRect(state.currentTarget.scissor, state.currentTarget.height);
    const f32 colour[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    state.commandList->ClearRenderTargetView(state.currentTarget.rtv, colour, 1, &rect);
    state.commandList->ClearDepthStencilView(state.currentTarget.dsv, D3D12_CLEAR_FLAG_DEPTH, 1.0f, 0, 1, &rect);
}

// The y axis is flipped as for scissors: y 20 and height 100 in a back buffer 720 high give a top
// edge of 720 - 20 - 100 = 600. The height is made signed first so that a viewport reaching above
// the target gets a negative top.
extern "C" void setViewPortOnRenderer(Renderer* r, i32 x, i32 y, i32 width, i32 height) {
    // Not stored: the next frame starts again with the whole back buffer.
    const D3D12_VIEWPORT viewport = {f32(x), f32(i32(r->height) - y - height), f32(width), f32(height), 0.0f, 1.0f};
    backendState(r).commandList->RSSetViewports(1, &viewport);
}

extern "C" void setScissorOnRenderer(Renderer* r, i32 x0, i32 y0, i32 x1, i32 y1) {
    D3D12RendererState& state = backendState(r);
    // The corners are reordered into the stored form {x0, y1, x1, y0}. Both copies are written so
    // that the clears follow the draws. Unlike the viewport, this scissor carries over to the next
    // frame, which starts from r->scissor.
    const i32 scissor[4] = {x0, y1, x1, y0};
    for (u32 i = 0; i < 4; ++i) {
        r->scissor[i] = scissor[i];
        state.currentTarget.scissor[i] = scissor[i];
    }
    const D3D12_RECT rect = toTopLeftRect(r->scissor, r->height);
    state.commandList->RSSetScissorRects(1, &rect);
}
