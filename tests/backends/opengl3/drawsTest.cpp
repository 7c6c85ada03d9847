// Draws read back from the framebuffer: a known triangle per supported vertex
// format (integer joints and mesh indices and packed colours included), index
// sub-ranges, index-buffer rebinding, and textures sampled through a draw.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "backends/opengl3/vertexLayouts.h"
#include "coloured2DShader.h"
#include "glTestSupport.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

// Copies the bytes instead of casting, so the value keeps its float encoding: 1.0f gives
// 0x3F800000, not 1.
u32 bitsOf(f32 value) {
    u32 bits;
    memcpy(&bits, &value, 4);
    return bits;
}

// One vertex slot's value, stored bit for bit.
struct Slot {
    u32 offset;  // in 32-bit slots
    // Raw bits let one vertex mix floats, plain integers and a packed colour. Floats go in through
    // bitsOf, integers as they are.
    u32 bits;
};

struct FormatCase {
    const char* name;
    VertexFormat format;
    // 2 or 3. It sets the width of inVertex in the generated shader and must match the position of
    // the format.
    u32 positionComponents;
    const char* inputs;  // GLSL declarations of the vertex inputs besides inVertex
    const char* colour;  // GLSL expression of the output colour
    // Slots not listed stay zero, apart from the position that triangleFor writes. An offset must
    // lie behind the position, since the slots are written after it.
    std::vector<Slot> slots;
    // Red, green and blue as bytes: a shader output of 0.6 is 153.
    u8 expected[3];
};

// Builds both stages in one string, split by the #ifdef blocks. The vertex stage turns the
// attributes under test into a colour and the fragment stage passes it on, so a wrongly fetched
// attribute becomes a wrong pixel.
std::string sourceFor(const FormatCase& c) {
    // A two-component position gets z = 0. A three-component one uses its own z, which triangleFor
    // leaves at 0.
    const std::string position = c.positionComponents == 2 ? "vec4(inVertex, 0.0, 1.0)" : "vec4(inVertex, 1.0)";
    return std::string("#version 130\n#ifdef VERTEX_SHADER_SOURCE\nin vec") + std::to_string(c.positionComponents) +
           " inVertex;\n" + c.inputs + "out vec4 colour;\nvoid main() {\n    gl_Position = " + position +
           ";\n    colour = " + c.colour +
           ";\n}\n#endif\n#ifdef FRAGMENT_SHADER_SOURCE\nin vec4 colour;\nout vec4 fragColour;\nvoid main() { "
           "fragColour = colour; }\n#endif\n";
}

// A counter-clockwise triangle around the centre of the window, every vertex
// carrying the case's slots.
std::vector<f32> triangleFor(const FormatCase& c) {
    // The stride is in bytes and the vector is indexed in 32-bit slots, hence the division by 4.
    const u32 stride = vertexStride(c.format) / 4;
    const f32 corners[3][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};
    std::vector<f32> vertices(3 * stride, 0.0f);
    for (u32 v = 0; v < 3; ++v) {
        f32* vertex = &vertices[v * stride];
        vertex[0] = corners[v][0];
        vertex[1] = corners[v][1];
        // Copied bit for bit: assigning the integer 77 to an f32 would store 77.0f, whose bits an
        // integer attribute would read as a very different number.
        for (const Slot& slot : c.slots) memcpy(&vertex[slot.offset], &slot.bits, 4);
    }
    return vertices;
}

class OpenGLDraws : public OpenGLTest {
protected:
    void prepare() override {
        // Shaders in these tests are locals or fixture members, so a pointer kept from an earlier
        // test would refer to an object that is gone.
        r->currentShader = nullptr;
        // Every probe position in the tests below assumes this size. Clip x = 0 is pixel 640 and
        // clip y = 0 is pixel 360.
        resizeBackBuffersOnRenderer(r, 1280, 720);
        clearFrameBuffer(r);
        const f32 black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        clearColorBufferOnRenderer(r, black);
    }
    // Allows 2 steps per channel for rounding, as with 0.5, which is 127.5 and may be stored as
    // 127 or 128. Alpha is not compared.
    static void expectColour(Rgba pixel, u8 red, u8 green, u8 blue, const char* where) {
        EXPECT_NEAR(pixel.r, red, 2) << where;
        EXPECT_NEAR(pixel.g, green, 2) << where;
        EXPECT_NEAR(pixel.b, blue, 2) << where;
    }
};

