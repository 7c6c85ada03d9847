// Program entry and the main loop against the recording backend and a test game.
#include <gtest/gtest.h>

#include <windows.h>

#include <wchar.h>

#include <string>
#include <vector>

#include "engine/core/startupReport.h"
#include "engine/program/programState.h"
#include "engine/render/windowTexts.h"
#include "messageBoxWatcher.h"
#include "recordingRenderer.h"
#include "testGame.h"

namespace {

using Names = std::vector<std::string>;

class Entry : public ::testing::Test {
protected:
    Renderer renderer = {};
    ProgramHooks hooks = {};

    void SetUp() override {
        resetRecordingRenderer(&renderer);
        testGame = TestGame();
        recordingControl.createWindow = true;
        hooks = testGameHooks(&renderer);
        // A box waits for a click: the watcher reads it and presses OK.
        watchForMessageBoxes();
        takeClosedMessageBoxList();
        clearStartupReport();
    }
    void TearDown() override {
        if (renderer.internal && renderer.internal->window.m_hwnd) cleanupRenderer(&renderer);
        resetRecordingRenderer(&renderer);
    }
    int run(void* instance = GetModuleHandleW(nullptr)) { return runProgram(instance, &hooks); }
    // A run with what it wrote to stderr.
    int runReporting(std::string* errors, void* instance = GetModuleHandleW(nullptr)) {
        testing::internal::CaptureStderr();
        const int code = run(instance);
        *errors = testing::internal::GetCapturedStderr();
        return code;
    }
    // The boxes shown since the last look, as "caption: text".
    static Names boxes() {
        Names shown;
        for (const ClosedMessageBox& box : takeClosedMessageBoxList()) shown.push_back(box.caption + ": " + box.text);
        return shown;
    }

