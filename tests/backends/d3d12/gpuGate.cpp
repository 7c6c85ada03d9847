/*
 * Parks the queue on one fence and has a thread signal it after a delay, so the second fence
 * reaches 1 only once the GPU has passed the wait.
 */
#include "gpuGate.h"

#include <gtest/gtest.h>

void closeGpuGate(GpuGate& gate, ID3D12Device* device, ID3D12CommandQueue* queue, DWORD openAfterMilliseconds) {
    if (FAILED(device->CreateFence(0, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(&gate.gate))) ||
        FAILED(device->CreateFence(0, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(&gate.done)))) {
        ADD_FAILURE() << "no fences for the gate";
        return;
    }
    queue->Wait(gate.gate.Get(), 1);
    queue->Signal(gate.done.Get(), 1);
    ID3D12Fence* fence = gate.gate.Get();
    gate.opener = std::thread([fence, openAfterMilliseconds] {
        Sleep(openAfterMilliseconds);
        fence->Signal(1);
    });
}

bool gpuPassedGate(const GpuGate& gate) { return gate.done && gate.done->GetCompletedValue() >= 1; }

GpuGate::~GpuGate() {
    // The thread signals through a plain pointer, so it must end before the members release the
    // fence.
    if (opener.joinable()) opener.join();
}
