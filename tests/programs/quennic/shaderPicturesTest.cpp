// The seven game shaders, compiled by the OpenGL backend on a real window and
// judged by the pixels they draw: the town's everyday and other-world looks
// split at a sphere's skin with a glowing contour on it, skinning follows the
// joints, text shows only its glyph coverage, panels and pictures come out as
// their colours say.
#include <windows.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/math/vectors.h"
#include "engine/render/renderer.h"
#include "wholeFiles.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

TOVRIC_PROGRAM_RENDERER(renderer);  // zero-filled, as program entry has it

LRESULT CALLBACK plainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

struct Pixel {
    int r, g, b;
};

Pixel readPixel(int x, int y) {
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

std::string readSource(const char* name) {
    const std::string path = std::string(TOVRIC_SHADER_DIR) + "/" + name + ".glsl";
    return readWholeText(path);
}

struct ShaderCase {
    const char* name;
    u32 cullMode;
    u32 blendMode;
    VertexFormat format;
    std::vector<UniformDesc> uniforms;
    std::vector<const char*> usedUniforms;  // must survive linking
};

const std::vector<UniformDesc> worldUniforms = {
    {"modelMat", 0, 16}, {"mvMat", 0, 16}, {"projMat", 0, 16}, {"sphereCenters", 0, 32}, {"sphereRadii", 0, 8}};

const std::vector<ShaderCase>& shaderCases() {
    static const std::vector<ShaderCase> cases = {
        {"normalWorld", 2, 1, 0, worldUniforms, {"modelMat", "mvMat", "projMat", "sphereCenters", "sphereRadii"}},
        {"basic2D", 0, 1, 8, {{"mvMat", 0, 16}, {"projMat", 0, 16}}, {"mvMat", "projMat"}},
        {"otherWorld", 2, 0, 0, worldUniforms, {"modelMat", "mvMat", "projMat", "sphereCenters", "sphereRadii"}},
        {"otherWorldSphereContour", 2, 0, 0, worldUniforms,
         {"modelMat", "mvMat", "projMat", "sphereCenters", "sphereRadii"}},
        {"text", 0, 0, 8, {{"pos", 0, 3}, {"scale", 0, 3}}, {"pos", "scale"}},
        {"color", 0, 0, 0, {{"mvMat", 0, 16}, {"projMat", 0, 16}, {"color", 0, 4}}, {"mvMat", "projMat", "color"}},
        {"skinned_4w_8b", 0, 1, 4, {{"mvMat", 0, 16}, {"projMat", 0, 16}, {"joints", 0, 128}},
         {"mvMat", "projMat", "joints"}},
    };
    return cases;
}

// Column-major matrices.
struct Matrix {
    f32 m[16];
};

Matrix identity() {
    Matrix out = {};
    out.m[0] = out.m[5] = out.m[10] = out.m[15] = 1.0f;
    return out;
}

Matrix translation(f32 x, f32 y, f32 z) {
    Matrix out = identity();
    out.m[12] = x;
    out.m[13] = y;
    out.m[14] = z;
    return out;
}

// x and y from -half to +half onto the window, view depth 0.1 to 100.
Matrix orthographic(f32 halfWidth, f32 halfHeight) {
    Matrix out = identity();
    out.m[0] = 1.0f / halfWidth;
    out.m[5] = 1.0f / halfHeight;
    out.m[10] = -2.0f / 99.9f;
    out.m[14] = -100.1f / 99.9f;
    return out;
}

// The 1280 x 720 layout with its origin at the bottom left, as the game's 2D cameras have it.
Matrix layoutProjection() {
    Matrix out = identity();
    out.m[0] = 2.0f / 1280.0f;
    out.m[5] = 2.0f / 720.0f;
    out.m[10] = -1.0f / 6.0f;
    out.m[12] = -1.0f;
    out.m[13] = -1.0f;
    out.m[14] = 1.0f / 6.0f;
    return out;
}

struct Mesh {
    u32 vertexBuffer;
    u32 indexBuffer;
};

// A square of side 2·half centred on the origin in the z = 0 plane, facing +z,
// white, in vertex format 0 (11 slots) or 4 (19 slots, every vertex on joint 1).
Mesh square(f32 half, VertexFormat format) {
    const u32 slots = format == 4 ? 19 : 11;
    const f32 corners[4][2] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
    std::vector<f32> data(4 * slots, 0.0f);
    for (u32 i = 0; i < 4; ++i) {
        f32* v = &data[i * slots];
        v[0] = corners[i][0];
        v[1] = corners[i][1];
        v[3] = corners[i][0] > 0 ? 1.0f : 0.0f;
        v[4] = corners[i][1] > 0 ? 1.0f : 0.0f;
        v[5] = v[6] = v[7] = 1.0f;
        v[10] = 1.0f;
        if (format == 4) {
            const i32 joints[4] = {1, 0, 0, 0};
            memcpy(&v[11], joints, sizeof joints);
            v[15] = 1.0f;
        }
    }
    const u32 indices[6] = {0, 1, 2, 2, 1, 3};
    return {createVertexInputBufferInRenderer(&renderer, 4, data.data(), format),
            createIndexBufferInRendererWithData(&renderer, 6, indices)};
}

// The unit quad of the 2D layout: (x, y, u, v, r, g, b, a), vertex format 8.
Mesh layoutQuad() {
    const f32 data[32] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1,
                          0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const u32 indices[6] = {0, 1, 2, 2, 1, 3};
    return {createVertexInputBufferInRenderer(&renderer, 4, data, VERTEX_POS2_UV_RGBA),
            createIndexBufferInRendererWithData(&renderer, 6, indices)};
}

u32 texture(u16 width, u16 height, u16 channels, PixelFormat format, const std::vector<u8>& texels) {
    return uploadTextureInRenderer(&renderer, texels.data(), 0, width, height, TEXTURE_KIND_COLOR, WRAP_CLAMP_TO_EDGE, 1,
                                   1, channels, format, RENDERER_NO_HANDLE);
}

class ShaderPictures : public ::testing::Test {
protected:
    static Shader shaders[7];
    static bool compiled[7];
    static bool ready;

    static void SetUpTestSuite() {
        registerWndProc(reinterpret_cast<RendererWindowProcedure>(plainWindowProcedure));
        ready = initRenderer(&renderer, RendererSettings{1280, 720, 32, 60, WINDOWED}, "Shader pictures");
        if (!ready) return;
        for (size_t i = 0; i < shaderCases().size(); ++i) {
            const ShaderCase& c = shaderCases()[i];
            const std::string source = readSource(c.name);
            if (!source.empty()) loadShaderFromSourceInRenderer(&renderer, &shaders[i], source.c_str());
            shaders[i].cullMode = c.cullMode;
            shaders[i].blendMode = c.blendMode;
            setShaderInputInRenderer(&renderer, &shaders[i], c.format, c.uniforms.data(), u32(c.uniforms.size()));
            compiled[i] = compileShaderInRenderer(&renderer, &shaders[i]);
        }
    }

    static void TearDownTestSuite() {
        if (ready) cleanupRenderer(&renderer);
    }

    void SetUp() override {
        ASSERT_TRUE(ready) << "no OpenGL window";
        beginFrameInRenderer(&renderer);
        setViewPortOnRenderer(&renderer, 0, 0, 1280, 720);
        setScissorOnRenderer(&renderer, 0, 0, 1280, 720);
        const f32 grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        clearColorBufferOnRenderer(&renderer, grey);
        clearDepthOnRenderer(&renderer);
    }

    void TearDown() override {
        if (!ready) return;
        endFrameInRenderer(&renderer);
        swapBuffersOnRenderer(&renderer);
    }

    static Shader* shader(const char* name) {
        for (size_t i = 0; i < shaderCases().size(); ++i)
            if (strcmp(shaderCases()[i].name, name) == 0) return &shaders[i];
        return nullptr;
    }

    // Binds and feeds one of the world shaders: the view looks down -z onto the
    // square 5 units away, 20 x 11.25 units across the window.
    static Shader* bindWorld(const char* name, f32 sphereRadius) {
        Shader* s = shader(name);
        bindShaderInRenderer(&renderer, s);
        const Matrix model = identity(), view = translation(0, 0, -5), projection = orthographic(10.0f, 5.625f);
        sendMatrix4x4ToShaderInRenderer(&renderer, s, "projMat", projection.m);
        sendMatrix4x4ToShaderInRenderer(&renderer, s, "modelMat", model.m);
        sendMatrix4x4ToShaderInRenderer(&renderer, s, "mvMat", view.m);
        for (u32 k = 0; k < 8; ++k) {
            // One sphere at the origin in slot 3; the other slots closed.
            const bool open = k == 3;
            sendVector3DToShaderOInRenderer(&renderer, s, "sphereCenters", Vector3D(open ? 0.0f : 3.0f, 0.0f, 0.0f),
                                            12 * k);
            sendFloatToShaderOInRenderer(&renderer, s, "sphereRadii", open ? sphereRadius : 0.0f, 4 * k);
        }
        return s;
    }

    // The three town passes as the game draws them: the everyday look with its
    // light texture, the other world and the contours with the dark one.
    static void drawTownPasses(const Mesh& town, f32 sphereRadius, int passCount = 3) {
        const u32 light = texture(1, 1, 4, PIXEL_FORMAT_RGBA, {200, 180, 150, 255});
        const u32 dark = texture(1, 1, 4, PIXEL_FORMAT_RGBA, {60, 40, 110, 255});
        const char* passes[3] = {"normalWorld", "otherWorld", "otherWorldSphereContour"};
        for (int i = 0; i < passCount; ++i) {
            Shader* s = bindWorld(passes[i], sphereRadius);
            bindTextureInRenderer(&renderer, i == 0 ? light : dark, 0);
            drawIndexedInRenderer(&renderer, s, town.indexBuffer, town.vertexBuffer);
        }
    }
};

Shader ShaderPictures::shaders[7];
bool ShaderPictures::compiled[7];
bool ShaderPictures::ready = false;

// Window pixels of a point of the world square (x, y at z = 0).
int pixelX(f32 x) { return int(640.0f + x * 64.0f); }
int pixelY(f32 y) { return int(360.0f + y * 64.0f); }

}  // namespace

