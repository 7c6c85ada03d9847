/*
 * Starts the Direct3D 12 backend on one shared Renderer and reads its results back from the GPU.
 * The first start runs a whole frame and opens the next; the frame helpers likewise end the open
 * frame and begin another, so they can follow one another. Single subresources go through a
 * separate command list, which leaves the open frame alone.
 */
#include "d3d12TestSupport.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include "engine/program/programState.h"
#include "engine/program/windowProcedure.h"
#include "engine/render/programRenderer.h"
#include "stateViolationListener.h"
#include "support/runningTestFolder.h"

TOVRIC_PROGRAM_RENDERER(testRenderer);

RendererSettings defaultTestSettings() { return {1280, 720, 32, 60, WINDOWED}; }

std::string enterTestFolder() {
    std::string folder = runningTestFolder("d3d12");
    for (char& c : folder) {
        if (c == '/') c = '\\';
    }
    DeleteFileA((folder + "\\log.txt").c_str());
    SetCurrentDirectoryA(folder.c_str());
    return folder;
}

bool startBackend(const RendererSettings& settings) {
    // Both watchers start before initRenderer so that they cover the start-up too. The globals are
    // set first because the window procedure can run as soon as the window exists.
    watchForMessageBoxes();
    failTestsOnStateViolations();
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
    // Two flags, so that a failed start is not tried again: later calls fail their own test and
    // return null. Settings passed after the first call have no effect.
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
    // Draws that are only recorded in the open frame have not run yet, so this copy does not show
    // them.
    ReadBackCopy copy = recordCopy(device, list.Get(), resource, subresource, state);
    list->Close();
    ID3D12CommandList* lists[] = {list.Get()};
    backend.commandQueue->ExecuteCommandLists(1, lists);
    backend.commandQueue->Signal(fence.Get(), 1);
    // The signal is queued behind the copy, so the fence reaches 1 once the copy is done. The wait
    // gives up after 10000 sleeps, ten seconds or more. The list and its allocator are released on
    // return, which the GPU must not still be using.
    for (u32 waited = 0; fence->GetCompletedValue() < 1 && waited < 10000; ++waited) Sleep(1);
    EXPECT_EQ(fence->GetCompletedValue(), 1u) << "the copy did not finish";
    return copy;
}

FrameCopy finishFrameAndReadBack(Renderer* r) {
    // Recorded before the frame ends, while its command list still takes commands.
    FrameCopy frame = recordFrameCopy(backendState(r), r->height);
    endFrameInRenderer(r);
    swapBuffersOnRenderer(r);
    beginFrameInRenderer(r);
    return frame;
}

// Runs draw twice, so whatever it changes outside the frame changes twice; only the second frame
// is copied.
FrameCopy drawTwiceAndReadBack(Renderer* r, const std::function<void()>& draw) {
    clearFrameBuffer(r);
    draw();
    endFrameInRenderer(r);
    swapBuffersOnRenderer(r);
    beginFrameInRenderer(r);
    clearFrameBuffer(r);
    draw();
    return finishFrameAndReadBack(r);
}

bool makeTestShader(Renderer* r, Shader* shader, const char* source, VertexFormat format,
                    const UniformDesc* uniforms, u32 uniformCount) {
    *shader = Shader{};
    shader->cullMode = CULL_NONE;
    if (!loadShaderFromSourceInRenderer(r, shader, source)) return false;
    setShaderInputInRenderer(r, shader, format, uniforms, uniformCount);
    return compileShaderInRenderer(r, shader);
}


std::string fileText(const std::string& path) {
    std::string text;
    FILE* file = fopen(path.c_str(), "r");
    if (!file) return text;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, read);
    fclose(file);
    return text;
}
