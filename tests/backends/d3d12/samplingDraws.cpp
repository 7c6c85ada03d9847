/*
 * Builds the quads and textures that the sampling tests draw, and gathers texture levels into
 * plain byte vectors. Band i shows texture i, so a test can tell from a pixel's height in the
 * frame which texture was sampled.
 */
#include "samplingDraws.h"

#include "engine/render/vertexFormatLayouts.h"
#include "quads.h"

Bands makeBands(Renderer* r, u32 count) {
    Bands bands = {createIndexBufferInRendererWithData(r, 6, QUAD_INDICES), {}, 720 / count};
    for (u32 band = 0; band < count; ++band) {
        // Clip space is 2 high: of 4 bands, band 1 runs from 0.5 down to 0. The count must not be
        // zero.
        const f32 top = 1.0f - 2.0f * band / count, bottom = top - 2.0f / count;
        const f32 vertices[32] = {-1, bottom, 0, 0.5f, 1, 1, 1, 1, 1, bottom, 2, 0.5f, 1, 1, 1, 1,
                                  -1, top,    0, 0.5f, 1, 1, 1, 1, 1, top,    2, 0.5f, 1, 1, 1, 1};
        bands.vertexBuffers.push_back(createVertexInputBufferInRenderer(r, 4, vertices, VERTEX_POS2_UV_RGBA));
    }
    return bands;
}

FrameCopy drawBandsTwiceAndReadBack(Renderer* r, Shader* shader, const std::vector<u32>& textures) {
    // Made once, outside the lambda, so both frames draw from the same buffers.
    const Bands bands = makeBands(r, u32(textures.size()));
    return drawTwiceAndReadBack(r, [&] {
        bindShaderInRenderer(r, shader);
        for (u32 i = 0; i < textures.size(); ++i) {
            bindTextureInRenderer(r, textures[i], 0);
            drawIndexedInRenderer(r, shader, bands.indexBuffer, bands.vertexBuffers[i]);
        }
    });
}

u32 uploadTexel(Renderer* r, const Rgba& texel, u32 handle) {
    const u8 bytes[4] = {texel.r, texel.g, texel.b, texel.a};
    return uploadTextureInRenderer(r, bytes, sizeof(bytes), 1, 1, TEXTURE_KIND_COLOR, WRAP_MIRRORED_REPEAT, 1, 1, 4,
                                   PIXEL_FORMAT_RGBA, handle);
}

// Copies rowBytes from each row and drops the pitch padding, so the result is tightly packed: 4
// rows of 16 bytes give 64. The texture must be in the pixel shader resource state.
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