class VertexFormats : public OpenGLDraws, public ::testing::WithParamInterface<FormatCase> {};

// Runs once per FormatCase. The pixels show that the values arrive, and the attribute queries
// after them show how GL was told to fetch them, which a matching colour alone would not prove.
TEST_P(VertexFormats, ATriangleReachesTheShaderWithEveryAttribute) {
    const FormatCase& c = GetParam();
    Shader shader;
    const std::string source = sourceFor(c);
    // A shader that does not build ends the case here and prints the generated source.
    ASSERT_TRUE(makeTestShader(r, &shader, source.c_str(), c.format)) << source;
    bindShaderInRenderer(r, &shader);

    const std::vector<f32> vertices = triangleFor(c);
    const u32 indices[] = {0, 1, 2};
    const u32 vertexBuffer = createVertexInputBufferInRenderer(r, 3, vertices.data(), c.format);
    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 3, indices);
    drawIndexedInRenderer(r, &shader, indexBuffer, vertexBuffer);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Pixel (640, 330) is about clip (0, -0.08), inside the triangle. All three vertices carry the
    // same slots, so the colour is constant across it and the exact spot does not matter.
    expectColour(readPixel(640, 330), c.expected[0], c.expected[1], c.expected[2], "inside");
    expectColour(readPixel(100, 100), 0, 0, 0, "outside");

    // How GL was told to fetch each attribute: integers stay integers, the packed
    // colour is four normalised bytes.
    for (u32 i = 0; i < shader.attributeCount; ++i) {
        const VertexAttribute& attribute = shader.attributes[i];
        if (attribute.location < 0) continue;  // an input the shader does not use
        // -1 matches none of the expected values, so a query that writes nothing fails the checks.
        GLint integer = -1, type = -1, size = -1, normalized = -1, stride = -1;
        testGL.getVertexAttribiv(GLuint(attribute.location), GL_VERTEX_ATTRIB_ARRAY_INTEGER, &integer);
        testGL.getVertexAttribiv(GLuint(attribute.location), GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
        testGL.getVertexAttribiv(GLuint(attribute.location), GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        testGL.getVertexAttribiv(GLuint(attribute.location), GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
        testGL.getVertexAttribiv(GLuint(attribute.location), GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        // The attributes are interleaved in one buffer, so each steps by a whole vertex, whatever
        // its own size.
        EXPECT_EQ(stride, GLint(vertexStride(c.format)));
        // GL keeps this flag for attributes set up through the integer pointer call. Through the
        // ordinary call the integers would be converted to floats, which an int or ivec4 input
        // cannot read properly.
        EXPECT_EQ(integer, attribute.kind == ATTRIBUTE_INTEGER ? GL_TRUE : GL_FALSE) << i;
        // A packed colour fills one 32-bit slot but is fetched as four bytes. Normalising maps 200
        // to 200/255, so the shader gets values from 0 to 1.
        if (attribute.kind == ATTRIBUTE_PACKED_BYTES) {
            EXPECT_EQ(type, GL_UNSIGNED_BYTE);
            EXPECT_EQ(size, 4);
            EXPECT_EQ(normalized, GL_TRUE);
        } else {
            EXPECT_EQ(type, attribute.kind == ATTRIBUTE_INTEGER ? GL_INT : GL_FLOAT) << i;
            EXPECT_EQ(size, attribute.components) << i;
        }
    }
}

// Declares all the skinned inputs although the colour expression reads just the joints and
// weights. Inputs left unread may get no location, and the attribute loop skips those.
const char* const SKINNED_INPUTS =
    "in vec2 inTexCoord;\nin vec3 inColor;\nin vec3 inNormal;\nin ivec4 inJoints;\nin vec4 inWeights;\n";

// Each case puts values in chosen slots and reads them back as a colour. Integers are divided by
// 255 so that the byte read back equals the integer: mesh index 77 gives red 77. In Format6,
// 0xFF3264C8 lies in little-endian memory as C8 64 32 FF, which is 200, 100, 50 and full alpha. In
// Format12, blue is 0.5 * 0.8 = 0.4, or 102. The names become parts of the test names, so they
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Formats, VertexFormats,
    ::testing::Values(
        FormatCase{"Format0", 0, 3, "in vec2 inTexCoord;\nin vec3 inColor;\nin vec3 inNormal;\n",
                   "vec4(inColor.r, inTexCoord.y, inNormal.z, 1.0)",
                   {{4, bitsOf(0.6f)}, {5, bitsOf(0.2f)}, {10, bitsOf(1.0f)}},
                   {51, 153, 255}},
        FormatCase{"Format1", 1, 3, "in vec2 inTexCoord;\nin vec3 inNormal;\n",
                   "vec4(inTexCoord.x, inNormal.y, inNormal.z, 1.0)",
                   {{3, bitsOf(0.4f)}, {6, bitsOf(0.8f)}, {7, bitsOf(0.2f)}},
                   {102, 204, 51}},
        FormatCase{"Format3", 3, 3, "", "vec4(0.2, 0.4, 0.6, 1.0)", {}, {51, 102, 153}},
        FormatCase{"Format4SkinnedWithIntegerJoints", 4, 3, SKINNED_INPUTS,
                   "vec4(float(inJoints.x) / 255.0, float(inJoints.w) / 255.0, inWeights.z, 1.0)",
                   {{11, 17}, {12, 1}, {13, 2}, {14, 200}, {17, bitsOf(0.4f)}},
                   {17, 200, 102}},
        FormatCase{"Format6PackedColour", 6, 2, "in vec2 inTexCoord;\nin vec4 inColor;\n", "inColor",
                   {{4, 0xFF3264C8u}},
                   {200, 100, 50}},
        FormatCase{"Format8", 8, 2, "in vec2 inTexCoord;\nin vec4 inColor;\n",
                   "vec4(inColor.r, inTexCoord.x, inColor.b, inColor.a)",
                   {{2, bitsOf(0.2f)}, {4, bitsOf(1.0f)}, {6, bitsOf(0.6f)}, {7, bitsOf(1.0f)}},
                   {255, 51, 153}},
        FormatCase{"Format9MeshIndex", 9, 3, "in vec2 inTexCoord;\nin int inMeshIndex;\n",
                   "vec4(float(inMeshIndex) / 255.0, inTexCoord.y, 0.5, 1.0)",
                   {{4, bitsOf(0.2f)}, {5, 77}},
                   {77, 51, 128}},
        FormatCase{"Format10", 10, 3, "in ivec4 inJoints;\nin vec4 inWeights;\nin int inMeshIndex;\n",
                   "vec4(float(inMeshIndex) / 255.0, float(inJoints.y) / 255.0, inWeights.w, 1.0)",
                   {{12, 99}, {18, bitsOf(0.8f)}, {19, 240}},
                   {240, 99, 204}},
        FormatCase{"Format11", 11, 2, "in vec2 inTexCoord;\nin int inMeshIndex;\n",
                   "vec4(float(inMeshIndex) / 255.0, inTexCoord.x, 0.25, 1.0)",
                   {{2, bitsOf(0.6f)}, {4, 33}},
                   {33, 153, 64}},
        FormatCase{"Format12", 12, 2,
                   "in vec3 inNormal;\nin ivec4 inJoints;\nin vec4 inWeights;\nin int inMeshIndex;\n",
                   "vec4(float(inMeshIndex) / 255.0, float(inJoints.z) / 255.0, inNormal.x * inWeights.x, 1.0)",
                   {{7, bitsOf(0.5f)}, {12, 150}, {14, bitsOf(0.8f)}, {18, 20}},
                   {20, 150, 102}},
        FormatCase{"Format13", 13, 2, "in vec4 inColor;\n", "inColor",
                   {{2, bitsOf(0.0f)}, {3, bitsOf(0.4f)}, {4, bitsOf(0.8f)}, {5, bitsOf(1.0f)}},
                   {0, 102, 204}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// Three format-8 triangles side by side in red, green and blue.
struct ThreeTriangles {
    u32 vertexBuffer;
    u32 indexBuffer;
};

ThreeTriangles makeThreeTriangles(Renderer* r) {
    std::vector<f32> vertices;
    const f32 colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (u32 t = 0; t < 3; ++t) {
        // The left edges are -0.9, -0.3 and 0.3. Each triangle is 0.5 wide, which leaves a gap of
        // 0.1 between neighbours.
        const f32 left = -0.9f + 0.6f * f32(t);
        const f32 corners[3][2] = {{left, -0.5f}, {left + 0.5f, -0.5f}, {left + 0.25f, 0.5f}};
        for (const auto& corner : corners) {
            vertices.insert(vertices.end(), {corner[0], corner[1], 0.0f, 0.0f, colours[t][0], colours[t][1],
                                             colours[t][2], 1.0f});
        }
    }
    // No vertex is shared, so triangle t owns indices 3t to 3t + 2, and a range of the index
    // buffer selects whole triangles by colour.
    const u32 indices[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    return {createVertexInputBufferInRenderer(r, 9, vertices.data(), VERTEX_POS2_UV_RGBA),
            createIndexBufferInRendererWithData(r, 9, indices)};
}

// Centres of the three triangles in window pixels.
const i32 PROBE_X[3] = {128 + 80, 512 + 80, 896 + 80};
// This is about clip y = -0.08, where a triangle reaches some 93 pixels to each side of its apex.
// The apexes are at x = 224, 608 and 992, so the probes at 208, 592 and 976 fall inside.
const i32 PROBE_Y = 330;

class OpenGLDrawRanges : public OpenGLDraws {
protected:
    void SetUp() override {
        // The base set-up comes first because the shader and the buffers need its renderer. A
        // failed assertion here makes gtest skip the test body.
        OpenGLDraws::SetUp();
        ASSERT_TRUE(makeTestShader(r, &shader, COLOURED_2D_SOURCE, VERTEX_POS2_UV_RGBA, textured, 1));
        bindShaderInRenderer(r, &shader);
        // 0 selects the vertex colour, so the triangles show red, green and blue until a test
        // switches to 1 for the texture.
        sendFloatToShaderInRenderer(r, &shader, "textured", 0.0f);
        triangles = makeThreeTriangles(r);
    }
    // A triangle that should be missing must read as black in all three channels, so each test
    // clears between draws to remove what the last one left.
    void expectDrawn(bool red, bool green, bool blue) {
        expectColour(readPixel(PROBE_X[0], PROBE_Y), red ? 255 : 0, 0, 0, "left");
        expectColour(readPixel(PROBE_X[1], PROBE_Y), 0, green ? 255 : 0, 0, "middle");
        expectColour(readPixel(PROBE_X[2], PROBE_Y), 0, 0, blue ? 255 : 0, "right");
    }
    void clear() {
        const f32 black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        clearColorBufferOnRenderer(r, black);
    }
    const UniformDesc textured[1] = {{"textured", 0, 1}};
    Shader shader;
    ThreeTriangles triangles;
};

TEST_F(OpenGLDrawRanges, AWholeDrawAndItsSubRanges) {
    drawIndexedInRenderer(r, &shader, triangles.indexBuffer, triangles.vertexBuffer);
    expectDrawn(true, true, true);

    clear();
    // First index 6, count 3: indices 6, 7 and 8, the blue triangle.
    drawIndexedSubIndexSetInRenderer(r, &shader, triangles.indexBuffer, triangles.vertexBuffer, 6, 3);
    expectDrawn(false, false, true);

    clear();
    // A count without a start begins at index 0, so 3 indices give the red triangle.
    drawIndexedSubIndexCountInRenderer(r, &shader, triangles.indexBuffer, triangles.vertexBuffer, 3);
    expectDrawn(true, false, false);

    // Drawing with the previous buffers takes the whole index buffer again.
    clear();
    // The shader remembers its buffers but not the range of the last draw: all nine indices are
    // drawn, not the 3 just used.
    drawIndexedWithPreviousBuffersInRenderer(r, &shader);
    expectDrawn(true, true, true);
}

TEST_F(OpenGLDrawRanges, ADrawBindsItsIndexBufferAgainAfterAnotherWasUpdated) {
    drawIndexedInRenderer(r, &shader, triangles.indexBuffer, triangles.vertexBuffer);
    const GLuint buffer = GLuint(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING));
    // These indices select just the blue triangle. If a draw were to use this buffer by mistake,
    // red and green would be missing from the picture.
    const u32 onlyRight[3] = {6, 7, 8};
    const u32 other = createIndexBufferInRendererWithData(r, 3, onlyRight);
    updateIndexBufferInRenderer(r, other, 3, onlyRight);
    EXPECT_NE(GLuint(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING)), buffer);

    clear();
    // Same shader and same buffers as the first draw, so nothing in the arguments hints at a
    // change. The index buffer still has to be bound again, because the update moved the element
    // binding.
    drawIndexedInRenderer(r, &shader, triangles.indexBuffer, triangles.vertexBuffer);
    EXPECT_EQ(GLuint(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING)), buffer);
    expectDrawn(true, true, true);

    // The previous-buffers draw binds the shader's last index buffer back too.
    updateIndexBufferInRenderer(r, other, 3, onlyRight);
    clear();
    drawIndexedWithPreviousBuffersInRenderer(r, &shader);
    expectDrawn(true, true, true);
}

TEST_F(OpenGLDrawRanges, HandlesThatNameNothingDrawNothing) {
    // One bad handle at a time: first the index buffer, then the vertex buffer, each next to a
    // valid partner.
    drawIndexedInRenderer(r, &shader, 4000000, triangles.vertexBuffer);
    drawIndexedInRenderer(r, &shader, triangles.indexBuffer, 4000000);
    Shader unassigned;
    drawIndexedInRenderer(r, &unassigned, triangles.indexBuffer, triangles.vertexBuffer);
    // The failed draws must not have been remembered as the previous buffers, or this call would
    // draw with one of them. The window is still black from prepare.
    drawIndexedWithPreviousBuffersInRenderer(r, &shader);
    expectDrawn(false, false, false);
}

// A quad of format 8 from x0 to x1 in clip space over the whole height (the
// whole window unless told), texture coordinates 0 to 1.
void drawTexturedQuad(Renderer* r, Shader* shader, f32 x0 = -1, f32 x1 = 1) {
    // The vertex colour is opaque black, so any other colour on screen must come from the texture.
    // The texture coordinates run from 0 to 1 however narrow the quad is.
    const f32 vertices[4 * 8] = {x0, -1, 0, 0, 0, 0, 0, 1, x1, -1, 1, 0, 0, 0, 0, 1,
                                 x1, 1,  1, 1, 0, 0, 0, 1, x0, 1,  0, 1, 0, 0, 0, 1};
    const u32 indices[6] = {0, 1, 2, 0, 2, 3};
    // Each call makes buffers of its own, so a second quad in the same test does not overwrite the
    // vertices of the first.
    const u32 vertexBuffer = createVertexInputBufferInRenderer(r, 4, vertices, VERTEX_POS2_UV_RGBA);
    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 6, indices);
    drawIndexedInRenderer(r, shader, indexBuffer, vertexBuffer);
}

TEST_F(OpenGLDrawRanges, TightlyPackedRgbRowsSampleAsUploaded) {
    // 3 x 2 RGB: rows of 9 bytes, bottom row first.
    const u8 pixels[18] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 255};
    // GL expects rows to start on 4-byte boundaries by default. With 9-byte rows it would then
    // look for the second row at byte 12 instead of 9 and shift its colours, so the upload has to
    // use tight packing.
    u32 texture = uploadTextureInRenderer(r, pixels, 0, 3, 2, TEXTURE_KIND_COLOR, WRAP_CLAMP_TO_EDGE, 1, 1, 3,
                                          PIXEL_FORMAT_RGB, RENDERER_NO_HANDLE);
    // Without smoothing a pixel takes the colour of one texel, so the exact colours can be
    // expected.
    setTextureSmoothInRenderer(r, &texture, false);
    bindTextureInRenderer(r, texture, 0);
    sendFloatToShaderInRenderer(r, &shader, "textured", 1.0f);
    drawTexturedQuad(r, &shader);

    // Indexed by row, then column, with row 0 at the bottom as in the uploaded data.
    const u8 expected[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {{255, 255, 0}, {0, 255, 255}, {255, 0, 255}}};
    for (i32 row = 0; row < 2; ++row) {
        for (i32 column = 0; column < 3; ++column) {
            // Probes the centre of each texel's area: x = 213, 640 and 1066, y = 180 and 540.
            const Rgba pixel = readPixel(1280 * (2 * column + 1) / 6, 720 * (2 * row + 1) / 4);
            const std::string where = "texel " + std::to_string(column) + "," + std::to_string(row);
            expectColour(pixel, expected[row][column][0], expected[row][column][1], expected[row][column][2],
                         where.c_str());
        }
    }
}

TEST_F(OpenGLDrawRanges, AHandleThatNamesNoTextureSamplesOpaqueBlack) {
    // A second shader: making it current leaves no record of what its units hold.
    Shader other;
    ASSERT_TRUE(makeTestShader(r, &other, COLOURED_2D_SOURCE, VERTEX_POS2_UV_RGBA, textured, 1));
    const u8 redTexel[4] = {255, 0, 0, 255};
    const u8 greenTexel[4] = {0, 255, 0, 255};
    // A live texture that stays visible if binding a bad handle does nothing: the second quad
    // would then come out red.
    const u32 red = uploadTextureInRenderer(r, redTexel, sizeof(redTexel), 1, 1, TEXTURE_KIND_COLOR, WRAP_REPEAT, 1, 1,
                                            4, PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    const u32 freed = uploadTextureInRenderer(r, greenTexel, sizeof(greenTexel), 1, 1, TEXTURE_KIND_COLOR, WRAP_REPEAT,
                                              1, 1, 4, PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    // Frees the green texture's handle. Binding it afterwards must show black, neither its old
    // green nor the red bound before.
    pushFreeTextureDescriptorInRenderer(r, freed);
    struct Case {
        const char* name;
        u32 handle;
    };
    const Case cases[] = {{"the error handle", RENDERER_NO_HANDLE}, {"a handle never made", 4000000},
                          {"a handle freed", freed}};
    for (const Case& c : cases) {
        bindShaderInRenderer(r, &shader);
        sendFloatToShaderInRenderer(r, &shader, "textured", 1.0f);
        // Puts red into unit 0 through the first shader in each round, and the check after the
        // draw proves it is there. The window is therefore red before the second quad, so a black
        // pixel can only come from that quad.
        bindTextureInRenderer(r, red, 0);
        drawTexturedQuad(r, &shader);
        expectColour(readPixel(640, 360), 255, 0, 0, c.name);
        bindShaderInRenderer(r, &other);
        sendFloatToShaderInRenderer(r, &other, "textured", 1.0f);
        bindTextureInRenderer(r, c.handle, 0);
        drawTexturedQuad(r, &other);
        expectColour(readPixel(640, 360), 0, 0, 0, c.name);
    }
}

TEST_F(OpenGLDrawRanges, ANewUploadIntoALiveHandleLeavesEarlierDrawsTheOldTexture) {
    sendFloatToShaderInRenderer(r, &shader, "textured", 1.0f);
    const u8 red[4] = {255, 0, 0, 255};
    // 2 x 2 where the first upload was 1 x 1, so the second upload changes the size as well as the
    // colour.
    const u8 green[2 * 2 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    const u32 texture = uploadTextureInRenderer(r, red, sizeof(red), 1, 1, TEXTURE_KIND_COLOR, WRAP_REPEAT, 1, 1, 4,
                                                PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    bindTextureInRenderer(r, texture, 0);
    drawTexturedQuad(r, &shader, -1, 0);
    // Passing the live handle as the last argument replaces its contents, and the same handle
    // comes back.
    EXPECT_EQ(uploadTextureInRenderer(r, green, sizeof(green), 2, 2, TEXTURE_KIND_COLOR, WRAP_REPEAT, 1, 1, 4,
                                      PIXEL_FORMAT_RGBA, texture),
              texture);
    bindTextureInRenderer(r, texture, 0);
    drawTexturedQuad(r, &shader, 0, 1);
    // Both halves are read after both draws. The left quad was issued before the new upload and
    // must still be red. Pixels 320 and 960 are the middles of the two halves.
    expectColour(readPixel(320, 360), 255, 0, 0, "drawn before");
    expectColour(readPixel(960, 360), 0, 255, 0, "drawn after");
}

TEST_F(OpenGLDrawRanges, ADepthUploadMakesADepthTextureThatDrawsSample) {
    // One byte per texel: 0 is near, 255 far.
    const u8 depths[4] = {0, 64, 128, 255};
    const u32 texture = uploadTextureInRenderer(r, depths, sizeof(depths), 4, 1, TEXTURE_KIND_DEPTH, WRAP_CLAMP_TO_EDGE,
                                                1, 1, 1, PIXEL_FORMAT_R8, RENDERER_NO_HANDLE);
    bindTextureInRenderer(r, texture, 0);
    sendFloatToShaderInRenderer(r, &shader, "textured", 1.0f);
    drawTexturedQuad(r, &shader);
    // Each of the four texels covers 320 pixels, so x = 160, 480, 800 and 1120 are their centres.
    // Byte 64 is stored as a depth of about 0.25 and reads back as 64, give or take 1. Only red is
    // compared, the channel in which the depth is expected.
    for (i32 i = 0; i < 4; ++i) EXPECT_NEAR(readPixel(160 + 320 * i, 360).r, depths[i], 1) << "texel " << i;
}

TEST_F(OpenGLDrawRanges, AColourUploadWithoutDataMakesATextureThatDataFillLater) {
    // One level is given and four are wanted, the full chain for 8 x 4: 8 x 4, 4 x 2, 2 x 1 and 1
    // x 1. The null data still has to yield a usable texture with a handle.
    const u32 texture = uploadTextureInRenderer(r, nullptr, 0, 8, 4, TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_REPEAT, 1, 4, 4,
                                                PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    bindTextureInRenderer(r, texture, 0);
    sendFloatToShaderInRenderer(r, &shader, "textured", 1.0f);
    // What it holds until then is undefined, but it can be drawn with.
    drawTexturedQuad(r, &shader);
    std::vector<u8> green;
    for (u32 i = 0; i < 8 * 4; ++i) green.insert(green.end(), {0, 255, 0, 255});
    // Fills the same handle with the same size and level counts, so the texture's users can keep
    // the handle they got before the data existed.
    EXPECT_EQ(uploadTextureInRenderer(r, green.data(), green.size(), 8, 4, TEXTURE_KIND_COLOR_MIPMAPPED, WRAP_REPEAT, 1,
                                      4, 4, PIXEL_FORMAT_RGBA, texture),
              texture);
    bindTextureInRenderer(r, texture, 0);
    drawTexturedQuad(r, &shader);
    expectColour(readPixel(640, 360), 0, 255, 0, "centre");
}

TEST_F(OpenGLDrawRanges, AChainThatStopsShortStillSamples) {
    // 4 x 4 with its one level uploaded and one level wanted: sampling must not
    // wait for levels that will never come.
    std::vector<u8> pixels;
    for (u32 i = 0; i < 16; ++i) pixels.insert(pixels.end(), {40, 160, 220, 255});
    // A full chain for 4 x 4 has three levels. With a mipmapped filter GL treats a texture lacking
    // some of its expected levels as incomplete, and by default it expects the full chain, so the
    // upload must limit the levels to the one it has.
    const u32 texture = uploadTextureInRenderer(r, pixels.data(), 0, 4, 4, TEXTURE_KIND_COLOR_MIPMAPPED,
                                                WRAP_REPEAT, 1, 1, 4, PIXEL_FORMAT_RGBA, RENDERER_NO_HANDLE);
    bindTextureInRenderer(r, texture, 0);
    sendFloatToShaderInRenderer(r, &shader, "textured", 1.0f);
    drawTexturedQuad(r, &shader);
    // An incomplete texture would sample as black here, so the uploaded colour shows that the
    // single level is accepted.
    expectColour(readPixel(640, 360), 40, 160, 220, "centre");
}

}  // namespace
