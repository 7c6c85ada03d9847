#include "d3d12TestSupport.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <ostream>

#include "engine/core/programState.h"
#include "engine/core/windowProcedure.h"
#include "engine/render/programRenderer.h"

Renderer testRenderer;

RendererSettings defaultTestSettings() { return {1280, 720, 32, 60, WINDOWED}; }

bool operator==(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

std::ostream& operator<<(std::ostream& out, const Rgba& pixel) {
    return out << "(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", " << int(pixel.a) << ")";
}

std::string enterTestFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = std::string(TOVRIC_TEST_OUTPUT_DIR) + "/d3d12-" + (test ? test->test_suite_name() : "suite") +
                         "-" + (test ? test->name() : "test");
    for (char& c : folder) {
        if (c == '/') c = '\\';
    }
    CreateDirectoryA(folder.c_str(), nullptr);
    DeleteFileA((folder + "\\log.txt").c_str());
    SetCurrentDirectoryA(folder.c_str());
    return folder;
}

bool startBackend(const RendererSettings& settings) {
    programRenderer = &testRenderer;
    rendererSettings = settings;
    registerWndProc(wndProc);
    return initRenderer(&testRenderer, rendererSettings, "Game");
}

bool windowClassRegistered() {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    return GetClassInfoExW(GetModuleHandleW(nullptr), L"TovricWindowClass", &windowClass) != 0;
}

Renderer* startTestRenderer(const RendererSettings& settings) {
    static bool started = false;
    static bool ready = false;
    if (!started) {
        started = true;
        enterTestFolder();
        // The engine's window procedure keeps the window record's rectangle and the
        // program's settings up to date and passes size changes on.
        ready = startBackend(settings);
        if (ready) {
            pumpMessages();
            const f32 black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            clearColorBufferOnRenderer(&testRenderer, black);
            endFrameInRenderer(&testRenderer);
            swapBuffersOnRenderer(&testRenderer);
            beginFrameInRenderer(&testRenderer);
        }
    }
    EXPECT_TRUE(ready) << "initRenderer failed";
    return ready ? &testRenderer : nullptr;
}

const u8* ReadBackCopy::row(u32 y) const {
    if (!buffer || y >= rows) return nullptr;
    if (!mapped) {
        void* data = nullptr;
        if (FAILED(buffer->Map(0, nullptr, &data))) return nullptr;
        mapped = static_cast<u8*>(data);
    }
    return mapped + footprint.Offset + u64(footprint.Footprint.RowPitch) * y;
}

static void recordTransition(ID3D12GraphicsCommandList* list, ID3D12Resource* resource, u32 subresource,
                             D3D12_RESOURCE_STATES before, D3D12_RESOURCE_STATES after) {
    D3D12_RESOURCE_BARRIER barrier = {};
    barrier.Type = D3D12_RESOURCE_BARRIER_TYPE_TRANSITION;
    barrier.Transition.pResource = resource;
    barrier.Transition.Subresource = subresource;
    barrier.Transition.StateBefore = before;
    barrier.Transition.StateAfter = after;
    list->ResourceBarrier(1, &barrier);
}

ReadBackCopy recordCopy(ID3D12Device* device, ID3D12GraphicsCommandList* list, ID3D12Resource* resource,
                        u32 subresource, D3D12_RESOURCE_STATES state) {
    ReadBackCopy copy;
    D3D12_RESOURCE_DESC desc;
    resource->GetDesc(&desc);
    u64 total = 0;
    u64 rowBytes = 0;
    device->GetCopyableFootprints(&desc, subresource, 1, 0, &copy.footprint, &copy.rows, &rowBytes, &total);

    D3D12_HEAP_PROPERTIES heap = {};
    heap.Type = D3D12_HEAP_TYPE_READBACK;
    D3D12_RESOURCE_DESC bufferDesc = {};
    bufferDesc.Dimension = D3D12_RESOURCE_DIMENSION_BUFFER;
    bufferDesc.Width = total;
    bufferDesc.Height = 1;
    bufferDesc.DepthOrArraySize = 1;
    bufferDesc.MipLevels = 1;
    bufferDesc.SampleDesc.Count = 1;
    bufferDesc.Layout = D3D12_TEXTURE_LAYOUT_ROW_MAJOR;
    if (FAILED(device->CreateCommittedResource(&heap, D3D12_HEAP_FLAG_NONE, &bufferDesc,
                                               D3D12_RESOURCE_STATE_COPY_DEST, nullptr,
                                               IID_PPV_ARGS(&copy.buffer)))) {
        ADD_FAILURE() << "no read-back buffer of " << total << " bytes";
        copy.rows = 0;
        return copy;
    }

    D3D12_TEXTURE_COPY_LOCATION source = {};
    source.pResource = resource;
    source.Type = D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX;
    source.SubresourceIndex = subresource;
    D3D12_TEXTURE_COPY_LOCATION destination = {};
    destination.pResource = copy.buffer.Get();
    destination.Type = D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT;
    destination.PlacedFootprint = copy.footprint;
    recordTransition(list, resource, subresource, state, D3D12_RESOURCE_STATE_COPY_SOURCE);
    list->CopyTextureRegion(&destination, 0, 0, 0, &source, nullptr);
    recordTransition(list, resource, subresource, D3D12_RESOURCE_STATE_COPY_SOURCE, state);
    return copy;
}

