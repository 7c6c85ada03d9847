#pragma once
// Copies of render targets, depth buffers and textures read back from the GPU
// into memory, so that tests see what Direct3D 12 itself holds. Free of the
// Renderer's form: the linked backend's tests and the library's test share it.
#include <ostream>

#include "backends/d3d12/rendererInternal.h"

struct Rgba {
    u8 r, g, b, a;
};
bool operator==(const Rgba& a, const Rgba& b);
std::ostream& operator<<(std::ostream& out, const Rgba& pixel);

// One subresource copied into a read-back buffer. Readable once the list that
// recorded the copy has been executed and awaited.
struct ReadBackCopy {
    ComRef<ID3D12Resource> buffer;
    D3D12_PLACED_SUBRESOURCE_FOOTPRINT footprint;
    u32 rows;
    // Bytes of row y (0 is the top row), or null when the copy holds no such row.
    // The buffer is mapped on first use, after the GPU has written it.
    const u8* row(u32 y) const;
    mutable u8* mapped = nullptr;
};

// Records on `list` a copy of one subresource of `resource`, which is in
// `state` before and after.
ReadBackCopy recordCopy(ID3D12Device* device, ID3D12GraphicsCommandList* list, ID3D12Resource* resource,
                        u32 subresource, D3D12_RESOURCE_STATES state);

// The back buffer and the depth buffer of a frame.
struct FrameCopy {
    ReadBackCopy color;
    ReadBackCopy depth;
    // Bottom-left origin, as the interface counts.
    Rgba pixel(u32 x, u32 y) const;
    f32 depthAt(u32 x, u32 y) const;
    u32 height;
};
// Records on the frame's list copies of the current back buffer (a render
// target) and of the depth buffer; readable once the frame has run.
FrameCopy recordFrameCopy(D3D12RendererState& state, u32 height);