TEST_F(ShaderPictures, EveryShaderCompilesAndKeepsTheUniformsItUses) {
    for (size_t i = 0; i < shaderCases().size(); ++i) {
        const ShaderCase& c = shaderCases()[i];
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(readSource(c.name).empty());
        EXPECT_TRUE(compiled[i]);
        for (const char* used : c.usedUniforms) {
            bool found = false;
            for (u32 u = 0; u < shaders[i].uniformCount; ++u) {
                if (strcmp(shaders[i].uniforms[u].name, used) == 0) {
                    found = true;
                    EXPECT_GE(shaders[i].uniforms[u].location, 0) << used;
                }
            }
            EXPECT_TRUE(found) << used;
        }
    }
}

TEST_F(ShaderPictures, AnOpenSphereShowsTheOtherWorldInsideAndAGlowOnItsSkin) {
    const Mesh town = square(9.0f, 0);
    drawTownPasses(town, 3.0f);

    const Pixel inside = readPixel(pixelX(0.0f), pixelY(0.0f));
    const Pixel outside = readPixel(pixelX(6.0f), pixelY(0.0f));
    const Pixel onSkin = readPixel(pixelX(3.0f), pixelY(0.0f));
    const Pixel nearSkinInside = readPixel(pixelX(2.0f), pixelY(0.0f));

    // Everyday look: bright and warm. Other world: blue well above red, and darker.
    EXPECT_GT(outside.r, outside.b);
    EXPECT_GT(outside.r + outside.g + outside.b, 450);
    EXPECT_GT(inside.b, inside.r + 50);
    EXPECT_LT(inside.r + inside.g + inside.b, outside.r + outside.g + outside.b - 60);
    // The contour is the brightest, bluish-white ring.
    EXPECT_GT(onSkin.b, 230);
    EXPECT_GT(onSkin.g, 200);
    // The other world is whole a little way in from the skin.
    EXPECT_GT(nearSkinInside.b, nearSkinInside.r + 50);
}

