// Shaders and uniforms: stage texts, compile and link results, attributes,
// uniform values read back with glGetUniform*, and what binding changes in GL.
#include <gtest/gtest.h>

#include <string>

#include "backends/opengl3/shaderSlots.h"
#include "backends/opengl3/shaderSource.h"
#include "backends/opengl3/vertexLayouts.h"
#include "engine/math/vectors.h"
#include "coloured2DShader.h"
#include "glTestSupport.h"
#include "quads.h"
#include "shaderFailureReports.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

// One source text with the result the define search has to give for it. The vertexText is compared
// only when found is true, so the cases that must not be found carry nullptr.
struct SpliceCase {
    const char* name;
    const char* source;
    bool found;
    const char* vertexText;
};

class StageDefineSplice : public ::testing::TestWithParam<SpliceCase> {};

// Runs the two steps behind a stage's text: findStageDefinePoint finds the place for the define,
// then spliceStageDefine builds a new text with the define put in there. A source with no such
// place ends the test after the first step.
TEST_P(StageDefineSplice, PutsTheDefineAfterTheFirstLineWithAHash) {
    const SpliceCase& c = GetParam();
    size_t point = 0;
    ASSERT_EQ(findStageDefinePoint(c.source, &point), c.found);
    if (!c.found) return;
    // The result is heap memory that the caller releases with free. The check below is an EXPECT
    // and not an ASSERT, so the free is reached even when the texts differ.
    char* text = spliceStageDefine(c.source, point, "#define VERTEX_SHADER_SOURCE\n");
    EXPECT_STREQ(text, c.vertexText);
    free(text);
}

// A hash alone is not enough, its line must also end in a line feed: "#version 130" without one is
// not found, while "#\n" is. Lines before the hash stay where they are, so with the hash on line
// three the define becomes line four.
INSTANTIATE_TEST_SUITE_P(
    Sources, StageDefineSplice,
    ::testing::Values(
        SpliceCase{"VersionThenBody", "#version 130\nvoid main() {}", true,
                   "#version 130\n#define VERTEX_SHADER_SOURCE\nvoid main() {}"},
        SpliceCase{"HashOnTheThirdLine", "// one\n// two\n#version 130\nbody\n", true,
                   "// one\n// two\n#version 130\n#define VERTEX_SHADER_SOURCE\nbody\n"},
        SpliceCase{"OnlyAHashLine", "#\n", true, "#\n#define VERTEX_SHADER_SOURCE\n"},
        SpliceCase{"NoLineFeedAfterTheHash", "#version 130", false, nullptr},
        SpliceCase{"NoHash", "no hash\nat all\n", false, nullptr}, SpliceCase{"Empty", "", false, nullptr}),
    [](const ::testing::TestParamInfo<SpliceCase>& info) { return std::string(info.param.name); });

// One text holds both stages, and the define spliced in after the version line picks the half that
// is compiled. Each uniform, and each element of the arrays, feeds gl_Position or colour. A GLSL
// compiler may drop a uniform that has no effect, and glGetUniformLocation would then give -1, so
// a uniform added here has to be used as well.
const char* const UNIFORM_SOURCE = R"(#version 130
#ifdef VERTEX_SHADER_SOURCE
in vec3 inVertex;
in vec2 inTexCoord;
in vec3 inColor;
in vec3 inNormal;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 bones[3];
uniform float scale;
uniform uint count;
uniform vec2 offset2;
uniform vec3 centre;
uniform vec4 tint;
uniform float radii[4];
uniform int ids[3];
uniform uint flags[3];
uniform vec2 points[3];
uniform vec3 centres[3];
uniform mat4 extra[2];
out vec4 colour;
void main() {
    vec3 p = normalMatrix * inVertex * scale + centre + vec3(offset2, 0.0) + centres[0] + centres[1] + centres[2]
        + vec3(points[0] + points[1] + points[2], 0.0) + inColor + inNormal + vec3(inTexCoord, 0.0);
    float s = radii[0] + radii[1] + radii[2] + radii[3] + float(ids[0] + ids[1] + ids[2])
        + float(count + flags[0] + flags[1] + flags[2]);
    gl_Position = model * bones[0] * bones[1] * bones[2] * extra[0] * extra[1] * vec4(p, 1.0) + vec4(s);
    colour = tint;
}
#endif
#ifdef FRAGMENT_SHADER_SOURCE
in vec4 colour;
out vec4 fragColour;
void main() { fragColour = colour; }
#endif
)";

