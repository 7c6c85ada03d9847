// The recording backend's textures, render textures and shadow maps. Handles
// start at 1 and freed ones are handed out again, last freed first.
#include "recordingLog.h"

namespace {

// Hands out texture handles and keeps a record of what was last uploaded or set under each. A
// handle is its index in the texture list plus one, and freeing marks the record dead and puts the
// handle on a stack that newTexture takes from before it grows the list. Uploads and the smooth
// and wrap setters reuse a live handle and replace any other with a new one. Render textures and
// shadow maps are built from the same upload and free functions, so their entries appear in the
// log too.
u32 newTexture(RendererInternal* in) {
    u32 handle;
    if (!in->freeTextures.empty()) {
        handle = in->freeTextures.back();
        in->freeTextures.pop_back();
    } else {
        in->textures.push_back(RecordedTexture());
        handle = u32(in->textures.size());
    }
    // Clears the whole record, so a reused handle shows nothing of the texture that had it before.
    in->textures[handle - 1] = RecordedTexture();
    in->textures[handle - 1].live = true;
    return handle;
}

// Gives null for 0, for a handle past the end and for a freed one. The pointer holds only until
// newTexture grows the list, so callers look it up again after that.
RecordedTexture* findTexture(RendererInternal* in, u32 handle) {
    if (handle == 0 || handle > in->textures.size() || !in->textures[handle - 1].live) return nullptr;
    return &in->textures[handle - 1];
}

} // namespace

