#pragma once
// Buffers (buffers.cpp).
#include "backends/d3d12/backendState.h"

// Upload-heap buffer of byteSize bytes in GENERIC_READ (buffers, staging, constants).
bool createUploadBuffer(ID3D12Device* device, u64 byteSize, ComRef<ID3D12Resource>& out);
