// Render textures and shadow maps: attachments, viewport and scissor boxes, and
// what a draw into them leaves in their textures.
#include <gtest/gtest.h>

#include <vector>

#include "backends/opengl3/shaderSlots.h"
#include "glTestSupport.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

// With sampled at 0 the result is plain red. The shadowMap term stays in the sum all the same, so
// the linker keeps the sampler and its location can be looked up.
const char* const FLAT_SOURCE = R"(#version 130
#ifdef VERTEX_SHADER_SOURCE
in vec3 inVertex;
void main() { gl_Position = vec4(inVertex, 1.0); }
#endif
#ifdef FRAGMENT_SHADER_SOURCE
uniform sampler2D shadowMap;
uniform float sampled;
out vec4 colour;
void main() { colour = vec4(1.0, 0.0, 0.0, 1.0) + sampled * texture(shadowMap, vec2(0.5)); }
#endif
)";

class OpenGLRenderTargets : public OpenGLTest {
protected:
    void prepare() override {
        r->currentShader = nullptr;
        // Gives viewport and scissor the full window, the boxes the tests expect again once a
        // target is unbound.
        resizeBackBuffersOnRenderer(r, 1280, 720);
        const UniformDesc sampled[1] = {{"sampled", 0, 1}};
        // A failure here ends prepare, and gtest then skips the test body because SetUp has
        // failed.
        ASSERT_TRUE(makeTestShader(r, &shader, FLAT_SOURCE, VERTEX_POS3, sampled, 1));
        bindShaderInRenderer(r, &shader);
        sendFloatToShaderInRenderer(r, &shader, "sampled", 0.0f);
        // A triangle around the centre at depth 0, which becomes 0.5 in the depth buffer.
        const f32 vertices[9] = {-0.5f, -0.5f, 0.0f, 0.5f, -0.5f, 0.0f, 0.0f, 0.5f, 0.0f};
        // The vertices run counter-clockwise as seen on screen; in the reverse order face culling
        // would drop the triangle.
        const u32 indices[3] = {0, 1, 2};
        vertexBuffer = createVertexInputBufferInRenderer(r, 3, vertices, VERTEX_POS3);
        indexBuffer = createIndexBufferInRendererWithData(r, 3, indices);
    }
    // Both boxes matter: the viewport scales the draw, while the scissor cuts off draws and clears
    // alike.
    void expectBoxes(GLint width, GLint height) {
        EXPECT_EQ(glBox(GL_VIEWPORT), (GLBox{0, 0, width, height}));
        EXPECT_EQ(glBox(GL_SCISSOR_BOX), (GLBox{0, 0, width, height}));
    }
    Shader shader;
    u32 vertexBuffer = 0;
    u32 indexBuffer = 0;
};

