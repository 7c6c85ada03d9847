// Textures: default-heap resources filled by copies recorded on the resource
// list through staging buffers, with the missing mip levels made by the compute
// pass. Both lists run at the next endFrameInRenderer, before the frame's draws.
// Every texture samples with linear filtering and mirrored repeat until a
// sampler setter says otherwise. A handle that names no live texture, and a live
// one whose upload was refused, sample the neutral texture, one opaque black
// texel, as OpenGL samples a texture without an image. A depth upload makes one
// level of 32-bit floats from one byte per texel, as OpenGL reads depth data.
#include <stdlib.h>
#include <string.h>

#include "backends/d3d12/backendState.h"
#include "backends/d3d12/barriers.h"
#include "backends/d3d12/buffers.h"
#include "backends/d3d12/mipGeneration.h"
#include "backends/d3d12/submissions.h"
#include "backends/d3d12/textureSlots.h"
#include "backends/d3d12/textures.h"
#include "engine/render/textureLevels.h"

// After the Windows headers that backendState.h brings in.
#include <directx/d3dx12.h>

// Direct3D 12's largest 2D texture at feature level 11_0.
static const i32 MAX_TEXTURE_SIZE = D3D12_REQ_TEXTURE2D_U_OR_V_DIMENSION;

extern "C" i32 getMaxTextureSizeInRenderer(Renderer*) { return MAX_TEXTURE_SIZE; }

static DXGI_FORMAT textureFormat(PixelFormat format) {
    switch (format) {
    case PIXEL_FORMAT_R8: return DXGI_FORMAT_R8_UNORM;
    case PIXEL_FORMAT_BGRA: return DXGI_FORMAT_B8G8R8A8_UNORM;
    case PIXEL_FORMAT_BC1: return DXGI_FORMAT_BC1_UNORM;
    case PIXEL_FORMAT_BC2: return DXGI_FORMAT_BC2_UNORM;
    case PIXEL_FORMAT_BC3: return DXGI_FORMAT_BC3_UNORM;
    default: return DXGI_FORMAT_R8G8B8A8_UNORM;
    }
}

// Bytes of one texel of the uncompressed formats above.
static u32 texelBytes(DXGI_FORMAT format) { return format == DXGI_FORMAT_R8_UNORM ? 1 : 4; }

// RGB or BGR pixels as RGBA with opaque alpha; null when there are none.
static u8* expandToRgba(const u8* pixels, u64 pixelCount, bool bgr) {
    if (pixelCount == 0) return nullptr;
    u8* out = static_cast<u8*>(malloc(size_t(pixelCount * 4)));
    if (!out) return nullptr;
    for (u64 i = 0; i < pixelCount; ++i) {
        const u8* in = pixels + 3 * i;
        out[4 * i + 0] = bgr ? in[2] : in[0];
        out[4 * i + 1] = in[1];
        out[4 * i + 2] = bgr ? in[0] : in[2];
        out[4 * i + 3] = 255;
    }
    return out;
}

// Depth bytes (0 near, 255 far, as OpenGL reads them) as the 32-bit floats of a
// depth texture; null when there are none.
static u8* depthBytesAsFloats(const u8* bytes, u64 count) {
    if (count == 0) return nullptr;
    f32* out = static_cast<f32*>(malloc(size_t(count * 4)));
    if (!out) return nullptr;
    for (u64 i = 0; i < count; ++i) out[i] = f32(bytes[i]) / 255.0f;
    return reinterpret_cast<u8*>(out);
}

// Whether the compute pass can write the format: typed UAV loads and stores.
// A device that cannot answer is taken to support it.
static bool canGenerateMips(ID3D12Device* device, DXGI_FORMAT format) {
    D3D12_FEATURE_DATA_FORMAT_SUPPORT support = {format, D3D12_FORMAT_SUPPORT1_NONE, D3D12_FORMAT_SUPPORT2_NONE};
    if (FAILED(device->CheckFeatureSupport(D3D12_FEATURE_FORMAT_SUPPORT, &support, sizeof(support)))) return true;
    return (support.Support1 & D3D12_FORMAT_SUPPORT1_TYPED_UNORDERED_ACCESS_VIEW) &&
           (support.Support2 & D3D12_FORMAT_SUPPORT2_UAV_TYPED_LOAD) &&
           (support.Support2 & D3D12_FORMAT_SUPPORT2_UAV_TYPED_STORE);
}

static bool createTexture(ID3D12Device* device, u32 width, u32 height, u32 mipLevels, DXGI_FORMAT format,
                          D3D12_RESOURCE_FLAGS flags, ComRef<ID3D12Resource>& out) {
    const CD3DX12_HEAP_PROPERTIES heap(D3D12_HEAP_TYPE_DEFAULT, 1, 1);
    const CD3DX12_RESOURCE_DESC desc = CD3DX12_RESOURCE_DESC::Tex2D(format, width, height, 1, UINT16(mipLevels), 1, 0,
                                                                    flags);
    return SUCCEEDED(device->CreateCommittedResource(&heap, D3D12_HEAP_FLAG_NONE, &desc,
                                                     D3D12_RESOURCE_STATE_COPY_DEST, nullptr, IID_PPV_ARGS(&out)));
}

