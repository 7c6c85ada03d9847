#pragma once
// Descriptor heap helpers (descriptorHeaps.cpp).
#include "backends/d3d12/d3d12Api.h"

// The CPU handle of a descriptor heap's first descriptor.
D3D12_CPU_DESCRIPTOR_HANDLE heapStart(ID3D12DescriptorHeap* heap);