TEST_F(ShaderPictures, ClosedSpheresLeaveTheEverydayTownWhole) {
    const Mesh town = square(9.0f, 0);
    drawTownPasses(town, 0.0f, 1);
    const Pixel everydayOnly[2] = {readPixel(pixelX(0.0f), pixelY(0.0f)), readPixel(pixelX(3.0f), pixelY(0.0f))};
    drawTownPasses(town, 0.0f, 3);
    const Pixel allPasses[2] = {readPixel(pixelX(0.0f), pixelY(0.0f)), readPixel(pixelX(3.0f), pixelY(0.0f))};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(allPasses[i].r, everydayOnly[i].r);
        EXPECT_EQ(allPasses[i].g, everydayOnly[i].g);
        EXPECT_EQ(allPasses[i].b, everydayOnly[i].b);
        EXPECT_GT(allPasses[i].r, allPasses[i].b);
    }
}

TEST_F(ShaderPictures, SkinnedVerticesFollowTheirJoint) {
    const Mesh person = square(1.0f, 4);
    const u32 red = texture(1, 1, 4, PIXEL_FORMAT_RGBA, {220, 30, 30, 255});
    Shader* s = shader("skinned_4w_8b");
    bindShaderInRenderer(&renderer, s);
    const Matrix projection = orthographic(10.0f, 5.625f), view = translation(0, 0, -5);
    sendMatrix4x4ToShaderInRenderer(&renderer, s, "projMat", projection.m);
    sendMatrix4x4ToShaderInRenderer(&renderer, s, "mvMat", view.m);
    // Joint 1 carries every vertex 5 units to the right; joint 0 would leave them.
    f32 joints[8 * 16];
    for (u32 j = 0; j < 8; ++j) memcpy(&joints[16 * j], (j == 1 ? translation(5, 0, 0) : identity()).m, 64);
    sendSkeletonToShaderInRenderer(&renderer, s, "joints", joints, 8);
    bindTextureInRenderer(&renderer, red, 0);
    drawIndexedInRenderer(&renderer, s, person.indexBuffer, person.vertexBuffer);

    const Pixel moved = readPixel(pixelX(5.0f), pixelY(0.0f));
    const Pixel left = readPixel(pixelX(0.0f), pixelY(0.0f));
    EXPECT_GT(moved.r, moved.g + 80);
    EXPECT_EQ(left.r, left.g);  // still the grey background
}