TEST_F(OpenGLRenderTargets, ARenderTextureReceivesTheDraw) {
    RenderTexture target;
    // Width and height differ from each other and from the window, so swapped or stale values show
    // in the boxes.
    target.width = 512;
    target.height = 256;
    loadRenderTextureInRenderer(r, &target);
    ASSERT_NE(target.colorTexture, RENDERER_NO_HANDLE);
    ASSERT_NE(target.depthTexture, RENDERER_NO_HANDLE);
    EXPECT_NE(target.colorTexture, target.depthTexture);
    EXPECT_TRUE(glIsTexture(target.colorTexture));
    EXPECT_TRUE(glIsTexture(target.depthTexture));
    EXPECT_TRUE(testGL.isFramebuffer(target.framebuffer));
    EXPECT_FALSE(target.bound);
    // Loading must leave the window's framebuffer bound and its boxes unchanged.
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    expectBoxes(1280, 720);

    glBindTexture(GL_TEXTURE_2D, target.colorTexture);
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
    EXPECT_EQ(value, GL_RGBA);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
    EXPECT_EQ(value, 512);
    glBindTexture(GL_TEXTURE_2D, target.depthTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
    EXPECT_EQ(value, GL_DEPTH_COMPONENT16);

    bindRenderTextureFrameBufferInRenderer(r, &target);
    EXPECT_TRUE(target.bound);
    EXPECT_EQ(GLuint(glInteger(GL_FRAMEBUFFER_BINDING)), target.framebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    expectBoxes(512, 256);
    // Resets the depth to 1, so that the triangle at 0.5 passes the depth test; the colour clear
    // after it then replaces white with blue.
    clearFrameBuffer(r);
    const f32 blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    clearColorBufferOnRenderer(r, blue);
    drawIndexedInRenderer(r, &shader, indexBuffer, vertexBuffer);
    unbindRenderTextureFrameBufferInRenderer(r, &target);
    EXPECT_FALSE(target.bound);
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    expectBoxes(1280, 720);
    // The Renderer's own record has to return to the window along with GL's box; index 2 is the
    // right edge.
    EXPECT_EQ(r->scissor[2], 1280);

    std::vector<u8> texels(512 * 256 * 4);
    glBindTexture(GL_TEXTURE_2D, target.colorTexture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Row 120, column 256, four bytes per texel: (120 x 512 + 256) x 4 = 246784. The triangle
    // covers rows 64 to 192, so this texel is red, while row 5, column 5 keeps the blue clear.
    const u8* centre = &texels[(120 * 512 + 256) * 4];
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[2], 0);
    const u8* corner = &texels[(5 * 512 + 5) * 4];
    EXPECT_EQ(corner[0], 0);
    EXPECT_EQ(corner[2], 255);

    // Unloading deletes the colour texture but leaves the depth texture alive, and the handle is
    // copied first so that the check does not depend on what the record holds afterwards.
    const u32 depth = target.depthTexture;
    unloadRenderTextureFromRenderer(r, &target);
    EXPECT_FALSE(glIsTexture(target.colorTexture));
    EXPECT_TRUE(glIsTexture(depth));
}

// The count must cover the texture's whole first level, because GL writes all of it. The call also
// changes the texture bound to the active unit without telling the backend.
std::vector<f32> depthTexels(u32 texture, u32 count) {
    std::vector<f32> depth(count, -1.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    return depth;
}

TEST_F(OpenGLRenderTargets, AShadowMapKeepsTheDepthOfTheDraw) {
    ShadowMap map;
    map.width = 256;
    map.height = 256;
    loadShadowMapInRenderer(r, &map);
    ASSERT_NE(map.depthTexture, RENDERER_NO_HANDLE);
    EXPECT_FALSE(map.bound);
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    expectBoxes(1280, 720);

    bindShadowMapFrameBufferInRenderer(r, &map);
    EXPECT_TRUE(map.bound);
    // A shadow map has no colour attachment, so drawing to colour must be off for the framebuffer
    // to be complete; the shader's red goes nowhere.
    EXPECT_EQ(glInteger(GL_DRAW_BUFFER), GL_NONE);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    expectBoxes(256, 256);
    clearShadowMapInRenderer(r, &map);
    EXPECT_EQ(GLuint(glInteger(GL_FRAMEBUFFER_BINDING)), map.framebuffer);  // still bound
    drawIndexedInRenderer(r, &shader, indexBuffer, vertexBuffer);
    unbindShadowMapFrameBufferInRenderer(r, &map);
    EXPECT_FALSE(map.bound);
    expectBoxes(1280, 720);

    std::vector<f32> depth = depthTexels(map.depthTexture, 256 * 256);
    // Row 120, column 128 lies in the triangle, whose depth 0 maps to 0 x 0.5 + 0.5 = 0.5. The
    // corner texel keeps the cleared 1.
    EXPECT_NEAR(depth[120 * 256 + 128], 0.5f, 1e-3f);
    EXPECT_NEAR(depth[5 * 256 + 5], 1.0f, 1e-3f);

    // Cleared while unbound: the window stays bound and the depth is 1 again.
    clearShadowMapInRenderer(r, &map);
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    depth = depthTexels(map.depthTexture, 256 * 256);
    EXPECT_NEAR(depth[120 * 256 + 128], 1.0f, 1e-3f);

    // Copied before the unload, which may change the record.
    const u32 texture = map.depthTexture;
    unloadShadowMapFromRenderer(r, &map);
    EXPECT_FALSE(glIsTexture(texture));
}

TEST_F(OpenGLRenderTargets, AShadowMapTextureBindsToItsUnitAndSampler) {
    ShadowMap map;
    map.width = 64;
    map.height = 64;
    loadShadowMapInRenderer(r, &map);
    bindShadowMapTextureInRenderer(r, &map, 1);
    // The bind goes to unit 1 but must leave unit 0 active. The texture binding query concerns the
    // active unit only, so the test switches to unit 1 and back.
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    glActiveTexture(GL_TEXTURE1);
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), map.depthTexture);
    glActiveTexture(GL_TEXTURE0);
    // The bind call gets no shader; the sampler is looked up in the program that prepare left
    // bound.
    const GLuint program = shaderSlotOf(r, &shader)->program;
    GLint unit = -1;
    testGL.getUniformiv(program, glGetUniformLocation(program, "shadowMap"), &unit);
    EXPECT_EQ(unit, 1);

    // On unit 0 it replaces what the records say unit 0 holds.
    const u32 texture = getTextureIDInRenderer(r);
    bindTextureInRenderer(r, texture, 0);
    bindShadowMapTextureInRenderer(r, &map, 0);
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), map.depthTexture);
    // If the records still named the texture for unit 0, a bind that skips what is already bound
    // would leave the shadow map in place.
    bindTextureInRenderer(r, texture, 0);
    EXPECT_EQ(GLuint(glInteger(GL_TEXTURE_BINDING_2D)), texture);
}

}  // namespace