    // The calls, leaving out the resize that window creation sends from inside initRenderer.
    static Names calls() {
        Names names;
        bool insideInit = false;
        for (const RecordedCall& call : recordedCalls()) {
            if (call.name == "initRenderer") insideInit = true;
            else if (call.name != "resizeBackBuffersOnRenderer") insideInit = false;
            if (insideInit && call.name == "resizeBackBuffersOnRenderer") continue;
            names.push_back(call.name);
        }
        return names;
    }
    static std::string argsOf(const std::string& name, int occurrence = 0) {
        for (const RecordedCall& call : recordedCalls())
            if (call.name == name && occurrence-- == 0) return call.args;
        return "(none)";
    }
};

// The box every failed start shows when the backend has shown none of its own.
const std::string startFailedBox = std::string(ERROR_CAPTION) + ": " + START_FAILED_TEXT;

const Names startUp = {"registerWndProc", "Game::Game", "initRenderer", "clearColorBufferOnRenderer",
                       "endFrameInRenderer", "swapBuffersOnRenderer", "beginFrameInRenderer",
                       "Game::loadResources", "registerForOnResizeInRenderer", "endFrameInRenderer",
                       "resizeBackBuffersOnRenderer"};

Names frame(bool withResize) {
    Names names = {"Game::update", "beginFrameInRenderer"};
    if (withResize) names.push_back("Game::onResize");
    for (const char* name : {"Game::render", "clearFrameBuffer", "endFrameInRenderer", "swapBuffersOnRenderer"})
        names.push_back(name);
    return names;
}

TEST_F(Entry, ANormalCloseRunsThePassThatSawItAndReturnsZero) {
    testGame.closeAfterFrames = 2;
    EXPECT_EQ(run(), 0);

    Names expected = startUp;
    for (const Names& f : {frame(true), frame(false), frame(false)}) expected.insert(expected.end(), f.begin(), f.end());
    expected.push_back("cleanupRenderer");
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(testGame.updates, 3); // the close arrived while draining the third pass

    EXPECT_EQ(argsOf("initRenderer"), "1280 720 32 60 0 Test game");
    EXPECT_EQ(argsOf("clearColorBufferOnRenderer"), "0 0 0 1");
    // The size sent after loading is the back buffer's, and the first frame hands it to the game.
    const std::string size = std::to_string(renderer.width) + " " + std::to_string(renderer.height);
    EXPECT_EQ(argsOf("resizeBackBuffersOnRenderer", 1), size);
    EXPECT_EQ(std::to_string(testGame.resizeWidth) + " " + std::to_string(testGame.resizeHeight), size);
    EXPECT_FALSE(running);
}

TEST_F(Entry, FrameTimeIsMeasuredBetweenPasses) {
    testGame.closeAfterFrames = 3;
    testGame.sleepMilliseconds = 30;
    EXPECT_EQ(run(), 0);
    ASSERT_GE(testGame.updates, 3);
    EXPECT_GE(testGame.seconds[0], 0.0f);
    EXPECT_LT(testGame.seconds[0], 5.0f);
    for (int i = 1; i < 3; ++i) {
        EXPECT_GE(testGame.seconds[i], 0.025f) << i; // the previous pass slept 30 ms
        EXPECT_LT(testGame.seconds[i], 5.0f) << i;
        // Whole microseconds, converted in single precision.
        const double microseconds = double(testGame.seconds[i]) * 1000000.0;
        EXPECT_NEAR(microseconds, double(i64(microseconds + 0.5)), 0.1) << i;
    }
}

TEST_F(Entry, AFailedInitRendererShowsTheMessageDrawsNothingAndEndsWithOne) {
    recordingControl.createWindow = false;
    recordingControl.initResult = false;
    std::string errors;
    EXPECT_EQ(runReporting(&errors), 1);
    EXPECT_EQ(calls(), (Names{"registerWndProc", "Game::Game", "initRenderer"}));
    EXPECT_EQ(boxes(), Names{startFailedBox});
    EXPECT_EQ(errors, "Could not initialize the application\n");
}

// A backend whose window could not be made has said so in its own box; the
// report still goes out.
TEST_F(Entry, ABackendThatShowedItsOwnBoxGetsNoSecond) {
    recordingControl.createWindow = false;
    recordingControl.initResult = false;
    recordingControl.showWindowError = true;
    std::string errors;
    EXPECT_EQ(runReporting(&errors), 1);
    EXPECT_EQ(boxes(), Names{std::string(ERROR_CAPTION) + ": " + WINDOW_CREATION_FAILED_TEXT});
    EXPECT_EQ(errors, "Could not initialize the application\n");
}

TEST_F(Entry, NoBackendBoundShowsTheMessageWithWhyAndEndsWithOneBeforeRegisterWndProc) {
    hooks.bindBackend = [] {
        recordCall("bindBackend");
        noteUnusableFile("Plenwick.dll", FILE_MISSING);
        return false;
    };
    std::string errors;
    EXPECT_EQ(runReporting(&errors), 1);
    EXPECT_EQ(calls(), (Names{"bindBackend"}));
    EXPECT_EQ(boxes(), Names{startFailedBox});
    EXPECT_EQ(errors, "Could not initialize the application:\nPlenwick.dll: missing\n");
}

// A module handle that names no module: the program folder cannot be worked out.
TEST_F(Entry, AProgramFolderThatCannotBeWorkedOutShowsTheMessage) {
    std::string errors;
    EXPECT_EQ(runReporting(&errors, reinterpret_cast<void*>(0x10)), 1);
    EXPECT_EQ(calls(), Names{});
    EXPECT_EQ(boxes(), Names{startFailedBox});
    EXPECT_EQ(errors,
              "Could not initialize the application:\nThe program's folder could not be made the current folder\n");
}

Renderer* retriedRenderer = nullptr;

bool allowRetry() {
    recordCall("canRetryBackend");
    return true;
}

// The failed attempt left its marks: the window procedure had stored another
// client size and set `running`; another backend is bound from here on.
bool retryWithWorkingBackend(Renderer* r) {
    recordCall("retryBackend");
    retriedRenderer = r;
    rendererSettings.width = 640;
    rendererSettings.screenMode = FULLSCREEN;
    running = true;
    recordingControl.initResult = true;
    recordingControl.createWindow = true;
    return true;
}

TEST_F(Entry, ARetryCleansUpTheFailedBackendThenOpensTheWindowOnceMoreWithTheSameGame) {
    recordingControl.initResult = false;
    recordingControl.createWindow = false;
    testGame.closeAfterFrames = 1;
    retriedRenderer = nullptr;
    hooks.canRetryBackend = allowRetry;
    hooks.retryBackend = retryWithWorkingBackend;
    hooks.atExit = [] { recordCall("atExit"); };
    EXPECT_EQ(run(), 0);
    Names names = calls();
    ASSERT_GE(names.size(), 9u);
    EXPECT_EQ(Names(names.begin(), names.begin() + 9),
              (Names{"registerWndProc", "Game::Game", "initRenderer", "canRetryBackend", "cleanupRenderer",
                     "retryBackend", "registerWndProc", "initRenderer", "clearColorBufferOnRenderer"}));
    EXPECT_EQ(retriedRenderer, &renderer);
    // A fresh request with the default settings, the game's title, and `running` cleared until WM_CREATE.
    EXPECT_EQ(argsOf("initRenderer", 1), "1280 720 32 60 0 Test game");
    EXPECT_GE(testGame.updates, 1);
    EXPECT_EQ(names.back(), "atExit");
    EXPECT_EQ(names[names.size() - 2], "cleanupRenderer");
    // A backend that starts after the fallback leaves the player nothing to read.
    EXPECT_EQ(boxes(), Names{});
}

TEST_F(Entry, ARetryThatIsRefusedReleasesNothingShowsTheMessageAndEndsWithOne) {
    recordingControl.initResult = false;
    recordingControl.createWindow = false;
    hooks.canRetryBackend = [] {
        recordCall("canRetryBackend");
        return false;
    };
    hooks.retryBackend = retryWithWorkingBackend;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(calls(), (Names{"registerWndProc", "Game::Game", "initRenderer", "canRetryBackend"}));
    EXPECT_EQ(boxes(), Names{startFailedBox});
}

bool retriedBackendBinds = false;

TEST_F(Entry, AFailureOnTheWayOfTheRetryIsFinalAndShowsOneBox) {
    const Names untilTheRetry = {"registerWndProc", "Game::Game", "initRenderer", "canRetryBackend",
                                 "cleanupRenderer", "retryBackend"};
    const std::string windowBox = std::string(ERROR_CAPTION) + ": " + WINDOW_CREATION_FAILED_TEXT;
    const std::string noReason = "Could not initialize the application\n";
    const std::string libraryMissing = "Could not initialize the application:\nPlenwick.dll: missing\n";
    struct Case {
        bool backendBinds; // false: no other backend could be bound
        bool firstShowsItsBox; // the first backend could not make its window and said so
        Names after;
        Names shown;
        std::string errors;
    };
    // A second backend that also fails to open the window is not retried again;
    // the player sees one box, the first backend's own if it showed one, and
    // stderr says why in every case.
    for (const Case& c : {Case{true, false, {"registerWndProc", "initRenderer"}, {startFailedBox}, noReason},
                          Case{true, true, {"registerWndProc", "initRenderer"}, {windowBox}, noReason},
                          Case{false, false, {}, {startFailedBox}, libraryMissing},
                          Case{false, true, {}, {windowBox}, libraryMissing}}) {
        SCOPED_TRACE(std::string(c.backendBinds ? "binds" : "does not bind") +
                     (c.firstShowsItsBox ? ", first shows its box" : ""));
        resetRecordingRenderer(&renderer);
        clearStartupReport();
        recordingControl.initResult = false;
        recordingControl.createWindow = false;
        recordingControl.showWindowError = c.firstShowsItsBox;
        retriedBackendBinds = c.backendBinds;
        hooks.canRetryBackend = allowRetry;
        hooks.retryBackend = [](Renderer*) {
            recordCall("retryBackend");
            recordingControl.showWindowError = false;
            // As the loader notes a library it falls back to and cannot take.
            if (!retriedBackendBinds) noteUnusableFile("Plenwick.dll", FILE_MISSING);
            return retriedBackendBinds;
        };
        std::string errors;
        EXPECT_EQ(runReporting(&errors), 1);
        Names expected = untilTheRetry;
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(calls(), expected);
        EXPECT_EQ(boxes(), c.shown);
        EXPECT_EQ(errors, c.errors);
    }
}

// The game asks the system for nothing: program entry hands it the user's locale
// name when it creates it and an input copy with every update.
TEST_F(Entry, TheGameGetsTheUserLocaleAndAnInputCopyEachFrame) {
    wchar_t expected[LOCALE_NAME_MAX_LENGTH] = {};
    ASSERT_GT(GetUserDefaultLocaleName(expected, LOCALE_NAME_MAX_LENGTH), 1);
    testGame.closeAfterFrames = 3;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(testGame.localeName, std::string(expected, expected + wcslen(expected)));
    EXPECT_EQ(testGame.inputs, testGame.updates);
    EXPECT_GE(testGame.updates, 3);
}

TEST_F(Entry, AWindowThatNeverOpenedSkipsTheLoop) {
    recordingControl.createWindow = false; // initRenderer reports success but no WM_CREATE arrives
    EXPECT_EQ(run(), 0);
    Names expected = startUp;
    expected.push_back("cleanupRenderer");
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(testGame.updates, 0);
}

TEST_F(Entry, FailedResourcesShowTheMessageCleanUpAndReturnOne) {
    testGame.resourcesLoad = false;
    std::string errors;
    EXPECT_EQ(runReporting(&errors), 1);
    EXPECT_EQ(boxes(), Names{startFailedBox});
    // The file the game noted, once, on stderr beside the unchanged message box.
    EXPECT_EQ(errors, "Could not initialize the application:\ndata/Test/missing.bin: missing\n");
    Names expected(startUp.begin(), startUp.begin() + 9); // up to the callback registered while loading
    expected.push_back("cleanupRenderer");
    EXPECT_EQ(calls(), expected);
}

} // namespace