TEST_F(ShaderPictures, TextShowsItsColourOnlyWhereTheGlyphCovers) {
    // A 2 x 1 atlas: left texel empty, right texel fully covered.
    u32 atlas = texture(2, 1, 1, PIXEL_FORMAT_R8, {0, 255});
    setTextureSmoothInRenderer(&renderer, &atlas, false);
    // A 40 x 20 pixel run at (600, 300), in vertex format 8.
    const f32 data[32] = {0,  0,  0, 0, 0.1f, 0.2f, 0.9f, 1, 40, 0,  1, 0, 0.1f, 0.2f, 0.9f, 1,
                          0,  20, 0, 1, 0.1f, 0.2f, 0.9f, 1, 40, 20, 1, 1, 0.1f, 0.2f, 0.9f, 1};
    const u32 indices[6] = {0, 1, 2, 2, 1, 3};
    const Mesh run = {createVertexInputBufferInRenderer(&renderer, 4, data, VERTEX_POS2_UV_RGBA),
                      createIndexBufferInRendererWithData(&renderer, 6, indices)};
    Shader* s = shader("text");
    bindShaderInRenderer(&renderer, s);
    sendVector3DToShaderInRenderer(&renderer, s, "pos",
                                   Vector3D(600.0f / 1280.0f * 2 - 1, 300.0f / 720.0f * 2 - 1, 0.0f));
    sendVector3DToShaderInRenderer(&renderer, s, "scale",
                                   Vector3D(2.0f / 1280.0f * 0.9999f, 2.0f / 720.0f * 0.9999f, 0.0f));
    bindTextureInRenderer(&renderer, atlas, 0);
    drawIndexedInRenderer(&renderer, s, run.indexBuffer, run.vertexBuffer);

    const Pixel empty = readPixel(610, 310);
    const Pixel covered = readPixel(630, 310);
    EXPECT_NEAR(empty.r, 127, 1);
    EXPECT_NEAR(empty.b, 127, 1);
    EXPECT_NEAR(covered.r, 26, 3);
    EXPECT_NEAR(covered.b, 230, 3);
}

TEST_F(ShaderPictures, PanelsTakeTheirColourAndPicturesTheirTexture) {
    const Mesh quad = layoutQuad();
    const Matrix projection = layoutProjection();

    Shader* panel = shader("color");
    bindShaderInRenderer(&renderer, panel);
    sendMatrix4x4ToShaderInRenderer(&renderer, panel, "projMat", projection.m);
    sendVector4DToShaderInRenderer(&renderer, panel, "color", Vector4D{0.0f, 1.0f, 0.0f, 1.0f});
    Matrix model = translation(100, 100, 0);
    model.m[0] = 200;
    model.m[5] = 100;
    sendMatrix4x4ToShaderInRenderer(&renderer, panel, "mvMat", model.m);
    drawIndexedInRenderer(&renderer, panel, quad.indexBuffer, quad.vertexBuffer);

    Shader* picture = shader("basic2D");
    bindShaderInRenderer(&renderer, picture);
    sendMatrix4x4ToShaderInRenderer(&renderer, picture, "projMat", projection.m);
    Matrix card = translation(600, 100, 0);
    card.m[0] = 400;
    card.m[5] = 300;
    sendMatrix4x4ToShaderInRenderer(&renderer, picture, "mvMat", card.m);
    const u32 blue = texture(1, 1, 4, PIXEL_FORMAT_RGBA, {20, 40, 240, 255});
    bindTextureInRenderer(&renderer, blue, 0);
    drawIndexedInRenderer(&renderer, picture, quad.indexBuffer, quad.vertexBuffer);

    const Pixel green = readPixel(200, 150);
    EXPECT_EQ(green.r, 0);
    EXPECT_EQ(green.g, 255);
    const Pixel cardMiddle = readPixel(800, 250);
    EXPECT_NEAR(cardMiddle.r, 20, 2);
    EXPECT_NEAR(cardMiddle.b, 240, 2);
    // The card's corners are rounded off.
    const Pixel cardCorner = readPixel(600, 100);
    EXPECT_NEAR(cardCorner.r, 127, 1);
    EXPECT_NEAR(cardCorner.b, 127, 1);
}