// Records the copy of levelCount levels laid one after the other in pixels.
static bool recordLevelCopies(D3D12RendererState& state, ID3D12Resource* texture, const u8* pixels, u32 width,
                              u32 height, u32 levelCount, PixelFormat format, DXGI_FORMAT dxgiFormat) {
    if (state.stagingBufferCount >= STAGING_BUFFER_CAPACITY) flushResourceCommandLists(state);
    ComRef<ID3D12Resource>& staging = state.stagingBuffers[state.stagingBufferCount];
    if (!createUploadBuffer(state.device.Get(), GetRequiredIntermediateSize(texture, 0, levelCount), staging))
        return false;
    D3D12_SUBRESOURCE_DATA levels[32];
    for (u32 i = 0; i < levelCount; ++i) {
        const u32 w = mipLevelExtent(width, i);
        const u32 h = mipLevelExtent(height, i);
        const u64 rowBytes = isBlockCompressed(format) ? textureLevelByteSize(format, 0, w, 1)
                                                       : u64(w) * texelBytes(dxgiFormat);
        levels[i].pData = pixels;
        levels[i].RowPitch = LONG_PTR(rowBytes);
        levels[i].SlicePitch = LONG_PTR(textureLevelByteSize(format, texelBytes(dxgiFormat), w, h));
        pixels += levels[i].SlicePitch;
    }
    UpdateSubresources(state.resourceCommandList.Get(), texture, staging.Get(), 0, 0, levelCount, levels);
    ++state.stagingBufferCount;
    return true;
}

extern "C" u32 uploadTextureInRenderer(Renderer* r, const void* data, u64 dataSize, u16 width, u16 height,
                                       TextureKind kind, WrapMode, u16 mipsInData, u16 mipsWanted, u16 channels,
                                       PixelFormat format, u32 handle) {
    D3D12RendererState& state = backendState(r);
    // A depth texture has one level of 32-bit floats, whatever else is asked.
    const bool depth = kind == TEXTURE_KIND_DEPTH;
    const u32 levels = depth ? 1 : mipsWanted > 0 ? mipsWanted : 1;
    if (width == 0 || height == 0 || levels > fullMipChainLength(width, height)) return RENDERER_NO_HANDLE;
    const u32 levelsCopied = mipsInData >= levels ? levels : 1;
    const u8* pixels = static_cast<const u8*>(data);
    u8* expanded = nullptr;
    if (depth) {
        format = PIXEL_FORMAT_R8; // sizes count texels; the DXGI format gives their bytes
        if (pixels) {
            const u64 texelCount = u64(width) * height;
            if (texelCount > dataSize) return RENDERER_NO_HANDLE;
            expanded = depthBytesAsFloats(pixels, texelCount);
            if (!expanded) return RENDERER_NO_HANDLE;
            pixels = expanded;
            dataSize = texelCount * 4;
        }
    } else if (pixels && channels == 3 && (format == PIXEL_FORMAT_RGB || format == PIXEL_FORMAT_BGR)) {
        const u64 texelCount = textureChainByteSize(PIXEL_FORMAT_R8, 1, width, height, levelsCopied);
        if (texelCount * 3 > dataSize) return RENDERER_NO_HANDLE;
        expanded = expandToRgba(pixels, texelCount, format == PIXEL_FORMAT_BGR);
        if (!expanded) return RENDERER_NO_HANDLE;
        pixels = expanded;
        dataSize = texelCount * 4;
        format = PIXEL_FORMAT_RGBA;
    }
    const DXGI_FORMAT dxgiFormat = depth ? DXGI_FORMAT_R32_TYPELESS : textureFormat(format);
    const bool compressed = isBlockCompressed(format);
    // Only levels that will be made are shown and only then does the texture
    // pass through the unordered-access state, from which generateMips takes it.
    const bool generate = pixels && mipsInData < levels && !compressed && kind == TEXTURE_KIND_COLOR_MIPMAPPED &&
                          canGenerateMips(state.device.Get(), dxgiFormat) && mipGenerationReady(state, levels);
    // Never read past what the caller handed over.
    const u32 bytesPerTexel = compressed ? 0 : texelBytes(dxgiFormat);
    if (pixels && textureChainByteSize(format, bytesPerTexel, width, height, levelsCopied) > dataSize) {
        free(expanded);
        return RENDERER_NO_HANDLE;
    }

    const bool newSlot = handle == RENDERER_NO_HANDLE;
    if (newSlot) handle = allocateTextureSlot(state);
    TextureSlot* slot = liveTextureSlot(state, handle);
    if (!slot) {
        free(expanded);
        return RENDERER_NO_HANDLE;
    }
    slot->sampler = 0;
    // The open frame may have recorded draws that sample the old texture.
    retireResource(state, slot->resource);

    D3D12_RESOURCE_FLAGS flags = D3D12_RESOURCE_FLAG_NONE;
    if (depth) {
        flags |= D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL;
    } else if (mipsInData < levels && !compressed) {
        flags |= D3D12_RESOURCE_FLAG_ALLOW_UNORDERED_ACCESS;
    }
    // A texture whose copy cannot be recorded would show undefined texels: it is
    // refused as one that cannot be made, and goes at once, as nothing uses it.
    if (!createTexture(state.device.Get(), width, height, levels, dxgiFormat, flags, slot->resource) ||
        (pixels && !recordLevelCopies(state, slot->resource.Get(), pixels, width, height, levelsCopied, format,
                                      dxgiFormat))) {
        slot->resource.Reset();
        writeTextureView(state, handle, nullptr);
        free(expanded);
        if (newSlot) pushFreeTextureDescriptorInRenderer(r, handle);
        return RENDERER_NO_HANDLE;
    }

    // The view shows the levels that hold texels: all when the data carry them
    // or the compute pass makes them, else level 0 alone.
    D3D12_SHADER_RESOURCE_VIEW_DESC& view = slot->viewDesc;
    view = {};
    view.Format = depth ? DXGI_FORMAT_R32_FLOAT : dxgiFormat;
    view.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2D;
    view.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
    view.Texture2D.MipLevels = (levelsCopied == levels || generate) ? levels : 1;
    writeTextureView(state, handle, slot->resource.Get());

    ID3D12Resource* texture = slot->resource.Get();
    recordTransition(state.resourceCommandList.Get(), texture, D3D12_RESOURCE_STATE_COPY_DEST,
                     generate ? D3D12_RESOURCE_STATE_UNORDERED_ACCESS : D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE);
    state.uploadsPending = true;
    free(expanded);
    if (generate) generateMips(state, texture, levels);
    return handle;
}

