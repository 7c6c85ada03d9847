// 2D textures: the handle is the GL texture name. Uploads take any PixelFormat,
// S3TC included, with the mip levels the data carry or a generated chain.
#include <stdio.h>

#include "backends/opengl3/shaderSlots.h"
#include "backends/opengl3/textures.h"
#include "engine/render/textureLevels.h"

// GL's default maximum level: the whole chain.
static const GLint WHOLE_MIP_CHAIN = 1000;

// The limit is the GL_MAX_TEXTURE_SIZE that initRenderer read once, so no GL query is made here.
extern "C" i32 getMaxTextureSizeInRenderer(Renderer* r) { return backendState(r).maxTextureSize; }

// The wrap value indexes the table directly, so the entries must stay in the order of WrapMode's
// values: 0 is mirrored repeat, 3 is clamp to border. For 4 and above it returns false with mode
// unwritten, and the callers then leave the texture's wrapping as it was.
static bool glWrapMode(u32 wrap, GLint* mode) {
    static const GLint modes[] = {GL_MIRRORED_REPEAT, GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};
    if (wrap >= sizeof(modes) / sizeof(modes[0])) return false;
    *mode = modes[wrap];
    return true;
}

// For block-compressed formats the result is the internal format glCompressedTexImage2D expects;
// for the others it is the layout of the caller's pixels. A format outside the list is read as
// RGBA.
static GLenum transferFormatOf(u32 format) {
    switch (format) {
    case PIXEL_FORMAT_R8: return GL_RED;
    case PIXEL_FORMAT_RGB: return GL_RGB;
    case PIXEL_FORMAT_BGR: return GL_BGR;
    case PIXEL_FORMAT_RGBA: return GL_RGBA;
    case PIXEL_FORMAT_BGRA: return GL_BGRA;
    case PIXEL_FORMAT_BC1: return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    case PIXEL_FORMAT_BC2: return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    case PIXEL_FORMAT_BC3: return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    default: return GL_RGBA;
    }
}

// Chosen by channel count and not by pixel format, because GL has no BGR internal formats: BGR
// data are stored as GL_RGB and GL swaps the channels while it reads them.
static GLint internalFormatOf(u32 channels) {
    if (channels == 1) return GL_RED;
    if (channels == 3) return GL_RGB;
    return GL_RGBA;
}

// Acts on the texture bound to the active unit, so the caller must bind first; the same holds for
// setWrap.
static void setFilters(GLint magnify, GLint minify) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
}

static void setWrap(GLint mode) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

// RENDERER_NO_HANDLE serves as "unknown" in a record. bindTextureInRenderer turns that handle into
// 0 before it compares, so such a record matches no request and the next bind reaches GL.
void forgetTextureUnitRecord(Renderer* r, i32 unit) {
    ShaderSlot* slot = currentShaderSlot(r);
    if (slot && unit >= 0 && u32(unit) < RECORDED_TEXTURE_UNITS) slot->boundTextures[unit] = RENDERER_NO_HANDLE;
}

// glGenTextures may hand out a deleted name again. A record still holding it would make
// bindTextureInRenderer skip the bind the new texture needs.
void forgetDeletedTexture(Renderer* r, u32 texture) {
    ShaderSlot* slot = currentShaderSlot(r);
    if (!slot) return;
    for (u32 unit = 0; unit < RECORDED_TEXTURE_UNITS; ++unit) {
        if (slot->boundTextures[unit] == texture) slot->boundTextures[unit] = RENDERER_NO_HANDLE;
    }
}

// Null pixels on the uncompressed path give the level storage with undefined contents, which is
// enough for a texture that is rendered into.
static void uploadLevel(GLint level, u32 width, u32 height, u32 channels, u32 format, const u8* pixels) {
    if (isBlockCompressed(format)) {
        const GLsizei size = GLsizei(textureLevelByteSize(format, channels, width, height));
        glCompressedTexImage2D(GL_TEXTURE_2D, level, transferFormatOf(format), GLsizei(width), GLsizei(height), 0, size,
                               pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, level, internalFormatOf(channels), GLsizei(width), GLsizei(height), 0,
                     transferFormatOf(format), GL_UNSIGNED_BYTE, pixels);
    }
}

