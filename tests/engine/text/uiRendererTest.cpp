/*
 * Drives a UiRenderer against the recording renderer and checks what it leaves there: scissor and
 * viewport rectangles, shader and texture binds, uniforms and draws. The fixture builds the
 * shaders, the camera, the panel quad and a pool of ten text slots, then empties the call log so
 * that a test counts its own calls. Text goes through layout, atlas building and upload into the
 * next slot; panels reuse the one quad and differ in mvMat and color. textSlotsUsed grows with
 * each text drawn, so a test that plays a second frame sets it back to zero itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/uiRenderer.h"
#include "textTestSupport.h"
#include "engine/render/vertexFormatLayouts.h"

namespace {

class UiDrawing : public TextTest {
protected:
    Shader textShader = {};
    Shader colorShader = {};
    Camera camera = {};
    MeshBuffers quadBuffers;
    Texture white;
    Model quad = {};
    UiRenderer ui = {};

    void SetUp() override {
        // The shaders below are declared on the base class's renderer, so the base set-up runs
        // before them, and TearDown cleans them up before the base tear-down.
        TextTest::SetUp();
        const UniformDesc textUniforms[2] = {{"pos", 0, 3}, {"scale", 0, 3}};
        setShaderInputInRenderer(&renderer, &textShader, VERTEX_POS2_UV_RGBA, textUniforms, 2);
        const UniformDesc colorUniforms[3] = {{"mvMat", 0, 16}, {"projMat", 0, 16}, {"color", 0, 4}};
        setShaderInputInRenderer(&renderer, &colorShader, VERTEX_POS2_UV_RGBA, colorUniforms, 3);
        camera.view.setIdentity();
        camera.projection.setIdentity();
        // Maps design units to clip space: x = 0 gives -1 and x = 1280 gives 2 / 1280 * 1280 - 1 =
        // 1, likewise for y over 720. The offsets sit in elements 12 and 13, as in a column-major
        // matrix.
        camera.projection[0] = 2.0f / 1280.0f;
        camera.projection[5] = 2.0f / 720.0f;
        camera.projection[12] = -1.0f;
        camera.projection[13] = -1.0f;
        // Zeros are enough for the corners, because the tests look at calls and matrices and not
        // at the quad's vertices. Four vertices of eight floats match position, texture
        // coordinates and colour.
        const f32 corners[4 * 8] = {};
        const u32 indices[6] = {0, 1, 2, 2, 1, 3};
        quadBuffers.upload(corners, 4, indices, 6, 8);
        // This id is made up and names no uploaded texture; TearDown puts RENDERER_NO_HANDLE back.
        white.id = 77;
        quad.buffers = &quadBuffers;
        quad.texture = &white;
        quad.transform.setIdentity();
        quad.pivot = Vector3D(0, 0, 0);

        ui.textShader = &textShader;
        ui.colorShader = &colorShader;
        // Window, viewport and design size agree here, so one design unit is one pixel until a
        // test calls setWindow again.
        setWindow(1280, 720, 0, 0, 1280, 720);
        ui.designWidth = 1280;
        ui.designHeight = 720;
        ui.camera = &camera;
        ui.quad = &quad;
        // The fixture owns this array and releases it with delete[]. A test that swaps the pool
        // must delete the old one and leave another new[] array in its place.
        ui.textSlots = new MeshBuffers[10];
        ui.textSlotCount = 10;
        clearRecordedCalls();
    }

    void TearDown() override {
        delete[] ui.textSlots;
        ui.textPages.free();
        white.id = RENDERER_NO_HANDLE;
        cleanupShaderInRenderer(&renderer, &textShader);
        cleanupShaderInRenderer(&renderer, &colorShader);
        TextTest::TearDown();
    }

    // Changes the window and the viewport but not the design size, which stays 1280 by 720. The
    // interface scale follows from that: a viewport 1920 wide gives 1920 / 1280 = 1.5.
    void setWindow(i32 screenWidth, i32 screenHeight, i32 x, i32 y, i32 width, i32 height) {
        ui.screenWidth = screenWidth;
        ui.screenHeight = screenHeight;
        ui.viewportX = x;
        ui.viewportY = y;
        ui.viewportWidth = width;
        ui.viewportHeight = height;
    }

    // Returns copies in call order, so the result stays valid after clearRecordedCalls.
    std::vector<RecordedCall> callsNamed(const char* name) {
        std::vector<RecordedCall> found;
        for (const RecordedCall& call : recordedCalls())
            if (call.name == name) found.push_back(call);
        return found;
    }

    std::vector<f32> uniform(const Shader& shader, const char* name) {
        // A uniform that was not set comes back as an empty vector, so comparing it with expected
        // values fails instead of reading through null.
        const RecordedUniform* value = recordedUniform(&renderer, &shader, name);
        return value ? value->floats : std::vector<f32>();
    }

    // Glyph quads in the vertex buffer that the n-th text draw used.
    u32 quadsDrawn(u32 draw) {
        std::vector<RecordedCall> draws = callsNamed("drawIndexedInRenderer");
        // EXPECT does not leave the function, and ASSERT cannot be used where a value is returned,
        // so the missing draw is reported here and the next line returns before the index is used.
        EXPECT_LT(draw, draws.size());
        if (draw >= draws.size()) return 0;
        unsigned slot, indexBuffer, vertexBuffer;
        // A draw is recorded as shader slot, index buffer and vertex buffer; the last one leads to
        // the recorded vertices. Four vertices of eight floats make 32 floats a quad, so "hi"
        // gives 64 / 32 = 2.
        sscanf(draws[draw].args.c_str(), "%u %u %u", &slot, &indexBuffer, &vertexBuffer);
        return u32(renderer.internal->vertexInputBuffers[vertexBuffer].floats.size() / (4 * 8));
    }
};

// The scissor is left, bottom, right, top in whole pixels: 10.7 and 20.2 become 10 and 20, and the
// block's 100 by 50 puts the far edges at 110 and 70.
TEST_F(UiDrawing, TextClipsToItsBlockAtTruncatedPixels) {
    TextBlock b = block(100, 50, TEXT_WRAP_WORDS);
    ui.drawText(Vector2D{10.7f, 20.2f}, &b, "hi");
    std::vector<RecordedCall> scissors = callsNamed("setScissorOnRenderer");
    ASSERT_EQ(scissors.size(), 1u);
    EXPECT_EQ(scissors[0].args, "10 20 110 70");
    EXPECT_EQ(renderer.scissor[0], 10);
    // The renderer's own record is ordered differently from the call's arguments: its element 1 is
    // the top edge, 70, not the bottom, 20.
    EXPECT_EQ(renderer.scissor[1], 70);

    // The viewport origin is added to the position: 10 + 40 = 50 and 20 + 30 = 50, with the far
    // edges at 150 and 100.
    setWindow(1280, 720, 40, 30, 1200, 660);
    clearRecordedCalls();
    ui.drawText(Vector2D{10.7f, 20.2f}, &b, "hi");
    EXPECT_EQ(callsNamed("setScissorOnRenderer")[0].args, "50 50 150 100");
}

// drawTextV with a format of its own arguments.
void drawTextVia(UiRenderer* ui, Vector2D position, const TextBlock* block, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    ui->drawTextV(position, block, format, arguments);
    va_end(arguments);
}

// Unlike drawText, drawTextV sets no scissor. It widens the viewport to the window for the draw
// and then puts the interface's own viewport back, which later panels depend on.
TEST_F(UiDrawing, TextDrawsInTheWholeWindowAndLeavesTheUiViewport) {
    setWindow(1280, 720, 40, 30, 1200, 660);
    TextBlock b = block(200, 50, TEXT_WRAP_WORDS);
    drawTextVia(&ui, Vector2D{5, 6}, &b, "%d apples", 3);
    std::vector<RecordedCall> viewports = callsNamed("setViewPortOnRenderer");
    ASSERT_EQ(viewports.size(), 2u);
    EXPECT_EQ(viewports[0].args, "0 0 1280 720");
    EXPECT_EQ(viewports[1].args, "40 30 1200 660");
    EXPECT_TRUE(callsNamed("setScissorOnRenderer").empty());
    // The blank gets a quad too: one digit, one blank and six letters make 8.
    EXPECT_EQ(quadsDrawn(0), 8u);  // "3 apples"
}

// pos is the block's corner in clip space and scale is the size of one pixel there, shrunk by the
// factor 0.9999. The middle of the window, 640 of 1280, gives 0.5 * 2 - 1 = 0.
TEST_F(UiDrawing, TextPositionAndScaleMapPixelsToClipSpace) {
    TextBlock b = block(200, 50, TEXT_WRAP_WORDS);
    ui.drawText(Vector2D{640, 360}, &b, "x");
    EXPECT_EQ(uniform(textShader, "pos"), (std::vector<f32>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(uniform(textShader, "scale"),
              (std::vector<f32>{2.0f / 1280.0f * 0.9999f, 2.0f / 720.0f * 0.9999f, 0.0f}));

    // The viewport origin moves the text, but the division is by the window size, not the
    // viewport's: (100 + 40) / 1280 * 2 - 1 = -0.78125.
    setWindow(1280, 720, 40, 30, 1200, 660);
    ui.drawText(Vector2D{100, 50}, &b, "x");
    EXPECT_EQ(uniform(textShader, "pos"),
              (std::vector<f32>{140.0f / 1280.0f * 2.0f - 1.0f, 80.0f / 720.0f * 2.0f - 1.0f, 0.0f}));
}

// The text shader draws with atlas page 0, and the shader bound before comes back.
TEST_F(UiDrawing, TextBindsItsShaderAndPageThenRestoresTheShader) {
    // Another shader is bound first so that there is something to restore, and the log is cleared
    // after it so that this bind is not counted among the two expected.
    bindShaderInRenderer(&renderer, &colorShader);
    TextBlock b = block(200, 50, TEXT_WRAP_WORDS);
    clearRecordedCalls();
    ui.drawText(Vector2D{0, 0}, &b, "ab");
    std::vector<RecordedCall> binds = callsNamed("bindShaderInRenderer");
    ASSERT_EQ(binds.size(), 2u);
    EXPECT_EQ(binds[0].args, std::to_string(textShader.slot));
    EXPECT_EQ(binds[1].args, std::to_string(colorShader.slot));
    EXPECT_EQ(renderer.currentShader, &colorShader);
    std::vector<RecordedCall> textures = callsNamed("bindTextureInRenderer");
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].args, std::to_string(font.pages[0].id) + " 0");
    std::vector<RecordedCall> draws = callsNamed("drawIndexedInRenderer");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].args, std::to_string(textShader.slot) + " " + std::to_string(ui.textSlots[0].indexBuffer) +
                                 " " + std::to_string(ui.textSlots[0].vertexBuffer));
}

// Glyphs that the atlas lacks are added and shown in the same call.
TEST_F(UiDrawing, NewGlyphsAreShownInTheFirstDraw) {
    EXPECT_EQ(font.glyphCount, 0u);
    TextBlock b = block(300, 50, TEXT_WRAP_WORDS);
    // The text is three letters with the first and last the same, so it takes two atlas entries
    // but three quads.
    ui.drawText(Vector2D{0, 0}, &b, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(font.glyphCount, 2u);
    EXPECT_EQ(font.missingCodePoints.count, 0u);
    EXPECT_EQ(quadsDrawn(0), 3u);
}

// Glyphs queued elsewhere (the game queues its whole character set) join the
// atlas before the first layout.
TEST_F(UiDrawing, QueuedGlyphsJoinBeforeLayout) {
    // The queue is built first, then the layout finds z missing and builds again: 3 + 1 glyphs in
    // two uploads.
    for (u32 c : {u32('a'), u32('b'), u32('c')}) font.missingCodePoints.push(c);
    TextBlock b = block(300, 50, TEXT_WRAP_WORDS);
    ui.drawText(Vector2D{0, 0}, &b, "z");
    EXPECT_EQ(font.glyphCount, 4u);
    std::vector<RecordedCall> uploads = callsNamed("uploadTextureInRenderer");
    EXPECT_EQ(uploads.size(), 2u);  // one atlas build per layout that lacked glyphs
}

TEST_F(UiDrawing, TheEleventhTextOfAFrameWaitsForALargerPool) {
    TextBlock b = block(300, 50, TEXT_WRAP_WORDS);
    for (int i = 0; i < 11; ++i) ui.drawText(Vector2D{0, f32(i)}, &b, "t%d", i);
    // The count goes on past the pool's ten slots, which is how the next frame learns the size it
    // needs. The eleventh text skips its draw but still sets and restores the viewport, hence 11 *
    // 2 = 22 viewport calls.
    EXPECT_EQ(ui.textSlotsUsed, 11u);
    EXPECT_EQ(callsNamed("drawIndexedInRenderer").size(), 10u);
    EXPECT_EQ(callsNamed("setViewPortOnRenderer").size(), 22u);

    // What the game does at the next frame's start: a pool of textSlotsUsed + 1 slots.
    delete[] ui.textSlots;
    ui.textSlots = new MeshBuffers[ui.textSlotsUsed + 1];
    ui.textSlotCount = ui.textSlotsUsed + 1;
    // The reset comes last because both lines above still read the old count.
    ui.textSlotsUsed = 0;
    clearRecordedCalls();
    for (int i = 0; i < 11; ++i) ui.drawText(Vector2D{0, f32(i)}, &b, "t%d", i);
    EXPECT_EQ(ui.textSlotCount, 12u);
    EXPECT_EQ(callsNamed("drawIndexedInRenderer").size(), 11u);
}

// A slot's buffers are made at its first upload and refreshed in place after.
TEST_F(UiDrawing, SlotsKeepTheirBuffersFromFrameToFrame) {
    TextBlock b = block(300, 50, TEXT_WRAP_WORDS);
    ui.drawText(Vector2D{0, 0}, &b, "one");
    MeshBuffers first = ui.textSlots[0];
    EXPECT_EQ(callsNamed("createVertexInputBufferInRenderer").size(), 1u);
    // Resetting the count starts a new frame, so the next text takes slot 0 again.
    ui.textSlotsUsed = 0;
    clearRecordedCalls();
    ui.drawText(Vector2D{0, 0}, &b, "other");
    EXPECT_TRUE(callsNamed("createVertexInputBufferInRenderer").empty());
    EXPECT_EQ(callsNamed("updateVertexInputBufferInRenderer").size(), 1u);
    EXPECT_EQ(ui.textSlots[0].vertexBuffer, first.vertexBuffer);
    EXPECT_EQ(ui.textSlots[0].indexBuffer, first.indexBuffer);
    // The refreshed buffer takes the new text's length, 5 quads, although it was created for 3.
    EXPECT_EQ(quadsDrawn(0), 5u);
}

TEST_F(UiDrawing, FormattedTextIsCutAt511Bytes) {
    // The block is 100000 wide so that the byte limit, not the width, decides how many letters are
    // drawn. The formatted text keeps 511 bytes, one letter each.
    TextBlock b = block(100000, 50, TEXT_BREAK_AT_OVERFLOW);
    std::string long600(600, 'a');
    ui.drawText(Vector2D{0, 0}, &b, "%s", long600.c_str());
    EXPECT_EQ(quadsDrawn(0), 511u);
}

// A cut inside a two-byte letter drops the half letter and reads nothing past the text.
TEST_F(UiDrawing, ACutInsideALetterDropsIt) {
    TextBlock b = block(100000, 50, TEXT_BREAK_AT_OVERFLOW);
    std::string letters;
    // 300 letters of two bytes are 600 bytes. The cut at 511 keeps 255 whole letters, 510 bytes,
    // and one lead byte, which yields no quad.
    for (int i = 0; i < 300; ++i) letters += "\xC3\xA9";
    ui.drawText(Vector2D{0, 0}, &b, "%s", letters.c_str());
    EXPECT_EQ(quadsDrawn(0), 255u);
}

// A font that cannot be loaded has no atlas page: the text is counted, not drawn.
TEST_F(UiDrawing, AFontWithoutFaceDrawsNothing) {
    Font empty = {};
    empty.pixelSize = 20;
    TextBlock b = {100, 50, &empty, {1, 1, 1, 1}, TEXT_WRAP_WORDS};
    ui.drawText(Vector2D{0, 0}, &b, "abc");
    // The text still takes a slot and still sets and restores the viewport; what is skipped is the
    // draw.
    EXPECT_EQ(ui.textSlotsUsed, 1u);
    EXPECT_TRUE(callsNamed("drawIndexedInRenderer").empty());
    EXPECT_EQ(empty.pageCount, 0u);
    EXPECT_EQ(callsNamed("setViewPortOnRenderer").size(), 2u);
    // This font is local to the test and not the fixture's member, so it is released here.
    releaseFont(&empty);
}

// A panel opens the scissor to the whole window, so a clip left by an earlier text does not cut
// it, and it leaves its shader bound. In mvMat, elements 0 and 5 hold the size, 12 and 13 the
// position.
TEST_F(UiDrawing, PanelsFillTheWholeWindowScissorWithTheQuad) {
    Vector4D color = {0.1f, 0.2f, 0.3f, 0.4f};
    ui.drawPanel(&color, Vector2D{540, 300}, Vector2D{600, 100});
    std::vector<RecordedCall> scissors = callsNamed("setScissorOnRenderer");
    ASSERT_EQ(scissors.size(), 1u);
    EXPECT_EQ(scissors[0].args, "0 0 1280 720");
    EXPECT_EQ(renderer.currentShader, &colorShader);
    EXPECT_EQ(uniform(colorShader, "color"), (std::vector<f32>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(uniform(colorShader, "projMat"), std::vector<f32>(camera.projection.elements, camera.projection.elements + 16));
    std::vector<f32> mv = uniform(colorShader, "mvMat");
    ASSERT_EQ(mv.size(), 16u);
    EXPECT_EQ(mv[0], 600.0f);
    EXPECT_EQ(mv[5], 100.0f);
    EXPECT_EQ(mv[10], 0.0f);
    EXPECT_EQ(mv[12], 540.0f);
    EXPECT_EQ(mv[13], 300.0f);
    EXPECT_EQ(callsNamed("drawIndexedInRenderer").size(), 1u);
}

TEST_F(UiDrawing, FramedPanelBordersGainTheOtherAxisScaleFraction) {
    Vector4D inner = {1, 1, 1, 1}, border = {0, 0, 0, 1};
    setWindow(1920, 1080, 0, 0, 1920, 1080);  // sx = sy = 1.5
    // The call changes this vector in place: a scale of 1.5 adds its fraction 0.5 to each border
    // that is not zero, so 3 becomes 3.5 while 0 stays 0. A scale of 1 has no fraction and adds
    // nothing.
    Vector4D borders = {3, 2, 0, 4};
    ui.drawFramedPanel(&inner, &border, &borders, PixelPair{0, 0}, PixelPair{300, 300});
    EXPECT_EQ(borders.x, 3.5f);
    EXPECT_EQ(borders.y, 2.5f);
    EXPECT_EQ(borders.z, 0.0f);
    EXPECT_EQ(borders.w, 4.5f);

    setWindow(1280, 720, 0, 0, 1280, 720);
    Vector4D unscaled = {3, 2, 1, 4};
    ui.drawFramedPanel(&inner, &border, &unscaled, PixelPair{0, 0}, PixelPair{300, 300});
    EXPECT_EQ(unscaled.x, 3.0f);
    EXPECT_EQ(unscaled.w, 4.0f);
    // The log was not cleared between the two calls, so this covers both: framed panels leave
    // scissor and viewport alone, unlike drawPanel.
    EXPECT_TRUE(callsNamed("setScissorOnRenderer").empty());
    EXPECT_TRUE(callsNamed("setViewPortOnRenderer").empty());
}

// One combination of borders. A uniform keeps its latest value, so the case gives the number of
// quads and the place of the last one.
struct FrameCase {
    const char* name;
    Vector4D borders;  // left, right, bottom, top
    u32 draws;
    f32 x, y, width, height;  // the last quad drawn, in design units
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes.
void PrintTo(const FrameCase& value, std::ostream* out) { *out << value.name; }

// UiDrawing already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class FramedPanels : public UiDrawing, public testing::WithParamInterface<FrameCase> {};

// Strips are drawn left, right, bottom, top, so the last quad is the last strip
// present. With sx = 1.5 and sy = 1 the bottom and top strips gain 0.5.
TEST_P(FramedPanels, DrawTheInnerQuadAndEachStrip) {
    const FrameCase& c = GetParam();
    setWindow(1920, 1080, 0, 0, 1920, 1080);
    // Overrides the viewport height alone, so that the two scales differ: 1920 / 1280 = 1.5 across
    // and 720 / 720 = 1 up.
    ui.viewportHeight = 720;
    Vector4D inner = {1, 1, 1, 1}, border = {0.5f, 0, 0, 1};
    // The parameter is const and the call writes to the borders, so it gets a copy.
    Vector4D borders = c.borders;
    ui.drawFramedPanel(&inner, &border, &borders, PixelPair{60, 90}, PixelPair{300, 200});
    EXPECT_EQ(callsNamed("drawIndexedInRenderer").size(), c.draws);
    std::vector<f32> mv = uniform(colorShader, "mvMat");
    ASSERT_EQ(mv.size(), 16u);
    // In the "top" case the strips take 8.5 and 10.5 of the height 200, which leaves 181 inside;
    // the top strip then starts at 90 + 8.5 + 181 = 279.5 and is 200 - 4 - 6 = 190 wide.
    EXPECT_FLOAT_EQ(mv[12], c.x);
    EXPECT_FLOAT_EQ(mv[13], c.y);
    EXPECT_FLOAT_EQ(mv[0], c.width);
    EXPECT_FLOAT_EQ(mv[5], c.height);
    EXPECT_EQ(uniform(colorShader, "color")[0], 0.5f);  // set for the strips even when none is drawn
}

// X = 60 / 1920 × 1280 = 40, Y = 90 / 720 × 720 = 90, W = 200, H = 200.
INSTANTIATE_TEST_SUITE_P(
    Strips, FramedPanels,
    testing::Values(FrameCase{"noBorders", {0, 0, 0, 0}, 1, 40, 90, 200, 200},
                    FrameCase{"left", {4, 0, 0, 0}, 2, 40, 90, 4, 200},
                    FrameCase{"right", {4, 6, 0, 0}, 3, 40 + 190 + 4, 90, 6, 200},
                    FrameCase{"bottom", {4, 6, 8, 0}, 4, 44, 90, 190, 8.5f},
                    FrameCase{"top", {4, 6, 8, 10}, 5, 44, 90 + 181 + 8.5f, 190, 10.5f}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

} // namespace
