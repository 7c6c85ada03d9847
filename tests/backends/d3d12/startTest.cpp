// Starts of their own: without a log, in full screen and borderless, and what
// cleanupRenderer and rendererToWindowed leave; each test in a process of its own
// (ctest runs every test on its own).
#include <gtest/gtest.h>

#include <string>

#include "d3d12TestSupport.h"
#include "destructionProbe.h"
#include "engine/render/windowTexts.h"
#include "gpuGate.h"
#include "outputLaggingFactory.h"
#include "swapChainRefusingQueue.h"
#include "testDisplayModes.h"

namespace {

const Rgba GREEN = {0, 255, 0, 255};

RendererSettings fullScreenSettingsOf(const DEVMODEW& mode) {
    return {mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel, mode.dmDisplayFrequency, FULLSCREEN};
}

// Starts full screen in a display mode other than the desktop's, which mode
// receives; null, with the test failed, when there is none or the start did not
// go full screen.
Renderer* startFullScreenInAnotherMode(DEVMODEW* mode) {
    if (!anotherDisplayMode(mode)) {
        ADD_FAILURE() << "the display lists no other mode";
        return nullptr;
    }
    ::testing::Test::RecordProperty("displayMode", displayModeText(*mode));
    Renderer* r = startTestRenderer(fullScreenSettingsOf(*mode));
    if (!r) return nullptr;
    EXPECT_EQ(r->screenMode, u32(FULLSCREEN));
    return r->screenMode == FULLSCREEN ? r : nullptr;
}

// The start above with its first frame ended and presented, as a game's is
// when it leaves full screen.
Renderer* startFullScreenPastAFrame(DEVMODEW* mode) {
    Renderer* r = startFullScreenInAnotherMode(mode);
    if (r) {
        endFrameInRenderer(r);
        swapBuffersOnRenderer(r);
    }
    return r;
}

// The thread's cursor display count, read by a hide and a show that cancel out.
int cursorDisplayCount() {
    ShowCursor(FALSE);
    return ShowCursor(TRUE);
}

std::wstring windowTitle(HWND window) {
    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    return title;
}

// Clears the open frame to green, finishes it and reads it back.
FrameCopy greenFrame(Renderer* r) {
    const f32 green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    clearColorBufferOnRenderer(r, green);
    return finishFrameAndReadBack(r);
}

void expectGreenCorners(const FrameCopy& frame, u32 width, u32 height) {
    EXPECT_EQ(frame.pixel(0, 0), GREEN);
    EXPECT_EQ(frame.pixel(width - 1, height - 1), GREEN);
    EXPECT_EQ(frame.pixel(width - 1, 0), GREEN);
}

void expectBackBuffersOf(D3D12RendererState& state, u32 width, u32 height) {
    for (u32 n = 0; n < BACK_BUFFER_COUNT; ++n) {
        ComRef<ID3D12Resource> buffer;
        ASSERT_TRUE(SUCCEEDED(state.swapChain->GetBuffer(n, IID_PPV_ARGS(&buffer))));
        EXPECT_EQ(buffer.Get(), state.renderTargets[n].Get()) << "back buffer " << n;
        D3D12_RESOURCE_DESC desc;
        buffer->GetDesc(&desc);
        EXPECT_EQ(desc.Width, width);
        EXPECT_EQ(desc.Height, height);
    }
}

TEST(D3D12Start, GoesOnWithoutALogWhenLogTxtCannotBeCreated) {
    enterTestFolder();
    // A folder in its place: the file cannot be opened for writing.
    RemoveDirectoryA("log.txt");
    ASSERT_TRUE(CreateDirectoryA("log.txt", nullptr));
    EXPECT_TRUE(startBackend());
    DWORD attributes = GetFileAttributesA("log.txt");
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
    const f32 red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    clearColorBufferOnRenderer(&testRenderer, red);
    const FrameCopy frame = finishFrameAndReadBack(&testRenderer);
    EXPECT_EQ(frame.pixel(5, 5), (Rgba{255, 0, 0, 255}));
    cleanupRenderer(&testRenderer);
    RemoveDirectoryA("log.txt");
}

TEST(D3D12Start, CleanupDestroysTheWindowAndUnregistersTheClass) {
    enterTestFolder();
    ASSERT_TRUE(startBackend());
    const HWND window = backendState(&testRenderer).window.m_hwnd;
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(windowClassRegistered());
    cleanupRenderer(&testRenderer);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(windowClassRegistered());
    EXPECT_EQ(backendState(&testRenderer).constantBufferMapped, nullptr);
}

TEST(D3D12Start, BorderlessStartCoversTheDesktopAndListsItsModes) {
    enterTestFolder();
    DEVMODEW desktop = {};
    desktop.dmSize = sizeof(desktop);
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &desktop));
    ASSERT_TRUE(startBackend({1280, 720, 32, 60, FULLSCREEN_BORDERLESS}));
    pumpMessages();
    EXPECT_EQ(testRenderer.screenMode, u32(FULLSCREEN_BORDERLESS));
    EXPECT_EQ(testRenderer.width, desktop.dmPelsWidth);
    EXPECT_EQ(testRenderer.height, desktop.dmPelsHeight);

    // The desktop's own mode is the one selected, with its refresh rates listed.
    ASSERT_GT(testRenderer.resolutionCount, 0u);
    ASSERT_LT(testRenderer.resolutionIndex, testRenderer.resolutionCount);
    const RendererResolution selected = testRenderer.resolutions[testRenderer.resolutionIndex];
    EXPECT_EQ(selected.width, desktop.dmPelsWidth);
    EXPECT_EQ(selected.height, desktop.dmPelsHeight);
    const std::string name = std::to_string(desktop.dmPelsWidth) + " x " + std::to_string(desktop.dmPelsHeight);
    EXPECT_EQ(std::string(testRenderer.resolutionNames[testRenderer.resolutionIndex]), name);
    ASSERT_GT(testRenderer.frequencyCount, 0u);
    bool listed = false;
    for (u32 i = 0; i < testRenderer.frequencyCount; ++i) listed |= testRenderer.frequencies[i] == desktop.dmDisplayFrequency;
    EXPECT_TRUE(listed) << desktop.dmDisplayFrequency;
    // Each size once.
    for (u32 i = 0; i < testRenderer.resolutionCount; ++i) {
        for (u32 j = i + 1; j < testRenderer.resolutionCount; ++j) {
            EXPECT_FALSE(testRenderer.resolutions[i].width == testRenderer.resolutions[j].width &&
                         testRenderer.resolutions[i].height == testRenderer.resolutions[j].height);
        }
    }

    const f32 green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    clearColorBufferOnRenderer(&testRenderer, green);
    const FrameCopy frame = finishFrameAndReadBack(&testRenderer);
    EXPECT_EQ(frame.pixel(desktop.dmPelsWidth - 1, desktop.dmPelsHeight - 1), (Rgba{0, 255, 0, 255}));

    // Leaving goes back to a window.
    cleanupRenderer(&testRenderer);
    EXPECT_EQ(testRenderer.screenMode, u32(WINDOWED));
}