// The uniforms the by-name setters may reach, each with its number of components: 16 for a mat4, 9
// for a mat3, and 3 * 16 = 48 for the three bones. The order matters, as a test expects "scale" at
// index 3. The arrays radii, ids, flags, points, centres and extra are left out, and the element
// setters reach them all the same.
const UniformDesc DECLARED[] = {
    {"model", 0, 16}, {"normalMatrix", 0, 9}, {"bones", 0, 48}, {"scale", 0, 1},
    {"count", 0, 1},  {"offset2", 0, 2},      {"centre", 0, 3}, {"tint", 0, 4},
};

// Gives each test a linked shader made from UNIFORM_SOURCE. The program member keeps the GL name
// from that first link, so after a cleanup or another compile it still names the old program,
// which is how the tests check that it was deleted.
class OpenGLShaders : public OpenGLTest {
protected:
    void prepare() override {
        // Binding compares a shader's modes with those of the current one and skips what has not
        // changed. With no current shader, the first bind in a test applies its modes and does not
        // depend on what an earlier test left behind.
        r->currentShader = nullptr;
        ASSERT_TRUE(makeTestShader(r, &shader, UNIFORM_SOURCE, VERTEX_POS3_UV_RGB_NORMAL, DECLARED,
                                   sizeof(DECLARED) / sizeof(DECLARED[0])));
        program = shaderSlotOf(r, &shader)->program;
    }
    // Reads a uniform back from the program itself, whether or not it is in use. GL writes as many
    // floats as the uniform's type has, so count must be at least that: 16 for "bones[2]". For a
    // name without a location GL writes nothing, and the -99 fill then makes the comparison fail.
    std::vector<f32> floatsOf(const char* name, u32 count) {
        std::vector<f32> values(count, -99.0f);
        testGL.getUniformfv(program, glGetUniformLocation(program, name), values.data());
        return values;
    }
    // Neighbouring values differ, so a shifted or transposed upload shows up: ramp(9, 20) is 20 to
    // 28. Whole numbers this small are exact in a float, which lets the tests compare with ==.
    std::vector<f32> ramp(u32 count, f32 first) {
        std::vector<f32> values(count);
        for (u32 i = 0; i < count; ++i) values[i] = first + f32(i);
        return values;
    }
    Shader shader;
    GLuint program = 0;
};

TEST_F(OpenGLShaders, EachStageGetsItsDefineAfterTheVersionLine) {
    const ShaderSlot* slot = shaderSlotOf(r, &shader);
    char text[4096] = {};
    testGL.getShaderSource(slot->fragmentShader, sizeof(text), nullptr, text);
    // Calling rfind with position 0 tests for a prefix: it gives 0 only when the text starts with
    // these lines. The rest of the source is not compared.
    EXPECT_EQ(std::string(text).rfind("#version 130\n#define FRAGMENT_SHADER_SOURCE\n#ifdef VERTEX_SHADER_SOURCE", 0), 0u);
    // The buffer is used again without clearing it. GL ends the text it writes with a zero, so
    // nothing left from the fragment text is read.
    testGL.getShaderSource(slot->vertexShader, sizeof(text), nullptr, text);
    EXPECT_EQ(std::string(text).rfind("#version 130\n#define VERTEX_SHADER_SOURCE\n#ifdef", 0), 0u);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
}

TEST_F(OpenGLShaders, AttributesFollowTheVertexFormat) {
    ASSERT_EQ(shader.attributeCount, 4u);
    const char* names[] = {"inVertex", "inTexCoord", "inColor", "inNormal"};
    const u16 components[] = {3, 2, 3, 3};
    // Byte offsets into one interleaved vertex of 4-byte floats: the position takes 3 * 4 = 12,
    // the texture coordinate ends at 12 + 8 = 20, and the colour at 20 + 12 = 32.
    const u64 offsets[] = {0, 12, 20, 32};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(shader.attributes[i].location, glGetAttribLocation(program, names[i])) << names[i];
        // The comparison above would also pass with -1 on both sides, so the location must be a
        // real one too.
        EXPECT_GE(shader.attributes[i].location, 0);
        EXPECT_EQ(shader.attributes[i].components, components[i]);
        EXPECT_EQ(shader.attributes[i].kind, u32(ATTRIBUTE_FLOAT));
        EXPECT_EQ(shader.attributes[i].offset, offsets[i]);
    }
    ASSERT_EQ(shader.uniformCount, 8u);
    // The uniform records keep the order of DECLARED, where "scale" is the fourth entry.
    EXPECT_STREQ(shader.uniforms[3].name, "scale");
    EXPECT_EQ(shader.uniforms[3].location, glGetUniformLocation(program, "scale"));
}