extern "C" {

u32 uploadTextureInRenderer(Renderer* r, const void* data, u64 dataSize, u16 width, u16 height, TextureKind kind,
                            WrapMode wrap, u16 mipsInData, u16 mipsWanted, u16 channels, PixelFormat format,
                            u32 handle) {
    RendererInternal* in = recordingInternal(r);
    RecordedTexture* texture = findTexture(in, handle);
    // A handle that is not live is not revived: the texture gets a new one, and the caller must
    // keep the returned value. A live handle is overwritten in place, with its smooth setting
    // kept.
    if (!texture) {
        handle = newTexture(in);
        texture = findTexture(in, handle);
    }
    texture->width = width;
    texture->height = height;
    texture->kind = kind;
    texture->wrap = wrap;
    texture->mipsInData = mipsInData;
    texture->mipsWanted = mipsWanted;
    texture->channels = channels;
    texture->format = format;
    texture->hadData = data != nullptr;
    texture->dataSize = dataSize;
    // Without this, an upload with no data would leave the pixel of the earlier one.
    texture->firstPixel.clear();
    // Relies on the order of the format values: those from PIXEL_FORMAT_BC1 on hold compressed
    // blocks, with no single pixel to copy. The data must hold at least `channels` bytes.
    if (data && format < PIXEL_FORMAT_BC1 && width > 0 && height > 0) {
        const u8* bytes = static_cast<const u8*>(data);
        texture->firstPixel.assign(bytes, bytes + channels);
    }
    // Logged last, because a new handle is known only now.
    recordCall("uploadTextureInRenderer", "%llu %u %u %u %u %u %u %u %u -> %u", (unsigned long long)dataSize, width,
               height, kind, wrap, mipsInData, mipsWanted, channels, format, handle);
    return handle;
}

void bindTextureInRenderer(Renderer*, u32 texture, i32 unit) {
    recordCall("bindTextureInRenderer", "%u %d", texture, unit);
}

u32 getTextureIDInRenderer(Renderer* r) {
    const u32 handle = newTexture(recordingInternal(r));
    recordCall("getTextureIDInRenderer", "-> %u", handle);
    return handle;
}

void pushFreeTextureDescriptorInRenderer(Renderer* r, u32 texture) {
    recordCall("pushFreeTextureDescriptorInRenderer", "%u", texture);
    RendererInternal* in = recordingInternal(r);
    // Only a live texture goes on the stack, so freeing one twice logs twice but cannot give two
    // textures the same handle. After freeing 3 and then 5, the next texture gets 5.
    if (RecordedTexture* t = findTexture(in, texture)) {
        t->live = false;
        in->freeTextures.push_back(texture);
    }
}

void setTextureSmoothInRenderer(Renderer* r, u32* texture, bool smooth) {
    RendererInternal* in = recordingInternal(r);
    // The new handle is written back through the pointer, so the caller's variable names the
    // texture that holds the setting.
    if (!findTexture(in, *texture)) *texture = newTexture(in);
    findTexture(in, *texture)->smooth = smooth;
    recordCall("setTextureSmoothInRenderer", "%u %d", *texture, int(smooth));
}

void setTextureWrapModeInRenderer(Renderer* r, u32* texture, WrapMode wrap) {
    RendererInternal* in = recordingInternal(r);
    if (!findTexture(in, *texture)) *texture = newTexture(in);
    findTexture(in, *texture)->wrap = wrap;
    recordCall("setTextureWrapModeInRenderer", "%u %u", *texture, wrap);
}

void loadRenderTextureInRenderer(Renderer* r, RenderTexture* target) {
    // Depth comes before color: on a fresh state depth gets handle 1 and color 2, and both uploads
    // are logged before the load itself. Loading again with live handles keeps them and records
    // the new size.
    target->depthTexture = uploadTextureInRenderer(r, nullptr, 0, target->width, target->height, TEXTURE_KIND_DEPTH,
                                                   WRAP_CLAMP_TO_EDGE, 1, 1, 1, PIXEL_FORMAT_R8, target->depthTexture);
    target->colorTexture = uploadTextureInRenderer(r, nullptr, 0, target->width, target->height,
                                                   TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 1, 1, 4,
                                                   PIXEL_FORMAT_RGBA, target->colorTexture);
    target->bound = 0;
    recordCall("loadRenderTextureInRenderer", "%u %u", target->width, target->height);
}

void unloadRenderTextureFromRenderer(Renderer* r, RenderTexture* target) {
    recordCall("unloadRenderTextureFromRenderer");
    if (target->colorTexture != RENDERER_NO_HANDLE) pushFreeTextureDescriptorInRenderer(r, target->colorTexture);
}

void bindRenderTextureFrameBufferInRenderer(Renderer*, RenderTexture* target) {
    recordCall("bindRenderTextureFrameBufferInRenderer");
    target->bound = 1;
}

void unbindRenderTextureFrameBufferInRenderer(Renderer*, RenderTexture* target) {
    recordCall("unbindRenderTextureFrameBufferInRenderer");
    target->bound = 0;
}

void loadShadowMapInRenderer(Renderer* r, ShadowMap* map) {
    map->depthTexture = uploadTextureInRenderer(r, nullptr, 0, map->width, map->height, TEXTURE_KIND_DEPTH,
                                                WRAP_CLAMP_TO_EDGE, 1, 1, 1, PIXEL_FORMAT_R8, map->depthTexture);
    map->bound = 0;
    recordCall("loadShadowMapInRenderer", "%u %u", map->width, map->height);
}

void unloadShadowMapFromRenderer(Renderer* r, ShadowMap* map) {
    recordCall("unloadShadowMapFromRenderer");
    // Logged after the unload entry; a map that never got a texture adds no free entry.
    if (map->depthTexture != RENDERER_NO_HANDLE) pushFreeTextureDescriptorInRenderer(r, map->depthTexture);
}

void bindShadowMapTextureInRenderer(Renderer*, ShadowMap* map, i32 unit) {
    // Logs the map's depth handle directly, so no bindTextureInRenderer entry appears for it.
    recordCall("bindShadowMapTextureInRenderer", "%u %d", map->depthTexture, unit);
}

void bindShadowMapFrameBufferInRenderer(Renderer*, ShadowMap* map) {
    recordCall("bindShadowMapFrameBufferInRenderer");
    map->bound = 1;
}

void unbindShadowMapFrameBufferInRenderer(Renderer*, ShadowMap* map) {
    recordCall("unbindShadowMapFrameBufferInRenderer");
    map->bound = 0;
}

void clearShadowMapInRenderer(Renderer*, ShadowMap*) { recordCall("clearShadowMapInRenderer"); }

} // extern "C"