bool createNeutralTexture(D3D12RendererState& state) {
    static const u8 OPAQUE_BLACK[4] = {0, 0, 0, 255};
    const DXGI_FORMAT format = textureFormat(PIXEL_FORMAT_RGBA);
    bool made = createTexture(state.device.Get(), 1, 1, 1, format, D3D12_RESOURCE_FLAG_NONE, state.neutralTexture) &&
                recordLevelCopies(state, state.neutralTexture.Get(), OPAQUE_BLACK, 1, 1, 1, PIXEL_FORMAT_RGBA, format);
    if (made) {
        recordTransition(state.resourceCommandList.Get(), state.neutralTexture.Get(), D3D12_RESOURCE_STATE_COPY_DEST,
                         D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE);
        state.uploadsPending = true;
    } else {
        state.neutralTexture.Reset();
    }
    writeNeutralTextureView(state);
    return made;
}

extern "C" void bindTextureInRenderer(Renderer* r, u32 texture, i32 unit) {
    D3D12RendererState& state = backendState(r);
    if (unit < 0 || u32(unit) >= ROOT_SIGNATURE_TEXTURE_UNITS) return;
    // A handle that names no live texture (never made, given back, or the error
    // handle) binds the neutral texture: never what the unit held before.
    TextureSlot* slot = liveTextureSlot(state, texture);
    const u32 descriptor = slot ? slot->descriptor : NEUTRAL_TEXTURE_DESCRIPTOR;
    const u32 sampler = slot ? slot->sampler : 0;
    if (slot) slot->viewBound = true;
    if (state.boundTextures[unit] == descriptor && state.boundSamplers[unit] == sampler) return;

    ID3D12GraphicsCommandList* list = state.commandList.Get();
    if (sampler != state.boundSamplers[unit]) {
        ID3D12DescriptorHeap* heaps[] = {state.cbvSrvHeap.Get(), state.samplerHeaps[sampler].Get()};
        list->SetDescriptorHeaps(2, heaps);
    }
    D3D12_GPU_DESCRIPTOR_HANDLE view;
    state.cbvSrvHeap->GetGPUDescriptorHandleForHeapStart(&view);
    view.ptr += u64(descriptor) * state.cbvSrvUavDescriptorSize;
    list->SetGraphicsRootDescriptorTable(rootTextureTableOf(u32(unit)), view);
    if (sampler != state.boundSamplers[unit]) {
        D3D12_GPU_DESCRIPTOR_HANDLE samplerView;
        state.samplerHeaps[sampler]->GetGPUDescriptorHandleForHeapStart(&samplerView);
        list->SetGraphicsRootDescriptorTable(rootSamplerTableOf(u32(unit)), samplerView);
        state.boundSamplers[unit] = sampler;
    }
    state.boundTextures[unit] = descriptor;
}