// A vertex format that yields no attribute descriptions is no error: the compile still succeeds,
// and the record just has no attributes.
TEST_F(OpenGLShaders, AFormatWithoutATableLinksWithNoAttributes) {
    Shader plain;
    ASSERT_TRUE(makeTestShader(r, &plain, UNIFORM_SOURCE, VERTEX_POS3_NORMAL));
    EXPECT_EQ(plain.attributeCount, 0u);
    // Slots are handed out in sequence, so the shader made right after the fixture's gets the next
    // index.
    EXPECT_EQ(plain.slot, shader.slot + 1);
}

TEST_F(OpenGLShaders, ByNameSettersReachTheProgram) {
    // The glUniform calls write to the program in use, so the shader has to be bound before any
    // setter is called.
    bindShaderInRenderer(r, &shader);
    ASSERT_EQ(GLuint(glInteger(GL_CURRENT_PROGRAM)), program);

    const std::vector<f32> model = ramp(16, 1.0f);
    sendMatrix4x4ToShaderInRenderer(r, &shader, "model", model.data());
    EXPECT_EQ(floatsOf("model", 16), model);

    const std::vector<f32> normal = ramp(9, 20.0f);
    sendMatrix3x3ToShaderInRenderer(r, &shader, "normalMatrix", normal.data());
    EXPECT_EQ(floatsOf("normalMatrix", 9), normal);

    const std::vector<f32> bones = ramp(48, 100.0f);
    // The count is in matrices, so 3 means 48 floats, and bone i starts at float 16 * i. That puts
    // 100 to 115 in bones[0] and 132 to 147 in bones[2].
    sendSkeletonToShaderInRenderer(r, &shader, "bones", bones.data(), 3);
    EXPECT_EQ(floatsOf("bones[0]", 16), std::vector<f32>(bones.begin(), bones.begin() + 16));
    EXPECT_EQ(floatsOf("bones[2]", 16), std::vector<f32>(bones.begin() + 32, bones.end()));

    sendFloatToShaderInRenderer(r, &shader, "scale", 2.5f);
    EXPECT_EQ(floatsOf("scale", 1)[0], 2.5f);

    // This value is above 2147483647, the largest signed 32-bit integer, so it comes back whole
    // only if it is sent and read as unsigned.
    sendUnsignedIntegerToShaderInRenderer(r, &shader, "count", 4000000000u);
    GLuint count = 0;
    testGL.getUniformuiv(program, glGetUniformLocation(program, "count"), &count);
    EXPECT_EQ(count, 4000000000u);

    sendVector2DToShaderInRenderer(r, &shader, "offset2", Vector2D{3.0f, 4.0f});
    EXPECT_EQ(floatsOf("offset2", 2), (std::vector<f32>{3.0f, 4.0f}));
    sendVector3DToShaderInRenderer(r, &shader, "centre", Vector3D(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(floatsOf("centre", 3), (std::vector<f32>{5.0f, 6.0f, 7.0f}));
    sendVector4DToShaderInRenderer(r, &shader, "tint", Vector4D{0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(floatsOf("tint", 4), (std::vector<f32>{0.1f, 0.2f, 0.3f, 0.4f}));
}

// The program does have a "scale" uniform, but this shader is made with "model" alone. The setter
// goes by the declared names, so it sends nothing and raises no GL error.
TEST_F(OpenGLShaders, ANameTheCallerDidNotDeclareIsIgnored) {
    Shader undeclared;
    const UniformDesc onlyModel[] = {{"model", 0, 16}};
    ASSERT_TRUE(makeTestShader(r, &undeclared, UNIFORM_SOURCE, VERTEX_POS3_UV_RGB_NORMAL, onlyModel, 1));
    const GLuint undeclaredProgram = shaderSlotOf(r, &undeclared)->program;
    bindShaderInRenderer(r, &undeclared);
    sendFloatToShaderInRenderer(r, &undeclared, "scale", 9.0f);
    // Starts at -1 to tell a read that never happened from the 0 a uniform holds after linking.
    // The 0 expected below shows that 9 was not sent.
    f32 scale = -1.0f;
    testGL.getUniformfv(undeclaredProgram, glGetUniformLocation(undeclaredProgram, "scale"), &scale);
    EXPECT_EQ(scale, 0.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The last argument is a byte offset into a tightly packed array, and the element is that offset
// divided by the size of one element, rounded down. A vec3 counts as 12 bytes without padding.
TEST_F(OpenGLShaders, ElementSettersWriteTheElementOfTheByteOffset) {
    bindShaderInRenderer(r, &shader);
    // 12 / 4 = 3, so the write goes to radii[3] and leaves radii[0] at its initial 0.
    sendFloatToShaderOInRenderer(r, &shader, "radii", 7.5f, 12);
    EXPECT_EQ(floatsOf("radii[3]", 1)[0], 7.5f);
    EXPECT_EQ(floatsOf("radii[0]", 1)[0], 0.0f);
    sendFloatToShaderOInRenderer(r, &shader, "radii", 1.5f, 6);  // the remainder is dropped: element 1
    EXPECT_EQ(floatsOf("radii[1]", 1)[0], 1.5f);

    sendVector3DToShaderOInRenderer(r, &shader, "centres", Vector3D(1, 2, 3), 24);
    EXPECT_EQ(floatsOf("centres[2]", 3), (std::vector<f32>{1, 2, 3}));
    // 20 / 12 is 1 with 8 left over, so this goes to centres[1], where the offset of 24 above gave
    // centres[2].
    sendVector3DToShaderOInRenderer(r, &shader, "centres", Vector3D(4, 5, 6), 20);
    EXPECT_EQ(floatsOf("centres[1]", 3), (std::vector<f32>{4, 5, 6}));

    // A vec2 takes 8 bytes, so 16 is element 2. The integers below take 4 bytes each: offset 4 is
    // ids[1] and offset 8 is flags[2].
    sendVector2DToShaderOInRenderer(r, &shader, "points", Vector2D{8, 9}, 16);
    EXPECT_EQ(floatsOf("points[2]", 2), (std::vector<f32>{8, 9}));

    sendIntegerToShaderOInRenderer(r, &shader, "ids", -42, 4);
    GLint id = 0;
    testGL.getUniformiv(program, glGetUniformLocation(program, "ids[1]"), &id);
    EXPECT_EQ(id, -42);

    sendUnsignedIntegerToShaderOInRenderer(r, &shader, "flags", 77u, 8);
    GLuint flag = 0;
    testGL.getUniformuiv(program, glGetUniformLocation(program, "flags[2]"), &flag);
    EXPECT_EQ(flag, 77u);

    const std::vector<f32> matrix = ramp(16, 50.0f);
    // A mat4 takes 16 * 4 = 64 bytes, so offset 64 is the second matrix.
    sendMatrix4x4ToShaderOInRenderer(r, &shader, "extra", matrix.data(), 64);
    EXPECT_EQ(floatsOf("extra[1]", 16), matrix);

    const std::vector<f32> two = ramp(32, 300.0f);
    // The offset picks the first matrix to write and the count says how many follow: 300 to 315 go
    // to bones[1] and 316 to 331 to bones[2].
    sendSkeletonToShaderOInRenderer(r, &shader, "bones", two.data(), 2, 64);
    EXPECT_EQ(floatsOf("bones[1]", 16), std::vector<f32>(two.begin(), two.begin() + 16));
    EXPECT_EQ(floatsOf("bones[2]", 16), std::vector<f32>(two.begin() + 16, two.end()));

    // A name too long for the element name reaches no uniform and raises no GL error.
    const std::string longName(70, 'x');
    sendFloatToShaderOInRenderer(r, &shader, longName.c_str(), 1.0f, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

class ShaderFailures : public OpenGLTest, public ::testing::WithParamInterface<ShaderFailureCase> {};

// A failed compile returns false but keeps the slot, so the record can be loaded and compiled
// again. It gets no attributes, because their locations come from a linked program.
TEST_P(ShaderFailures, CompileReportsFalseAndTheDriversMessageGoesToStderr) {
    Shader broken;
    testing::internal::CaptureStderr();
    const bool made = makeTestShader(r, &broken, GetParam().source, VERTEX_POS3);
    // Reading the captured text also ends the capture, so it comes before any check that could
    // leave the test.
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(made);
    EXPECT_NE(broken.slot, RENDERER_NO_HANDLE);
    EXPECT_EQ(broken.attributeCount, 0u);
    expectShaderFailureReport(errors, GetParam());
}

// Just one stage is broken here and in the source below, by a name that is not declared. The
// driver's log is expected to repeat that name, which ties the message to the right stage.
const char* const VERTEX_STAGE_FAILS_SOURCE =
    "#version 130\n#ifdef VERTEX_SHADER_SOURCE\nvoid main() { gl_Position = nothingDeclared; }\n"
    "#endif\n#ifdef FRAGMENT_SHADER_SOURCE\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n#endif\n";
const char* const FRAGMENT_STAGE_FAILS_SOURCE =
    "#version 130\n#ifdef VERTEX_SHADER_SOURCE\nin vec3 inVertex;\nvoid main() { gl_Position = "
    "vec4(inVertex, 1.0); }\n#endif\n#ifdef FRAGMENT_SHADER_SOURCE\nout vec4 c;\nvoid main() { c = "
    "undeclaredColour; }\n#endif\n";

// In the Link case both stages compile on their own. The varying is a vec3 going out and a vec4
// coming in, which shows only when the two are linked.
INSTANTIATE_TEST_SUITE_P(
    Sources, ShaderFailures,
    ::testing::Values(
        ShaderFailureCase{"VertexStage", "vertex shader failed to compile", "nothingDeclared",
                          VERTEX_STAGE_FAILS_SOURCE},
        ShaderFailureCase{"FragmentStage", "fragment shader failed to compile", "undeclaredColour",
                          FRAGMENT_STAGE_FAILS_SOURCE},
        ShaderFailureCase{"Link", "program failed to link", "mismatchedVarying",
                    "#version 130\n#ifdef VERTEX_SHADER_SOURCE\nin vec3 inVertex;\nout vec3 mismatchedVarying;\n"
                    "void main() { mismatchedVarying = inVertex; gl_Position = vec4(inVertex, 1.0); }\n#endif\n"
                    "#ifdef FRAGMENT_SHADER_SOURCE\nin vec4 mismatchedVarying;\nout vec4 c;\nvoid main() { c = "
                    "mismatchedVarying; }\n#endif\n"}),
    shaderFailureCaseName);

struct FailedStageCase {
    ShaderFailureCase report; // the first compile's report; its source loads the stage
    // A pointer to the slot field of the stage that fails, so one test body serves the vertex and
    // the fragment stage.
    u32 ShaderSlot::*stage;
    // The stage is swapped for one given no source, as one is left whose text
    // could not be made: Mesa fails its compile without a log.
    bool sourceless;
};
// GoogleTest finds this through the argument's type when it prints a parameter, so it must stay in
// the same namespace as FailedStageCase.
void PrintTo(const FailedStageCase& value, std::ostream* out) { *out << value.report.name; }

class FailedStages : public OpenGLTest, public ::testing::WithParamInterface<FailedStageCase> {};

// A stage that fails is deleted whether or not the driver wrote a log, and every
// failed compile says why below its heading: the driver's log or a plain line
// where it gave none; a later compile with no new source says the stage has
// none, not the old log again and not the heading alone.
TEST_P(FailedStages, AreDeletedAndEveryFailedCompileSaysWhy) {
    const FailedStageCase& c = GetParam();
    // Each glGetError call takes one pending error, so the loop runs until none is left. The check
    // at the end then speaks for this test alone.
    while (glGetError() != GL_NO_ERROR) {}
    Shader shader;
    // Loading creates the stage objects but does not report bad GLSL. It succeeds even for the
    // broken sources, and the failure comes with the compile.
    ASSERT_TRUE(loadShaderFromSourceInRenderer(r, &shader, c.report.source));
    ShaderSlot* slot = shaderSlotOf(r, &shader);
    ASSERT_NE(slot, nullptr);
    if (c.sourceless) {
        glDeleteShader(slot->*c.stage);
        // The new stage object is put into the slot, so the slot owns it and the failed compile
        // has to delete it like any other.
        slot->*c.stage = glCreateShader(c.stage == &ShaderSlot::vertexShader ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    }
    // Kept aside because the failed compile sets the slot's field to 0, and the old name is needed
    // to ask GL whether the object is gone.
    const GLuint failing = slot->*c.stage;
    ASSERT_EQ(testGL.isShader(failing), GLboolean(GL_TRUE));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(compileShaderInRenderer(r, &shader));
    const std::string first = testing::internal::GetCapturedStderr();
    expectShaderFailureReport(first, c.report);
    // GL keeps a deleted shader alive while it is attached to a program, so a false here also
    // means that no program still holds the stage.
    EXPECT_EQ(testGL.isShader(failing), GLboolean(GL_FALSE));
    EXPECT_EQ(shaderSlotOf(r, &shader)->*c.stage, 0u);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(compileShaderInRenderer(r, &shader));
    const std::string later = testing::internal::GetCapturedStderr();
    // Compared whole and not by parts: the stage that did compile must add no line, and the old
    // log must not come back.
    EXPECT_EQ(later, std::string(c.report.heading) + ":\nno source is loaded for this stage\n");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    cleanupShaderInRenderer(r, &shader);
}

// The cases without a log load a valid source, so only the swapped, empty stage object can make
// them fail.
INSTANTIATE_TEST_SUITE_P(
    Stages, FailedStages,
    ::testing::Values(
        FailedStageCase{{"VertexStageWithALog", "vertex shader failed to compile", "nothingDeclared",
                         VERTEX_STAGE_FAILS_SOURCE},
                        &ShaderSlot::vertexShader, false},
        FailedStageCase{{"FragmentStageWithALog", "fragment shader failed to compile", "undeclaredColour",
                         FRAGMENT_STAGE_FAILS_SOURCE},
                        &ShaderSlot::fragmentShader, false},
        FailedStageCase{{"VertexStageWithoutALog", "vertex shader failed to compile", "the driver gave no log",
                         COLOURED_2D_SOURCE},
                        &ShaderSlot::vertexShader, true},
        FailedStageCase{{"FragmentStageWithoutALog", "fragment shader failed to compile", "the driver gave no log",
                         COLOURED_2D_SOURCE},
                        &ShaderSlot::fragmentShader, true}),
    [](const ::testing::TestParamInfo<FailedStageCase>& info) { return std::string(info.param.report.name); });

// As the game compiles a shader whose source file it could not read.
TEST_F(OpenGLShaders, ACompileWithNoSourceEverLoadedSaysSoForBothStages) {
    while (glGetError() != GL_NO_ERROR) {}
    Shader never;
    // Sets the vertex format and no uniforms. As nothing is loaded, neither stage has an object
    // when the compile starts.
    setShaderInputInRenderer(r, &never, VERTEX_POS3, nullptr, 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(compileShaderInRenderer(r, &never));
    const std::string errors = testing::internal::GetCapturedStderr();
    // The compile goes on to the fragment stage after the vertex stage has failed, so both are
    // reported, in this order, and no link message follows.
    EXPECT_EQ(errors, "vertex shader failed to compile:\nno source is loaded for this stage\n"
                      "fragment shader failed to compile:\nno source is loaded for this stage\n");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    cleanupShaderInRenderer(r, &never);
}

// Compiles in both stages but does not link, as v leaves the vertex stage as a vec3 and enters the
// fragment stage as a vec4.
const char* const UNLINKABLE_2D_SOURCE = "#version 130\n#ifdef VERTEX_SHADER_SOURCE\nin vec2 inVertex;\nout vec3 v;\n"
                                         "void main() { v = vec3(inVertex, 0.0); gl_Position = vec4(inVertex, 0.0, "
                                         "1.0); }\n#endif\n#ifdef FRAGMENT_SHADER_SOURCE\nin vec4 v;\nout vec4 c;\n"
                                         "void main() { c = v; }\n#endif\n";

// A shader without a linked program draws nothing: not with the program that was
// in use before it, nor with GL's fixed pipeline. Both a record that never linked
// and one whose new sources fail after an earlier success are left out.
TEST_F(OpenGLShaders, DrawsWithAShaderThatDidNotLinkLeaveTheFrameAsItWas) {
    resizeBackBuffersOnRenderer(r, 1280, 720);
    const f32 black[4] = {0, 0, 0, 1};
    const u32 indexBuffer = createIndexBufferInRendererWithData(r, 6, QUAD_INDICES);
    // The red quad spans x from -1 to 0, the left half of the frame. The green one spans -1 to 1
    // and so covers both pixels read below: any draw that gets through turns them green.
    const u32 leftRed = fullHeightQuad(r, -1, 0, {1, 0, 0, 1});
    const u32 wholeGreen = fullHeightQuad(r, -1, 1, {0, 1, 0, 1});

    Shader working, neverLinked, failedAgain;
    ASSERT_TRUE(makeTestShader(r, &working, COLOURED_2D_SOURCE, VERTEX_POS2_UV_RGBA));
    EXPECT_FALSE(makeTestShader(r, &neverLinked, UNLINKABLE_2D_SOURCE, VERTEX_POS2_UV_RGBA));
    ASSERT_TRUE(makeTestShader(r, &failedAgain, COLOURED_2D_SOURCE, VERTEX_POS2_UV_RGBA));
    // This record has linked once. After the new sources fail, its earlier program must not be
    // used for drawing either.
    ASSERT_TRUE(loadShaderFromSourceInRenderer(r, &failedAgain, UNLINKABLE_2D_SOURCE));
    EXPECT_FALSE(compileShaderInRenderer(r, &failedAgain));
    while (glGetError() != GL_NO_ERROR) {}

    for (Shader* failed : {&neverLinked, &failedAgain}) {
        clearFrameBuffer(r);
        clearColorBufferOnRenderer(r, black);
        // The working shader draws first, so its program is the one in use when the failed shader
        // is bound. A bind that merely did nothing would let the green quad be drawn with it.
        bindShaderInRenderer(r, &working);
        drawIndexedInRenderer(r, &working, indexBuffer, leftRed);
        bindShaderInRenderer(r, failed);
        drawIndexedInRenderer(r, failed, indexBuffer, wholeGreen);
        // This call takes no buffers and goes by those of an earlier draw, so it needs the same
        // check for a linked program.
        drawIndexedWithPreviousBuffersInRenderer(r, failed);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // In a 1280 by 720 frame these are the centres of the left half, which must still be red,
        // and of the right half, which must still be black.
        const Rgba left = readPixel(320, 360), right = readPixel(960, 360);
        EXPECT_EQ((std::vector<u8>{left.r, left.g, left.b}), (std::vector<u8>{255, 0, 0}));
        EXPECT_EQ((std::vector<u8>{right.r, right.g, right.b}), (std::vector<u8>{0, 0, 0}));
    }
}

// Without a line that starts the directives there is no place for the stage define, so the load
// returns false and the record takes no slot.
TEST_F(OpenGLShaders, ASourceWithoutAHashLineIsNotLoaded) {
    Shader none;
    EXPECT_FALSE(loadShaderFromSourceInRenderer(r, &none, "void main() {}"));
    EXPECT_EQ(none.slot, RENDERER_NO_HANDLE);
}

// The two modes put into the shader record, and the GL state expected once it has been bound.
struct ModeCase {
    u32 cullMode;
    bool culling;
    GLint frontFace;
    u32 blendMode;
    GLint source;
    GLint destination;
};

class ShaderModes : public OpenGLTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ShaderModes, BindingAppliesCullAndBlendModes) {
    r->currentShader = nullptr;
    // Known values to start from. The cases with culling off expect GL_CW to be there still, and
    // the unknown blend mode 9 expects GL_DST_COLOR and GL_ZERO.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glFrontFace(GL_CW);
    Shader shader;
    ASSERT_TRUE(makeTestShader(r, &shader, UNIFORM_SOURCE, VERTEX_POS3_UV_RGB_NORMAL));
    // The modes are read from the record when it is bound, so they can be set after the compile.
    shader.cullMode = GetParam().cullMode;
    shader.blendMode = GetParam().blendMode;
    bindShaderInRenderer(r, &shader);
    EXPECT_EQ(bool(glIsEnabled(GL_CULL_FACE)), GetParam().culling);
    EXPECT_EQ(glInteger(GL_FRONT_FACE), GetParam().frontFace);
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GetParam().source);
    EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), GetParam().destination);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

INSTANTIATE_TEST_SUITE_P(Modes, ShaderModes,
                         ::testing::Values(ModeCase{0, true, GL_CCW, 0, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                                           ModeCase{1, true, GL_CW, 1, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
                                           ModeCase{2, false, GL_CW, 2, GL_ONE, GL_ONE},
                                           ModeCase{7, false, GL_CW, 9, GL_DST_COLOR, GL_ZERO}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return "Cull" + std::to_string(info.param.cullMode) + "Blend" +
                                    std::to_string(info.param.blendMode);
                         });

// Asks GL whether the attribute array at a location is switched on: 1 or 0, or -1 when GL wrote no
// answer.
GLint attributeEnabled(GLint location) {
    GLint enabled = -1;
    testGL.getVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    return enabled;
}

TEST_F(OpenGLShaders, BindingSwitchesAttributeArraysAndSkipsUnchangedModes) {
    Shader second;
    // This shader has one attribute against the fixture's four, so binding it has to switch arrays
    // off as well as on.
    ASSERT_TRUE(makeTestShader(r, &second, "#version 130\n#ifdef VERTEX_SHADER_SOURCE\nin vec3 inVertex;\nvoid main() "
                                           "{ gl_Position = vec4(inVertex, 1.0); }\n#endif\n#ifdef "
                                           "FRAGMENT_SHADER_SOURCE\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n#endif\n",
                               VERTEX_POS3));
    bindShaderInRenderer(r, &shader);
    EXPECT_EQ(r->currentShader, &shader);
    for (u32 i = 0; i < shader.attributeCount; ++i) EXPECT_EQ(attributeEnabled(shader.attributes[i].location), 1);

    // Same modes: neither glFrontFace nor glBlendFunc is called again.
    glFrontFace(GL_CW);
    glBlendFunc(GL_ONE, GL_ZERO);
    // The modes are compared between the two shader records and not with GL, so the values set by
    // hand just above survive this bind.
    bindShaderInRenderer(r, &second);
    EXPECT_EQ(glInteger(GL_FRONT_FACE), GL_CW);
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_ONE);
    EXPECT_EQ(GLuint(glInteger(GL_CURRENT_PROGRAM)), shaderSlotOf(r, &second)->program);
    for (u32 i = 0; i < shader.attributeCount; ++i) {
        // Locations are given out per program, so one of the first shader's may be the one the
        // second uses. That array must stay on and is checked after the loop.
        if (shader.attributes[i].location != second.attributes[0].location) {
            EXPECT_EQ(attributeEnabled(shader.attributes[i].location), 0);
        }
    }
    EXPECT_EQ(attributeEnabled(second.attributes[0].location), 1);

    unbindShaderInRenderer(r, &second);
    EXPECT_EQ(attributeEnabled(second.attributes[0].location), 0);
    // Unbinding switches the attribute arrays off but leaves the shader recorded as current.
    EXPECT_EQ(r->currentShader, &second);
}

TEST_F(OpenGLShaders, BindingTheCurrentShaderAgainKeepsItsRecords) {
    bindShaderInRenderer(r, &shader);
    ShaderSlot* slot = shaderSlotOf(r, &shader);
    // A marker value: it would be lost if binding the current shader again reset the slot.
    slot->lastIndexBuffer = 5;
    bindShaderInRenderer(r, &shader);
    EXPECT_EQ(slot->lastIndexBuffer, 5u);
}

TEST_F(OpenGLShaders, CleanupDeletesTheProgramAndItsStagesAndForgetsTheShader) {
    // A copy, as the stage names are needed after the cleanup has let go of the slot.
    const ShaderSlot made = *shaderSlotOf(r, &shader);
    // GL only marks a program for deletion while it is in use. Cleanup must therefore also take it
    // out of use, or glIsProgram would still be true.
    bindShaderInRenderer(r, &shader);
    cleanupShaderInRenderer(r, &shader);
    EXPECT_EQ(shader.slot, RENDERER_NO_HANDLE);
    EXPECT_EQ(shader.uniforms, nullptr);
    EXPECT_EQ(shader.uniformCount, 0u);
    EXPECT_EQ(shader.attributes, nullptr);
    EXPECT_EQ(shader.attributeCount, 0u);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_FALSE(testGL.isProgram(program));
    EXPECT_FALSE(testGL.isShader(made.vertexShader));
    EXPECT_FALSE(testGL.isShader(made.fragmentShader));
    EXPECT_EQ(r->currentShader, nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // The record can be made again and bound at once; it gets a new slot.
    const u32 slotCount = backendState(r).shaderSlots.count;
    ASSERT_TRUE(makeTestShader(r, &shader, UNIFORM_SOURCE, VERTEX_POS3_UV_RGB_NORMAL, DECLARED, 1));
    EXPECT_EQ(shader.slot, slotCount);
    // The record has the same address as before. Had cleanup left it as the current shader, this
    // bind could take it for already bound.
    bindShaderInRenderer(r, &shader);
    EXPECT_EQ(GLuint(glInteger(GL_CURRENT_PROGRAM)), shaderSlotOf(r, &shader)->program);
}

TEST_F(OpenGLShaders, CompilingAgainMakesANewProgramInTheSameSlotAndDeletesTheOldOne) {
    const u32 slot = shader.slot;
    // A copy, because the next compile overwrites the slot. Further down, after is a reference and
    // so follows the slot through the last compile.
    const ShaderSlot before = *shaderSlotOf(r, &shader);
    ASSERT_TRUE(loadShaderFromSourceInRenderer(r, &shader, UNIFORM_SOURCE));
    ASSERT_TRUE(compileShaderInRenderer(r, &shader));
    EXPECT_EQ(shader.slot, slot);
    const ShaderSlot& after = *shaderSlotOf(r, &shader);
    // GL may give a freed name out again, so the names are sure to differ only if the new program
    // is made before the old one is deleted.
    EXPECT_NE(after.program, program);
    EXPECT_TRUE(testGL.isProgram(after.program));
    EXPECT_FALSE(testGL.isProgram(program));
    EXPECT_FALSE(testGL.isShader(before.vertexShader));
    EXPECT_FALSE(testGL.isShader(before.fragmentShader));

    // The same sources compiled once more: the stages stay, the program is new.
    const GLuint second = after.program;
    // Nothing was loaded in between, so the compiled stages in the slot are linked again into a
    // new program.
    ASSERT_TRUE(compileShaderInRenderer(r, &shader));
    EXPECT_FALSE(testGL.isProgram(second));
    EXPECT_TRUE(testGL.isShader(after.vertexShader));
    EXPECT_TRUE(testGL.isShader(after.fragmentShader));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The shader stays at the same address while its program changes. A bind that went by the pointer
// alone would skip the new program.
TEST_F(OpenGLShaders, TheCurrentShaderCompiledAgainIsBoundWithItsNewProgram) {
    bindShaderInRenderer(r, &shader);
    ASSERT_TRUE(compileShaderInRenderer(r, &shader));
    bindShaderInRenderer(r, &shader);
    EXPECT_EQ(GLuint(glInteger(GL_CURRENT_PROGRAM)), shaderSlotOf(r, &shader)->program);
    for (u32 i = 0; i < shader.attributeCount; ++i) EXPECT_EQ(attributeEnabled(shader.attributes[i].location), 1);
}

}  // namespace