ReadBackCopy readSubresourceNow(Renderer* r, ID3D12Resource* resource, u32 subresource,
                                D3D12_RESOURCE_STATES state) {
    D3D12RendererState& backend = backendState(r);
    ID3D12Device* device = backend.device.Get();
    ComRef<ID3D12CommandAllocator> allocator;
    ComRef<ID3D12GraphicsCommandList> list;
    ComRef<ID3D12Fence> fence;
    if (FAILED(device->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_DIRECT, IID_PPV_ARGS(&allocator))) ||
        FAILED(device->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_DIRECT, allocator.Get(), nullptr,
                                         IID_PPV_ARGS(&list))) ||
        FAILED(device->CreateFence(0, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(&fence)))) {
        ADD_FAILURE() << "no list to copy with";
        return ReadBackCopy();
    }
    ReadBackCopy copy = recordCopy(device, list.Get(), resource, subresource, state);
    list->Close();
    ID3D12CommandList* lists[] = {list.Get()};
    backend.m_commandQueue->ExecuteCommandLists(1, lists);
    backend.m_commandQueue->Signal(fence.Get(), 1);
    for (u32 waited = 0; fence->GetCompletedValue() < 1 && waited < 10000; ++waited) Sleep(1);
    EXPECT_EQ(fence->GetCompletedValue(), 1u) << "the copy did not finish";
    return copy;
}

Rgba FrameCopy::pixel(u32 x, u32 y) const {
    const u8* line = color.row(height - 1 - y);
    if (!line || x >= color.footprint.Footprint.Width) return {0, 0, 0, 0};
    const u8* p = line + u64(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

f32 FrameCopy::depthAt(u32 x, u32 y) const {
    const u8* line = depth.row(height - 1 - y);
    if (!line || x >= depth.footprint.Footprint.Width) return -1.0f;
    f32 value;
    memcpy(&value, line + u64(x) * 4, sizeof(value));
    return value;
}

FrameCopy finishFrameAndReadBack(Renderer* r) {
    D3D12RendererState& backend = backendState(r);
    FrameCopy frame;
    frame.height = r->height;
    frame.color = recordCopy(backend.device.Get(), backend.commandList.Get(),
                             backend.m_renderTargets[backend.frameIndex].Get(), 0,
                             D3D12_RESOURCE_STATE_RENDER_TARGET);
    frame.depth = recordCopy(backend.device.Get(), backend.commandList.Get(), backend.depthBuffer.Get(), 0,
                             D3D12_RESOURCE_STATE_DEPTH_WRITE);
    endFrameInRenderer(r);
    swapBuffersOnRenderer(r);
    beginFrameInRenderer(r);
    return frame;
}

bool makeTestShader(Renderer* r, Shader* shader, const char* source, VertexFormat format,
                    const UniformDesc* uniforms, u32 uniformCount) {
    *shader = Shader{};
    if (!loadShaderFromSourceInRenderer(r, shader, source)) return false;
    setShaderInputInRenderer(r, shader, format, uniforms, uniformCount);
    return compileShaderInRenderer(r, shader);
}

void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::string fileText(const std::string& path) {
    std::string text;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return text;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, read);
    fclose(file);
    return text;
}
