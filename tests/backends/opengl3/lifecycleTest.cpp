// initRenderer's state, the frame and resize callbacks, render state, clears,
// viewport and scissor, all read back from GL and the window system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/program/programState.h"
#include "engine/render/windowTexts.h"
#include "glTestSupport.h"
#include "resizeCallbackProbe.h"

namespace {

// Lives outside the tests because registerLateCallback takes its address from within a callback.
// It also serves as a probe that was never registered.
CallbackProbe lateProbe = {"late", 0, 0, false};

// Records its own call, then registers another callback while the pass is still running. Each run
// adds lateProbe once more.
void registerLateCallback(void* userData, u32 width, u32 height) {
    recordCall(userData, width, height);
    registerForOnResizeInRenderer(&testRenderer, recordCall, &lateProbe);
}

// The tests share one started Renderer, so each must find the window size, the callback list and
// the switches as if it ran alone. prepare clears what other suites may have left, and TearDown
// undoes what the tests here change.
class OpenGLLifecycle : public OpenGLTest {
protected:
    void prepare() override {
        probedRenderer = &testRenderer;
        calls.clear();
        backendState(r).resizeCallbacks.clear();
        // A flag left raised would make the next beginFrameInRenderer run the callbacks without a
        // resize in the test.
        r->backBuffersResized = false;
    }
    void TearDown() override {
        // The callbacks point at probes on the stack of the test body, which has already returned,
        // so they must go before another frame can call them.
        backendState(r).resizeCallbacks.clear();
        // Brings back the size, the viewport and the scissor together, but raises
        // backBuffersResized, which is why the flag is lowered after it.
        resizeBackBuffersOnRenderer(r, 1280, 720);
        r->backBuffersResized = false;
        enableDepthTestOnRenderer(r, true);
        enableDepthMaskOnRenderer(r, true);
        enableWireframeOnRenderer(r, false);
    }
};

// Reads the state after prepare, so a value that an earlier test in the process changed and did
// not restore would show up here.
TEST_F(OpenGLLifecycle, InitLeavesTheDocumentedState) {
    EXPECT_EQ(r->width, 1280u);
    EXPECT_EQ(r->height, 720u);
    EXPECT_EQ(r->screenMode, u32(WINDOWED));
    EXPECT_EQ(r->currentShader, nullptr);
    EXPECT_EQ(r->freeVertexInputBufferCount, 0u);
    EXPECT_EQ(r->freeIndexBufferCount, 0u);
    EXPECT_FALSE(r->backBuffersResized);
    EXPECT_EQ(r->boundVertexBuffer, RENDERER_NO_HANDLE);
    EXPECT_EQ(r->boundIndexBuffer, RENDERER_NO_HANDLE);

    EXPECT_EQ(glBox(GL_VIEWPORT), (GLBox{0, 0, 1280, 720}));
    EXPECT_EQ(glBox(GL_SCISSOR_BOX), (GLBox{0, 0, 1280, 720}));
    // The record holds edges and GL holds a box: top 720 and bottom 0 here are the height 720 from
    // y = 0 above.
    EXPECT_EQ(scissorRecordOf(r), (ScissorRecord{0, 720, 1280, 0}));

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // Starts at the opposite of the expected value, so a query that writes nothing fails the test.
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    EXPECT_TRUE(isDepthTestEnabledInRenderer(r));
    EXPECT_TRUE(isDepthMaskEnabledInRenderer(r));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(glInteger(GL_FRONT_FACE), GL_CCW);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(glInteger(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(glInteger(GL_UNPACK_ALIGNMENT), 1);
    // An interval of 1 makes each swap wait for a vertical blank.
    EXPECT_EQ(testGL.getSwapInterval(), 1);
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    // White with alpha 0, the colour that clearFrameBuffer uses and that
    // clearColorBufferOnRenderer has to put back.
    EXPECT_EQ(clearColour[0], 1.0f);
    EXPECT_EQ(clearColour[3], 0.0f);

    EXPECT_GE(glInteger(GL_MAJOR_VERSION), 3);
    EXPECT_EQ(getMaxTextureSizeInRenderer(r), glInteger(GL_MAX_TEXTURE_SIZE));
    EXPECT_STREQ(getShaderSourceFileExtensionInRenderer(r), ".glsl");
}

TEST_F(OpenGLLifecycle, AWindowedStartListsMonitorsButNoDisplayModes) {
    EXPECT_EQ(r->resolutionCount, 0u);
    EXPECT_EQ(r->resolutions, nullptr);
    EXPECT_EQ(r->frequencyCount, 0u);
    EXPECT_EQ(r->frequencies, nullptr);
    ASSERT_GE(r->monitorCount, 1u);
    EXPECT_EQ(r->monitorIndex, 0u);
    // The names are numbers counted from 1, so monitor 0 is called "1".
    for (u32 i = 0; i < r->monitorCount; ++i) EXPECT_EQ(std::string(r->monitorNames[i]), std::to_string(i + 1));
    EXPECT_EQ(windowRefreshFrequencyInRenderer(r), 0u);
}

TEST_F(OpenGLLifecycle, TheWindowHasItsClassTitleAndClientSize) {
    const RendererWindow& window = backendState(r).window;
    wchar_t title[128] = {};
    GetWindowTextW(window.m_hwnd, title, 128);
    // startTestRenderer passes only "Game"; the rest, with its two spaces, is added by the
    // backend.
    EXPECT_STREQ(title, L"Game  (OpenGL3.0)");
    wchar_t className[64] = {};
    GetClassNameW(window.m_hwnd, className, 64);
    EXPECT_STREQ(className, WINDOW_CLASS_NAME);

    RECT client;
    GetClientRect(window.m_hwnd, &client);
    // A client rectangle starts at 0, 0, so right and bottom are the width and the height.
    EXPECT_EQ(client.right, 1280);
    EXPECT_EQ(client.bottom, 720);
    EXPECT_EQ(windowWidthInRenderer(r), 1280);
    EXPECT_EQ(windowHeightInRenderer(r), 720);
    EXPECT_EQ(rendererSettings.width, 1280u);
    EXPECT_EQ(rendererSettings.height, 720u);

    // Centred on the 1920 x 1080 desktop, up to integer halving.
    RECT outer;
    GetWindowRect(window.m_hwnd, &outer);
    // The expected middle is 1920 / 2 = 960 and 1080 / 2 = 540, so the test needs a desktop of
    // that size.
    EXPECT_NEAR((outer.left + outer.right) / 2, 960, 1);
    EXPECT_NEAR((outer.top + outer.bottom) / 2, 540, 1);
    // Windows adds style bits of its own, such as the one for visibility, so only the bits of
    // WS_OVERLAPPEDWINDOW are compared, and all of them must be set.
    EXPECT_EQ(GetWindowLongW(window.m_hwnd, GWL_STYLE) & WS_OVERLAPPEDWINDOW, LONG(WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(window.glContext, wglGetCurrentContext());
    EXPECT_EQ(window.instance, GetModuleHandleW(nullptr));
}

TEST_F(OpenGLLifecycle, ResizeCallbacksRunOnceAtTheNextFrameInRegistrationOrder) {
    CallbackProbe first = {"first", 0, 0, false};
    CallbackProbe second = {"second", 0, 0, false};
    registerForOnResizeInRenderer(r, recordCall, &first);
    registerForOnResizeInRenderer(r, recordCall, &second);
    // Registering the same pair again adds a second entry, so first is called twice in the pass.
    registerForOnResizeInRenderer(r, recordCall, &first);

    beginFrameInRenderer(r);
    EXPECT_TRUE(calls.empty());

    // Two resizes before a frame lead to a single pass, which reports the last size.
    resizeBackBuffersOnRenderer(r, 640, 480);
    resizeBackBuffersOnRenderer(r, 800, 600);
    EXPECT_TRUE(r->backBuffersResized);
    beginFrameInRenderer(r);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(first.width, 800u);
    EXPECT_EQ(first.height, 600u);
    // The flag is cleared only after the callbacks ran.
    EXPECT_TRUE(first.flagDuringCall);
    EXPECT_FALSE(r->backBuffersResized);

    calls.clear();
    beginFrameInRenderer(r);
    EXPECT_TRUE(calls.empty());
}

// The pass has to look at the list's length as it goes; with a length taken beforehand, "late"
// would be missing from the calls.
TEST_F(OpenGLLifecycle, ACallbackRegisteredDuringThePassRunsInTheSamePass) {
    CallbackProbe registering = {"registering", 0, 0, false};
    registerForOnResizeInRenderer(r, registerLateCallback, &registering);
    // The size stays the same, yet the resize still raises the flag and so starts a pass.
    resizeBackBuffersOnRenderer(r, 1280, 720);
    beginFrameInRenderer(r);
    EXPECT_EQ(calls, (std::vector<std::string>{"registering", "late"}));
}

TEST_F(OpenGLLifecycle, UnregisteringMovesTheLastCallbackIntoThePlace) {
    CallbackProbe first = {"first", 0, 0, false};
    CallbackProbe second = {"second", 0, 0, false};
    CallbackProbe third = {"third", 0, 0, false};
    registerForOnResizeInRenderer(r, recordCall, &first);
    registerForOnResizeInRenderer(r, recordCall, &second);
    registerForOnResizeInRenderer(r, recordCall, &third);
    // The list first, second, third becomes third, second: the last entry fills the gap, so the
    // order of registration is lost.
    unRegisterForOnResizeInRenderer(r, recordCall, &first);
    // The function is the same as in the registered entries, so the user data must take part in
    // the match.
    unRegisterForOnResizeInRenderer(r, recordCall, &lateProbe);  // never registered: no change

    resizeBackBuffersOnRenderer(r, 1280, 720);
    beginFrameInRenderer(r);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "second"}));
}

TEST_F(OpenGLLifecycle, ResizeResetsViewportAndScissor) {
    // Boxes unlike the full window, so the checks below pass only if the resize sets both again.
    setViewPortOnRenderer(r, 5, 6, 70, 80);
    setScissorOnRenderer(r, 1, 2, 3, 4);
    resizeBackBuffersOnRenderer(r, 640, 360);
    EXPECT_EQ(glBox(GL_VIEWPORT), (GLBox{0, 0, 640, 360}));
    EXPECT_EQ(glBox(GL_SCISSOR_BOX), (GLBox{0, 0, 640, 360}));
    EXPECT_EQ(r->width, 640u);
    EXPECT_EQ(r->height, 360u);
    EXPECT_EQ(scissorRecordOf(r), (ScissorRecord{0, 360, 640, 0}));
}

TEST_F(OpenGLLifecycle, ViewportAndScissorBoxes) {
    setViewPortOnRenderer(r, 5, 6, 70, 80);
    EXPECT_EQ(glBox(GL_VIEWPORT), (GLBox{5, 6, 70, 80}));

    // The arguments are left, bottom, right, top, unlike the viewport's position and size. The box
    // becomes 110 - 10 = 100 wide and 220 - 20 = 200 high.
    setScissorOnRenderer(r, 10, 20, 110, 220);
    EXPECT_EQ(scissorRecordOf(r), (ScissorRecord{10, 220, 110, 20}));
    EXPECT_EQ(glBox(GL_SCISSOR_BOX), (GLBox{10, 20, 100, 200}));
}

TEST_F(OpenGLLifecycle, ClearsStayInsideTheScissorAndRestoreTheClearColour) {
    const f32 green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    // The scissor still covers the whole window here, so green reaches the pixel that is later
    // read outside the small box.
    clearColorBufferOnRenderer(r, green);
    setScissorOnRenderer(r, 100, 100, 200, 200);
    const f32 red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    clearColorBufferOnRenderer(r, red);

    const Rgba inside = readPixel(150, 150);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    const Rgba outside = readPixel(50, 50);
    EXPECT_EQ(outside.r, 0);
    EXPECT_EQ(outside.g, 255);

    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    EXPECT_EQ(clearColour[0], 1.0f);
    EXPECT_EQ(clearColour[1], 1.0f);
    EXPECT_EQ(clearColour[2], 1.0f);
    EXPECT_EQ(clearColour[3], 0.0f);

    // clearFrameBuffer clears to white inside the scissor only.
    clearFrameBuffer(r);
    const Rgba white = readPixel(150, 150);
    EXPECT_EQ(white.r, 255);
    EXPECT_EQ(white.g, 255);
    EXPECT_EQ(white.b, 255);
    // White has full green too, so it is the red of 0 on the next line that proves this pixel was
    // left alone.
    EXPECT_EQ(readPixel(50, 50).g, 255);
    EXPECT_EQ(readPixel(50, 50).r, 0);
}

f32 readDepth(i32 x, i32 y) {
    // Depth lies between 0 and 1, so -1 cannot pass for a value that was read.
    f32 depth = -1.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

TEST_F(OpenGLLifecycle, ClearFrameBufferClearsDepthEvenWithDepthWritesOff) {
    // Marks the buffer with a depth other than 1, so that the later clear to 1 can be seen.
    glClearDepth(0.25);
    clearDepthOnRenderer(r);
    EXPECT_NEAR(readDepth(10, 10), 0.25f, 1e-3f);
    glClearDepth(1.0);

    enableDepthMaskOnRenderer(r, false);
    EXPECT_FALSE(isDepthMaskEnabledInRenderer(r));
    // GL skips the depth buffer in a clear while depth writes are off, so clearFrameBuffer has to
    // switch them on for the clear and off again afterwards, as the next checks confirm.
    clearFrameBuffer(r);
    EXPECT_NEAR(readDepth(10, 10), 1.0f, 1e-3f);
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_FALSE(depthWrites);
    EXPECT_FALSE(isDepthMaskEnabledInRenderer(r));

    // With depth writes off, clearDepthOnRenderer leaves the depth alone.
    glClearDepth(0.5);
    clearDepthOnRenderer(r);
    // TearDown does not reset the clear depth, so the test does.
    glClearDepth(1.0);
    EXPECT_NEAR(readDepth(10, 10), 1.0f, 1e-3f);
}

TEST_F(OpenGLLifecycle, DepthTestAndWireframeSwitches) {
    enableDepthTestOnRenderer(r, false);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    // Both GL's state and the backend's answer are checked, so that the two cannot drift apart.
    EXPECT_FALSE(isDepthTestEnabledInRenderer(r));
    enableDepthTestOnRenderer(r, true);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(isDepthTestEnabledInRenderer(r));

    enableWireframeOnRenderer(r, true);
    // GL returns two values for this name, one for front and one for back faces, so a single
    // integer would be overrun.
    GLint polygonMode[2];
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_LINE);
    GLfloat lineWidth = 0;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    EXPECT_EQ(lineWidth, 3.0f);
    enableWireframeOnRenderer(r, false);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_FILL);
}

TEST_F(OpenGLLifecycle, ASecondStartFailsOnTheRegisteredClassAndCleanupIsSafe) {
    static Renderer second;
    // Empties the list, so that the text taken after the start comes from this start alone.
    takeClosedMessageBoxes();
    // cleanupRenderer on the second record leaves this thread without a current context, although
    // the context belongs to the first. It is saved here and made current again below; otherwise
    // the GL calls of later tests would have no context.
    const HDC dc = wglGetCurrentDC();
    const HGLRC context = wglGetCurrentContext();
    EXPECT_FALSE(initRenderer(&second, defaultTestSettings(), "Second"));
    // The window class is still registered from the first start, and registering the same name
    // again fails.
    EXPECT_EQ(takeClosedMessageBoxes(), CLASS_REGISTRATION_FAILED_TEXT);
    EXPECT_EQ(second.internal.window.m_hwnd, nullptr);
    cleanupRenderer(&second);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    wglMakeCurrent(dc, context);
    EXPECT_EQ(backendState(r).window.glContext, context);
}

TEST_F(OpenGLLifecycle, AFramePresentsWithoutGLErrors) {
    // Drains errors left by earlier tests, because glGetError hands out one recorded error per
    // call and the last check should concern this frame only.
    while (glGetError() != GL_NO_ERROR) {
    }
    beginFrameInRenderer(r);
    clearFrameBuffer(r);
    endFrameInRenderer(r);
    swapBuffersOnRenderer(r);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
