#include "samplingDraws.h"

#include "engine/render/vertexFormatLayouts.h"
#include "quads.h"

Bands makeBands(Renderer* r, u32 count) {
    Bands bands = {createIndexBufferInRendererWithData(r, 6, QUAD_INDICES), {}, 720 / count};
    for (u32 band = 0; band < count; ++band) {
        const f32 top = 1.0f - 2.0f * band / count, bottom = top - 2.0f / count;
        const f32 vertices[32] = {-1, bottom, 0, 0.5f, 1, 1, 1, 1, 1, bottom, 2, 0.5f, 1, 1, 1, 1,
                                  -1, top,    0, 0.5f, 1, 1, 1, 1, 1, top,    2, 0.5f, 1, 1, 1, 1};
        bands.vertexBuffers.push_back(createVertexInputBufferInRenderer(r, 4, vertices, VERTEX_POS2_UV_RGBA));
    }
    return bands;
}

FrameCopy drawTwiceAndReadBack(Renderer* r, const std::function<void()>& draw) {
    draw();
    finishFrameAndReadBack(r);
    draw();
    return finishFrameAndReadBack(r);
}

FrameCopy drawBandTwiceAndReadBack(Renderer* r, Shader* shader, u32 texture) {
    const Bands band = makeBands(r, 1);
    return drawTwiceAndReadBack(r, [&] {
        clearFrameBuffer(r);
        bindShaderInRenderer(r, shader);
        bindTextureInRenderer(r, texture, 0);
        drawIndexedInRenderer(r, shader, band.indexBuffer, band.vertexBuffers[0]);
    });
}

u32 uploadTexel(Renderer* r, const Rgba& texel) {
    const u8 bytes[4] = {texel.r, texel.g, texel.b, texel.a};
    return uploadTextureInRenderer(r, bytes, sizeof(bytes), 1, 1, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 1, 4,
                                   PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
}

Bytes levelBytes(Renderer* r, u32 handle, u32 level, u32 rowBytes, u32 rows) {
    ID3D12Resource* resource = backendState(r).textureSlots[handle].resource.Get();
    const ReadBackCopy copy = readSubresourceNow(r, resource, level, D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE);
    Bytes bytes;
    for (u32 y = 0; y < rows; ++y) {
        const u8* row = copy.row(y);
        if (!row) return Bytes();
        bytes.insert(bytes.end(), row, row + rowBytes);
    }
    return bytes;
}
