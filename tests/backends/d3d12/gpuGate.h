#pragma once
// Holds the GPU back on purpose, so that a test sees for certain whether the
// backend waits for it: the direct queue waits on a gate fence, then signals a
// fence of its own ("done"), and a thread of the test opens the gate after a
// delay. What the backend lets go without waiting goes while "done" is still
// pending; a backend that waits is held for the delay only.
#include <thread>

#include "backends/d3d12/rendererInternal.h"

struct GpuGate {
    ComRef<ID3D12Fence> gate;
    ComRef<ID3D12Fence> done;
    std::thread opener;
    // Waits for the thread to open the gate: a test that stops early leaves none running.
    ~GpuGate();
};

// Closes the gate on the queue behind the work submitted so far and starts the
// thread that opens it after the delay. The test fails when the fences cannot
// be made.
void closeGpuGate(GpuGate& gate, ID3D12Device* device, ID3D12CommandQueue* queue, DWORD openAfterMilliseconds = 400);
// Whether the GPU has run everything up to the gate and past it.
bool gpuPassedGate(const GpuGate& gate);
