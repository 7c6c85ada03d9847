// Drawing into textures: a render texture (colour and depth on one framebuffer)
// and a shadow map (depth only). The records are the caller's.
#include "backends/opengl3/shaderSlots.h"
#include "backends/opengl3/textures.h"

static void depthTextureOf(Renderer* r, u32* texture, u16 width, u16 height) {
    *texture = uploadTextureInRenderer(r, nullptr, 0, width, height, TEXTURE_KIND_DEPTH, WRAP_CLAMP_TO_EDGE, 1, 1, 1,
                                       PIXEL_FORMAT_R8, *texture);
}

// Drawing goes back to the window, over the window's size.
static void drawIntoWindow(Renderer* r) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const RECT& rect = backendState(r).window.windowRect;
    const GLsizei width = rect.right - rect.left;
    const GLsizei height = rect.bottom - rect.top;
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
}

static void drawIntoFramebuffer(u32 framebuffer, u16 width, u16 height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
}

extern "C" void loadRenderTextureInRenderer(Renderer* r, RenderTexture* renderTexture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    renderTexture->framebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    depthTextureOf(r, &renderTexture->depthTexture, renderTexture->width, renderTexture->height);
    renderTexture->colorTexture =
        uploadTextureInRenderer(r, nullptr, 0, renderTexture->width, renderTexture->height,
                                TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 1, 1, 4, PIXEL_FORMAT_RGBA,
                                renderTexture->colorTexture);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, renderTexture->colorTexture, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, renderTexture->depthTexture, 0);
    const GLenum drawBuffers[] = {GL_COLOR_ATTACHMENT0};
    glDrawBuffers(1, drawBuffers);
    glCheckFramebufferStatus(GL_FRAMEBUFFER);
    drawIntoWindow(r);
    renderTexture->bound = 0;
}

extern "C" void unloadRenderTextureFromRenderer(Renderer* r, RenderTexture* renderTexture) {
    if (renderTexture->colorTexture == RENDERER_NO_HANDLE) return;
    glDeleteTextures(1, &renderTexture->colorTexture);
    forgetDeletedTexture(r, renderTexture->colorTexture);
}

extern "C" void bindRenderTextureFrameBufferInRenderer(Renderer*, RenderTexture* renderTexture) {
    drawIntoFramebuffer(renderTexture->framebuffer, renderTexture->width, renderTexture->height);
    renderTexture->bound = 1;
}

extern "C" void unbindRenderTextureFrameBufferInRenderer(Renderer* r, RenderTexture* renderTexture) {
    drawIntoWindow(r);
    renderTexture->bound = 0;
}

extern "C" void loadShadowMapInRenderer(Renderer* r, ShadowMap* shadowMap) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    shadowMap->framebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    depthTextureOf(r, &shadowMap->depthTexture, shadowMap->width, shadowMap->height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap->depthTexture, 0);
    glDrawBuffer(GL_NONE);
    glCheckFramebufferStatus(GL_FRAMEBUFFER);
    drawIntoWindow(r);
    shadowMap->bound = 0;
}

extern "C" void unloadShadowMapFromRenderer(Renderer* r, ShadowMap* shadowMap) {
    if (shadowMap->depthTexture == RENDERER_NO_HANDLE) return;
    glDeleteTextures(1, &shadowMap->depthTexture);
    forgetDeletedTexture(r, shadowMap->depthTexture);
}

extern "C" void bindShadowMapFrameBufferInRenderer(Renderer*, ShadowMap* shadowMap) {
    drawIntoFramebuffer(shadowMap->framebuffer, shadowMap->width, shadowMap->height);
    shadowMap->bound = 1;
}

extern "C" void unbindShadowMapFrameBufferInRenderer(Renderer* r, ShadowMap* shadowMap) {
    drawIntoWindow(r);
    shadowMap->bound = 0;
}

// Uses the depth-write state and scissor box in force.
extern "C" void clearShadowMapInRenderer(Renderer*, ShadowMap* shadowMap) {
    if (!shadowMap->bound) glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->framebuffer);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!shadowMap->bound) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

extern "C" void bindShadowMapTextureInRenderer(Renderer* r, ShadowMap* shadowMap, i32 unit) {
    if (unit < 0) return;
    if (unit > 0) glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, shadowMap->depthTexture);
    if (unit > 0) {
        if (const ShaderSlot* slot = shaderSlotOf(r, r->currentShader)) {
            glUniform1i(glGetUniformLocation(slot->program, "shadowMap"), unit);
        }
        glActiveTexture(GL_TEXTURE0);
    }
    forgetTextureUnitRecord(r, unit);
}
