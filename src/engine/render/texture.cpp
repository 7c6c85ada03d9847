/*
 * Gives each texture handle one owner: release queues it with programRenderer and clears it, and a
 * move leaves the source empty, so destroying both records frees it once.
 */
#include "engine/render/programRenderer.h"

void Texture::release() {
    if (id != RENDERER_NO_HANDLE && programRenderer) pushFreeTextureDescriptorInRenderer(programRenderer, id);
    id = RENDERER_NO_HANDLE;
}

Texture::~Texture() { release(); }

Texture::Texture(Texture&& other)
    : id(other.id), width(other.width), height(other.height), channels(other.channels),
      pixelFormat(other.pixelFormat) {
    other.id = RENDERER_NO_HANDLE;
}

Texture& Texture::operator=(Texture&& other) {
    if (this != &other) {
        // The old handle must go back before it is overwritten.
        release();
        id = other.id;
        width = other.width;
        height = other.height;
        channels = other.channels;
        pixelFormat = other.pixelFormat;
        other.id = RENDERER_NO_HANDLE;
    }
    return *this;
}