TEST(D3D12Start, AFullScreenStartChangesTheDisplayModeAndCleanupRestoresIt) {
    enterTestFolder();
    const DEVMODEW desktop = currentDisplayMode();
    DEVMODEW mode;
    ASSERT_TRUE(anotherDisplayMode(&mode)) << "the display lists no other mode";
    RecordProperty("displayMode", displayModeText(mode));
    ASSERT_TRUE(startBackend(fullScreenSettingsOf(mode)));
    pumpMessages();
    EXPECT_EQ(takeClosedMessageBoxes(), "");
    EXPECT_TRUE(sameSizeAndDepth(currentDisplayMode(), mode)) << displayModeText(currentDisplayMode());
    EXPECT_EQ(testRenderer.screenMode, u32(FULLSCREEN));
    EXPECT_EQ(testRenderer.width, mode.dmPelsWidth);
    EXPECT_EQ(testRenderer.height, mode.dmPelsHeight);

    // A popup at the top left whose client area is the whole mode.
    D3D12RendererState& state = backendState(&testRenderer);
    const HWND window = state.window.m_hwnd;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(u32(client.right), mode.dmPelsWidth);
    EXPECT_EQ(u32(client.bottom), mode.dmPelsHeight);
    EXPECT_EQ(windowTitle(window), L"Game  (DirectX12)");
    EXPECT_EQ(state.window.bitsPerPixel, mode.dmBitsPerPel);
    EXPECT_EQ(state.window.frequency, mode.dmDisplayFrequency);

    // The mode in force is the one selected, found by its size, depth and refresh
    // rate among the display's modes, with its refresh rate listed.
    ASSERT_LT(testRenderer.resolutionIndex, testRenderer.resolutionCount);
    const RendererResolution selected = testRenderer.resolutions[testRenderer.resolutionIndex];
    EXPECT_EQ(selected.width, mode.dmPelsWidth);
    EXPECT_EQ(selected.height, mode.dmPelsHeight);
    EXPECT_EQ(std::string(testRenderer.resolutionNames[testRenderer.resolutionIndex]),
              std::to_string(mode.dmPelsWidth) + " x " + std::to_string(mode.dmPelsHeight));
    bool listed = false;
    for (u32 i = 0; i < testRenderer.frequencyCount; ++i) listed |= testRenderer.frequencies[i] == mode.dmDisplayFrequency;
    EXPECT_TRUE(listed) << mode.dmDisplayFrequency;

    expectBackBuffersOf(state, mode.dmPelsWidth, mode.dmPelsHeight);
    expectGreenCorners(greenFrame(&testRenderer), mode.dmPelsWidth, mode.dmPelsHeight);

    // Leaving restores the desktop's mode and shows the cursor once more.
    const int cursorCount = cursorDisplayCount();
    cleanupRenderer(&testRenderer);
    EXPECT_TRUE(sameSizeAndDepth(currentDisplayMode(), desktop)) << displayModeText(currentDisplayMode());
    EXPECT_EQ(cursorDisplayCount(), cursorCount + 1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(windowClassRegistered());
    EXPECT_EQ(takeClosedMessageBoxes(), "");
}

TEST(D3D12Start, AFullScreenRequestTheDisplayCannotTakeOpensAWindow) {
    enterTestFolder();
    const DEVMODEW desktop = currentDisplayMode();
    ASSERT_TRUE(startBackend({1234, 567, 32, 7, FULLSCREEN}));
    pumpMessages();
    EXPECT_EQ(takeClosedMessageBoxes(), DISPLAY_MODE_FAILED_TEXT);
    EXPECT_TRUE(sameSizeAndDepth(currentDisplayMode(), desktop)) << displayModeText(currentDisplayMode());
    EXPECT_EQ(testRenderer.screenMode, u32(WINDOWED));

    // An overlapped window of the size asked for, centred as a windowed start is;
    // no display-mode lists.
    const HWND window = backendState(&testRenderer).window.m_hwnd;
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_OVERLAPPEDWINDOW, LONG(WS_OVERLAPPEDWINDOW));
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 1234);
    EXPECT_EQ(client.bottom, 567);
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, LONG(desktop.dmPelsWidth) / 2 - (outer.right - outer.left) / 2);
    EXPECT_EQ(outer.top, LONG(desktop.dmPelsHeight) / 2 - (outer.bottom - outer.top) / 2);
    EXPECT_EQ(windowTitle(window), L"Game  (DirectX12)");
    EXPECT_EQ(testRenderer.resolutionCount, 0u);
    EXPECT_EQ(testRenderer.width, 1234u);
    EXPECT_EQ(testRenderer.height, 567u);
    expectGreenCorners(greenFrame(&testRenderer), 1234, 567);

    cleanupRenderer(&testRenderer);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(sameSizeAndDepth(currentDisplayMode(), desktop)) << displayModeText(currentDisplayMode());
    EXPECT_EQ(takeClosedMessageBoxes(), "");
}

