/*
 * Reads GPU results back in two steps: recordCopy and recordFrameCopy only record commands, and
 * row, pixel and depthAt look at the bytes afterwards. The caller has to execute the list and wait
 * for it in between, since the first row call maps the buffer and keeps the pointer for later
 * ones. Failures show up as null rows, a zero pixel or a depth of -1.
 */
#include "readBack.h"

#include <gtest/gtest.h>

#include <string.h>

// After the Windows headers that readBack.h brings in.
#include <directx/d3dx12.h>

bool operator==(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

std::ostream& operator<<(std::ostream& out, const Rgba& pixel) {
    return out << "(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", " << int(pixel.a) << ")";
}

const u8* ReadBackCopy::row(u32 y) const {
    if (!buffer || y >= rows) return nullptr;
    if (!mapped) {
        void* data = nullptr;
        if (FAILED(buffer->Map(0, nullptr, &data))) return nullptr;
        mapped = static_cast<u8*>(data);
    }
    // RowPitch, not the width, separates rows, because Direct3D 12 aligns it to 256 bytes: row 2
    // of a 1-texel RGBA texture starts 512 bytes after Offset.
    return mapped + footprint.Offset + u64(footprint.Footprint.RowPitch) * y;
}

ReadBackCopy recordCopy(ID3D12Device* device, ID3D12GraphicsCommandList* list, ID3D12Resource* resource,
                        u32 subresource, D3D12_RESOURCE_STATES state) {
    ReadBackCopy copy;
    D3D12_RESOURCE_DESC desc;
    resource->GetDesc(&desc);
    u64 total = 0;
    u64 rowBytes = 0;
    device->GetCopyableFootprints(&desc, subresource, 1, 0, &copy.footprint, &copy.rows, &rowBytes, &total);

    const CD3DX12_HEAP_PROPERTIES heap(D3D12_HEAP_TYPE_READBACK);
    const CD3DX12_RESOURCE_DESC bufferDesc = CD3DX12_RESOURCE_DESC::Buffer(total);
    if (FAILED(device->CreateCommittedResource(&heap, D3D12_HEAP_FLAG_NONE, &bufferDesc,
                                               D3D12_RESOURCE_STATE_COPY_DEST, nullptr,
                                               IID_PPV_ARGS(&copy.buffer)))) {
        ADD_FAILURE() << "no read-back buffer of " << total << " bytes";
        // With no rows, row answers null for every y.
        copy.rows = 0;
        return copy;
    }

    const CD3DX12_TEXTURE_COPY_LOCATION source(resource, subresource);
    const CD3DX12_TEXTURE_COPY_LOCATION destination(copy.buffer.Get(), copy.footprint);
    // Only the copied subresource changes state, and the second barrier puts it back, so later
    // commands on the list find it as before.
    const CD3DX12_RESOURCE_BARRIER toCopy =
        CD3DX12_RESOURCE_BARRIER::Transition(resource, state, D3D12_RESOURCE_STATE_COPY_SOURCE, subresource);
    list->ResourceBarrier(1, &toCopy);
    list->CopyTextureRegion(&destination, 0, 0, 0, &source, nullptr);
    const CD3DX12_RESOURCE_BARRIER back =
        CD3DX12_RESOURCE_BARRIER::Transition(resource, D3D12_RESOURCE_STATE_COPY_SOURCE, state, subresource);
    list->ResourceBarrier(1, &back);
    return copy;
}

Rgba FrameCopy::pixel(u32 x, u32 y) const {
    // Flips the bottom-left origin: at height 720, y 0 is row 719. A y of 720 wraps to a huge row
    // number, which row refuses.
    const u8* line = color.row(height - 1 - y);
    if (!line || x >= color.footprint.Footprint.Width) return {0, 0, 0, 0};
    const u8* p = line + u64(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

f32 FrameCopy::depthAt(u32 x, u32 y) const {
    const u8* line = depth.row(height - 1 - y);
    // Lies outside the 0 to 1 depth range, so a failed read can't pass for a stored depth.
    if (!line || x >= depth.footprint.Footprint.Width) return -1.0f;
    f32 value;
    memcpy(&value, line + u64(x) * 4, sizeof(value));
    return value;
}

FrameCopy recordFrameCopy(D3D12RendererState& state, u32 height) {
    FrameCopy frame;
    frame.height = height;
    frame.color = recordCopy(state.device.Get(), state.commandList.Get(), state.renderTargets[state.frameIndex].Get(),
                             0, D3D12_RESOURCE_STATE_RENDER_TARGET);
    frame.depth = recordCopy(state.device.Get(), state.commandList.Get(), state.depthBuffer.Get(), 0,
                             D3D12_RESOURCE_STATE_DEPTH_WRITE);
    return frame;
}
