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

// Both targets are a framebuffer over a depth texture (the render texture adds a
// colour texture), so these take either.

// Makes the target's framebuffer and depth texture; the framebuffer stays bound
// for the attachments.
template <typename Target>
static void beginTarget(Renderer* r, Target* target) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    target->framebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    depthTextureOf(r, &target->depthTexture, target->width, target->height);
}

template <typename Target>
static void drawIntoTarget(Target* target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, target->width, target->height);
    glScissor(0, 0, target->width, target->height);
    target->bound = 1;
}

template <typename Target>
static void leaveTarget(Renderer* r, Target* target) {
    drawIntoWindow(r);
    target->bound = 0;
}

// Once the attachments are made, drawing goes back to the window.
template <typename Target>
static void finishTarget(Renderer* r, Target* target) {
    glCheckFramebufferStatus(GL_FRAMEBUFFER);
    leaveTarget(r, target);
}

// A texture that was never made is left alone.
static void deleteTargetTexture(Renderer* r, u32* texture) {
    if (*texture == RENDERER_NO_HANDLE) return;
    glDeleteTextures(1, texture);
    forgetDeletedTexture(r, *texture);
}

extern "C" void loadRenderTextureInRenderer(Renderer* r, RenderTexture* renderTexture) {
    beginTarget(r, renderTexture);
    renderTexture->colorTexture =
        uploadTextureInRenderer(r, nullptr, 0, renderTexture->width, renderTexture->height,
                                TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_MIRRORED_REPEAT, 1, 1, 4, PIXEL_FORMAT_RGBA,
                                renderTexture->colorTexture);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, renderTexture->colorTexture, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, renderTexture->depthTexture, 0);
    const GLenum drawBuffers[] = {GL_COLOR_ATTACHMENT0};
    glDrawBuffers(1, drawBuffers);
    finishTarget(r, renderTexture);
}

extern "C" void unloadRenderTextureFromRenderer(Renderer* r, RenderTexture* renderTexture) {
    deleteTargetTexture(r, &renderTexture->colorTexture);
}

extern "C" void bindRenderTextureFrameBufferInRenderer(Renderer*, RenderTexture* renderTexture) {
    drawIntoTarget(renderTexture);
}

extern "C" void unbindRenderTextureFrameBufferInRenderer(Renderer* r, RenderTexture* renderTexture) {
    leaveTarget(r, renderTexture);
}

extern "C" void loadShadowMapInRenderer(Renderer* r, ShadowMap* shadowMap) {
    beginTarget(r, shadowMap);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap->depthTexture, 0);
    glDrawBuffer(GL_NONE);
    finishTarget(r, shadowMap);
}

extern "C" void unloadShadowMapFromRenderer(Renderer* r, ShadowMap* shadowMap) {
    deleteTargetTexture(r, &shadowMap->depthTexture);
}

extern "C" void bindShadowMapFrameBufferInRenderer(Renderer*, ShadowMap* shadowMap) { drawIntoTarget(shadowMap); }

extern "C" void unbindShadowMapFrameBufferInRenderer(Renderer* r, ShadowMap* shadowMap) {
    leaveTarget(r, shadowMap);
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
