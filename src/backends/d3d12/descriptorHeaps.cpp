/*
 * Turns the heap-start query, here in its out-parameter form, into a returned handle that callers
 * can offset or pass straight on.
 */
#include "backends/d3d12/descriptorHeaps.h"

D3D12_CPU_DESCRIPTOR_HANDLE heapStart(ID3D12DescriptorHeap* heap) {
    D3D12_CPU_DESCRIPTOR_HANDLE start;
    heap->GetCPUDescriptorHandleForHeapStart(&start);
    return start;
}