// Holds the GPU at work from the moment a window other than the full-screen one
// is shown: Wine makes a swap chain only once its queue has run everything it
// was given, so the GPU can be held only once the new chain is there.
struct GateOnShow {
    GpuGate* gate;
    ID3D12Device* device;
    ID3D12CommandQueue* queue;
    HWND fullScreenWindow;
};
GateOnShow gateOnShow;
LRESULT CALLBACK closeGateOnShow(int code, WPARAM wParam, LPARAM lParam) {
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    const bool newWindowShown =
        code == HC_ACTION && sent->message == WM_SHOWWINDOW && sent->wParam && sent->hwnd != gateOnShow.fullScreenWindow;
    if (newWindowShown && !gateOnShow.gate->done) {
        closeGpuGate(*gateOnShow.gate, gateOnShow.device, gateOnShow.queue);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(D3D12Start, LeavingFullScreenDrawsInANewWindowWithASwapChainOfItsOwn) {
    enterTestFolder();
    const DEVMODEW desktop = currentDisplayMode();
    DEVMODEW mode;
    Renderer* r = startFullScreenInAnotherMode(&mode);
    ASSERT_NE(r, nullptr);
    D3D12RendererState& state = backendState(r);
    const HWND fullScreenWindow = state.window.m_hwnd;
    expectGreenCorners(greenFrame(r), mode.dmPelsWidth, mode.dmPelsHeight);
    // The last frame in full screen ends before the switch; the GPU is then kept
    // at work for a while from when the new window shows.
    endFrameInRenderer(r);
    swapBuffersOnRenderer(r);
    GpuGate gate;
    gateOnShow = {&gate, state.device.Get(), state.commandQueue.Get(), fullScreenWindow};
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, closeGateOnShow, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // The old swap chain presents to the old window: it has to go first, and
    // its back buffers with it, once the GPU is done with them.
    DestructionProbe oldSwapChain;
    bool oldWindowWasThere = false;
    bool newWindowWasShown = false;
    bool gpuWasDone = false;
    oldSwapChain.whenDestroyed = [&] {
        oldWindowWasThere = IsWindow(fullScreenWindow);
        newWindowWasShown = gate.done != nullptr;
        gpuWasDone = gpuPassedGate(gate);
    };
    watchDestruction(state.swapChain.Get(), &oldSwapChain);
    DestructionProbe oldBackBuffer;
    bool oldWindowWasThereForTheBackBuffer = false;
    oldBackBuffer.whenDestroyed = [&] { oldWindowWasThereForTheBackBuffer = IsWindow(fullScreenWindow); };
    watchDestruction(state.renderTargets[0].Get(), &oldBackBuffer);

    rendererToWindowed(r);
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(oldSwapChain.destroyed);
    EXPECT_TRUE(oldWindowWasThere) << "the old window was destroyed before its swap chain";
    EXPECT_TRUE(newWindowWasShown) << "the old swap chain went before the new window was shown";
    EXPECT_TRUE(gpuWasDone) << "the old swap chain went while the GPU was still at work";
    EXPECT_TRUE(oldBackBuffer.destroyed);
    EXPECT_TRUE(oldWindowWasThereForTheBackBuffer) << "the old window was destroyed before its back buffers";
    // The switch itself takes the new chain's back buffers, at the size it records.
    expectBackBuffersOf(state, r->width, r->height);
    pumpMessages();
    EXPECT_EQ(takeClosedMessageBoxes(), "");
    EXPECT_EQ(r->screenMode, u32(WINDOWED));
    EXPECT_TRUE(sameSizeAndDepth(currentDisplayMode(), desktop)) << displayModeText(currentDisplayMode());

    // A new overlapped window with the fixed title over the selected monitor;
    // the old one is gone.
    const HWND window = state.window.m_hwnd;
    EXPECT_NE(window, fullScreenWindow);
    EXPECT_FALSE(IsWindow(fullScreenWindow));
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(windowTitle(window), L"Corvath Tovric & Yarlen");
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_OVERLAPPEDWINDOW, LONG(WS_OVERLAPPEDWINDOW));
    EXPECT_FALSE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    RECT outer;
    GetWindowRect(window, &outer);
    const RECT monitor = state.monitorInfos[r->monitorIndex].rcMonitor;
    EXPECT_EQ(outer.left, monitor.left);
    EXPECT_EQ(outer.top, monitor.top);
    // Its client area is the full-screen window's where the desktop has room for
    // it with a frame; the window system keeps a larger one inside the desktop.
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(u32(client.right), r->width);
    EXPECT_EQ(u32(client.bottom), r->height);
    RECT framed = {0, 0, LONG(mode.dmPelsWidth), LONG(mode.dmPelsHeight)};
    AdjustWindowRectEx(&framed, WS_OVERLAPPEDWINDOW, FALSE, 0);
    if (framed.right - framed.left <= LONG(desktop.dmPelsWidth) &&
        framed.bottom - framed.top <= LONG(desktop.dmPelsHeight)) {
        EXPECT_EQ(r->width, mode.dmPelsWidth);
        EXPECT_EQ(r->height, mode.dmPelsHeight);
    }

    // The swap chain presents to the new window, and frames are drawn into the
    // buffer it presents next, one after the other.
    HWND presented = nullptr;
    ASSERT_TRUE(SUCCEEDED(state.swapChain->GetHwnd(&presented)));
    EXPECT_EQ(presented, window);
    beginFrameInRenderer(r);
    for (u32 frame = 0; frame < BACK_BUFFER_COUNT; ++frame) {
        EXPECT_EQ(state.frameIndex, state.swapChain->GetCurrentBackBufferIndex()) << "frame " << frame;
        expectGreenCorners(greenFrame(r), r->width, r->height);
    }
    expectBackBuffersOf(state, r->width, r->height);

    cleanupRenderer(r);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(windowClassRegistered());
    EXPECT_EQ(takeClosedMessageBoxes(), "");
}

// As a window system may, gives a window 800 x 600 as soon as it has been made,
// before CreateWindowExW returns: the window then has a WM_SIZE of that size
// while it is made. Keeps the window's handle and its client rectangle then.
HWND resizedWindow = nullptr;
RECT resizedClient = {};
LRESULT CALLBACK resizeWindowWhenMade(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_CREATE) {
        resizedWindow = sent->hwnd;
        SetWindowPos(sent->hwnd, nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(sent->hwnd, &resizedClient);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(D3D12Start, LeavingFullScreenKeepsTheRecordWhenTheNewWindowGetsNoSwapChain) {
    enterTestFolder();
    DEVMODEW mode;
    Renderer* r = startFullScreenPastAFrame(&mode);
    ASSERT_NE(r, nullptr);
    D3D12RendererState& state = backendState(r);
    // The record as the switch finds it.
    const HWND fullScreenWindow = state.window.m_hwnd;
    const RECT windowRect = state.window.windowRect;
    const u32 width = r->width;
    const u32 height = r->height;
    i32 scissor[4];
    for (u32 i = 0; i < 4; ++i) scissor[i] = r->scissor[i];
    const D3D12_VIEWPORT viewport = state.viewport;
    IDXGISwapChain3* const swapChain = state.swapChain.Get();
    ID3D12Resource* backBuffers[BACK_BUFFER_COUNT];
    for (u32 n = 0; n < BACK_BUFFER_COUNT; ++n) backBuffers[n] = state.renderTargets[n].Get();

    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, resizeWindowWhenMade, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    installSwapChainRefusingQueue(state);
    rendererToWindowed(r);
    restoreQueue(state);
    UnhookWindowsHookEx(hook);
    // A new window was made, of a size of its own, and went with the swap chain
    // it could not have.
    EXPECT_NE(resizedWindow, nullptr);
    EXPECT_NE(resizedWindow, fullScreenWindow);
    EXPECT_FALSE(IsWindow(resizedWindow));
    EXPECT_FALSE(u32(resizedClient.right) == width && u32(resizedClient.bottom) == height)
        << "the new window had the full-screen window's size";

    // The record is as it was.
    EXPECT_EQ(r->screenMode, u32(FULLSCREEN));
    EXPECT_EQ(state.window.m_hwnd, fullScreenWindow);
    EXPECT_TRUE(EqualRect(&state.window.windowRect, &windowRect));
    EXPECT_EQ(r->width, width);
    EXPECT_EQ(r->height, height);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(r->scissor[i], scissor[i]) << "scissor " << i;
    EXPECT_EQ(state.viewport.TopLeftX, viewport.TopLeftX);
    EXPECT_EQ(state.viewport.TopLeftY, viewport.TopLeftY);
    EXPECT_EQ(state.viewport.Width, viewport.Width);
    EXPECT_EQ(state.viewport.Height, viewport.Height);
    EXPECT_EQ(state.swapChain.Get(), swapChain);
    for (u32 n = 0; n < BACK_BUFFER_COUNT; ++n) EXPECT_EQ(state.renderTargets[n].Get(), backBuffers[n]) << n;
    EXPECT_FALSE(r->backBuffersResized);
    // What DXGI and Direct3D 12 show agrees: the old chain presents to the old
    // window from buffers of the mode's size, which frames draw into.
    HWND presented = nullptr;
    ASSERT_TRUE(SUCCEEDED(state.swapChain->GetHwnd(&presented)));
    EXPECT_EQ(presented, fullScreenWindow);
    expectBackBuffersOf(state, mode.dmPelsWidth, mode.dmPelsHeight);
    pumpMessages();
    EXPECT_EQ(takeClosedMessageBoxes(), "");
    beginFrameInRenderer(r);
    expectGreenCorners(greenFrame(r), mode.dmPelsWidth, mode.dmPelsHeight);

    cleanupRenderer(r);
    EXPECT_FALSE(IsWindow(fullScreenWindow));
    EXPECT_FALSE(windowClassRegistered());
}

// Right after the display mode changes back, Wine's DXGI may find no output
// under the new window for a moment and refuse its swap chain for that reason:
// the switch asks again for a while, and gives up in the end as on any refusal.
// Leaves full screen with `refusals` such refusals to come; the new window's
// frames, or the old one's when the switch gave up, are drawn green.
void leaveFullScreenWhileDxgiFindsNoOutput(u32 refusals, bool windowed) {
    enterTestFolder();
    DEVMODEW mode;
    Renderer* r = startFullScreenPastAFrame(&mode);
    ASSERT_NE(r, nullptr);
    D3D12RendererState& state = backendState(r);
    const HWND fullScreenWindow = state.window.m_hwnd;

    refuseSwapChainsForLackOfOutput(refusals);
    rendererToWindowed(r);
    const u32 refusalsLeft = swapChainRefusalsLeft();
    refuseSwapChainsForLackOfOutput(0);
    if (windowed) {
        EXPECT_EQ(refusalsLeft, 0u);
        EXPECT_EQ(r->screenMode, u32(WINDOWED));
        EXPECT_NE(state.window.m_hwnd, fullScreenWindow);
        EXPECT_FALSE(IsWindow(fullScreenWindow));
    } else {
        EXPECT_GT(refusalsLeft, 0u) << "the switch never gave up";
        EXPECT_LT(refusalsLeft, refusals - 1) << "the switch did not ask again";
        EXPECT_EQ(r->screenMode, u32(FULLSCREEN));
        EXPECT_EQ(state.window.m_hwnd, fullScreenWindow);
    }
    HWND presented = nullptr;
    ASSERT_TRUE(SUCCEEDED(state.swapChain->GetHwnd(&presented)));
    EXPECT_EQ(presented, state.window.m_hwnd);
    pumpMessages();
    EXPECT_EQ(takeClosedMessageBoxes(), "");
    beginFrameInRenderer(r);
    expectGreenCorners(greenFrame(r), r->width, r->height);

    const HWND window = state.window.m_hwnd;
    cleanupRenderer(r);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(windowClassRegistered());
}

TEST(D3D12Start, LeavingFullScreenAsksAgainWhileDxgiFindsNoOutputForTheNewWindow) {
    leaveFullScreenWhileDxgiFindsNoOutput(5, true);
}

TEST(D3D12Start, LeavingFullScreenGivesUpWhenDxgiNeverFindsAnOutputForTheNewWindow) {
    leaveFullScreenWhileDxgiFindsNoOutput(1000, false);
}

// Refuses every window this thread would create.
LRESULT CALLBACK refuseWindowCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(D3D12Start, LeavingFullScreenKeepsTheOldWindowWhenNoNewOneCanBeMade) {
    enterTestFolder();
    DEVMODEW mode;
    Renderer* r = startFullScreenPastAFrame(&mode);
    ASSERT_NE(r, nullptr);
    D3D12RendererState& state = backendState(r);
    const HWND fullScreenWindow = state.window.m_hwnd;

    const HHOOK hook = SetWindowsHookExW(WH_CBT, refuseWindowCreation, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    rendererToWindowed(r);
    UnhookWindowsHookEx(hook);
    pumpMessages();
    EXPECT_EQ(takeClosedMessageBoxes(), "");

    // The full-screen window and its swap chain go on as they were.
    EXPECT_EQ(r->screenMode, u32(FULLSCREEN));
    EXPECT_EQ(state.window.m_hwnd, fullScreenWindow);
    EXPECT_TRUE(IsWindow(fullScreenWindow));
    HWND presented = nullptr;
    ASSERT_TRUE(SUCCEEDED(state.swapChain->GetHwnd(&presented)));
    EXPECT_EQ(presented, fullScreenWindow);
    beginFrameInRenderer(r);
    expectGreenCorners(greenFrame(r), mode.dmPelsWidth, mode.dmPelsHeight);

    cleanupRenderer(r);
    EXPECT_FALSE(IsWindow(fullScreenWindow));
    EXPECT_FALSE(windowClassRegistered());
}

}  // namespace