// RENDERER_NO_HANDLE makes a new name; another handle has its image replaced and comes back
// unchanged. The unnamed size argument is not read: level sizes follow from extent and format, so
// the data must hold the levels back to back, largest first.
extern "C" u32 uploadTextureInRenderer(Renderer* r, const void* data, u64, u16 width, u16 height, TextureKind kind,
                                       WrapMode wrap, u16 mipsInData, u16 mipsWanted, u16 channels, PixelFormat format,
                                       u32 handle) {
    GLuint texture = handle;
    if (texture == RENDERER_NO_HANDLE) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The bind above went straight to GL on unit 0, the unit bindTextureInRenderer leaves active.
    forgetTextureUnitRecord(r, 0);

    setFilters(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    GLint wrapMode;
    if (glWrapMode(wrap, &wrapMode)) setWrap(wrapMode);

    if (kind == TEXTURE_KIND_DEPTH) {
        // Only level 0 is uploaded for depth, and a mipmap filter over missing levels would make
        // the texture incomplete.
        setFilters(GL_NEAREST, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE,
                     data);
        return texture;
    }

    const u8* pixels = static_cast<const u8*>(data);
    uploadLevel(0, width, height, channels, format, pixels);
    if (!data || kind == TEXTURE_KIND_COLOR) {
        setFilters(GL_LINEAR, GL_LINEAR);
        return texture;
    }
    // Too few levels in the data means none of them beyond level 0 is used. The maximum level is
    // raised first because an earlier upload to this handle may have lowered it, and
    // glGenerateMipmap stops there.
    if (mipsInData < mipsWanted) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, WHOLE_MIP_CHAIN);
        glGenerateMipmap(GL_TEXTURE_2D);
        return texture;
    }
    // Each pass steps over the previous level before it uploads. With 256 x 128 pixels of 4 bytes,
    // level 1 starts at byte 131072 and level 2 at 131072 + 32768 = 163840.
    for (u32 level = 1; level < mipsWanted; ++level) {
        pixels += textureLevelByteSize(format, channels, mipLevelExtent(width, level - 1),
                                       mipLevelExtent(height, level - 1));
        uploadLevel(GLint(level), mipLevelExtent(width, level), mipLevelExtent(height, level), channels, format,
                    pixels);
    }
    // A chain that stops short of 1 x 1 is still complete: sampling stops at its last level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipsWanted > 1 ? mipsWanted - 1 : 0);
    return texture;
}

extern "C" void bindTextureInRenderer(Renderer* r, u32 texture, i32 unit) {
    if (unit < 0) return;
    // The error handle binds no texture: the unit then samples opaque black, as
    // through a name that was never made or was deleted (a texture without an image).
    if (texture == RENDERER_NO_HANDLE) texture = 0;
    ShaderSlot* slot = currentShaderSlot(r);
    if (slot && u32(unit) < RECORDED_TEXTURE_UNITS) {
        // A match skips the sampler uniform as well: uniform values stay with their program, and
        // the bind that wrote this record has set it.
        if (slot->boundTextures[unit] == texture) return;
        slot->boundTextures[unit] = texture;
    }
    if (unit > 0) glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (unit > 0) {
        // Units above 0 reach the shader through its sampler "texture<unit>".
        if (slot) {
            char samplerName[41];
            snprintf(samplerName, sizeof(samplerName), "texture%d", int(unit));
            glUniform1i(glGetUniformLocation(slot->program, samplerName), unit);
        }
        // Uploads and parameter setters work on the active unit and expect it to be unit 0.
        glActiveTexture(GL_TEXTURE0);
    }
}

extern "C" u32 getTextureIDInRenderer(Renderer*) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    return texture;
}

// The name goes back to GL at once; no list of free names is kept. GL also unbinds a deleted
// texture from the current context, so the records have to follow.
extern "C" void pushFreeTextureDescriptorInRenderer(Renderer* r, u32 texture) {
    if (texture == RENDERER_NO_HANDLE) return;
    glDeleteTextures(1, &texture);
    forgetDeletedTexture(r, texture);
}

// A missing texture is created here and its name written back to the caller's handle. If unit 0's
// record already names the texture no GL call is made, so the parameter calls that follow depend
// on that record being true.
static void bindForSampling(Renderer* r, u32* texture) {
    if (*texture == RENDERER_NO_HANDLE) glGenTextures(1, texture);
    bindTextureInRenderer(r, *texture, 0);
}

// Filters are stored in the texture object, so the choice lasts over later binds until the next
// upload to the handle sets them again.
extern "C" void setTextureSmoothInRenderer(Renderer* r, u32* texture, bool smooth) {
    bindForSampling(r, texture);
    if (smooth) {
        setFilters(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        setFilters(GL_NEAREST, GL_NEAREST);
    }
}

// An unknown wrap value still binds the texture, and creates it if needed, but leaves its wrapping
// alone.
extern "C" void setTextureWrapModeInRenderer(Renderer* r, u32* texture, WrapMode wrap) {
    bindForSampling(r, texture);
    GLint mode;
    if (glWrapMode(wrap, &mode)) setWrap(mode);
}
