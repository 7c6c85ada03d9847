// The engine's window procedure on a real window, driven with real messages.
#include "windowFixture.h"

#include <string>

namespace {

// The fixture has already opened the window, so these checks read what its creation messages left
// behind.
TEST_F(EngineWindow, CreationSetsUserDataRunningAndTheFirstSize) {
    EXPECT_TRUE(running);
    EXPECT_EQ(reinterpret_cast<RendererWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)), record);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(record->windowRect.left, 0);
    EXPECT_EQ(record->windowRect.right, client.right);
    EXPECT_EQ(record->windowRect.bottom, client.bottom);
    EXPECT_EQ(rendererSettings.width, u32(client.right));
    EXPECT_EQ(rendererSettings.height, u32(client.bottom));
    EXPECT_EQ(renderer.width, u32(client.right));
    // Any resize in the log will do, because the log also holds the other calls made while
    // opening.
    bool resized = false;
    for (const RecordedCall& call : recordedCalls()) resized |= call.name == "resizeBackBuffersOnRenderer";
    EXPECT_TRUE(resized);
}

struct SizeCase {
    u16 width, height;
    bool applied;
};

// A size with a zero width is dropped whole: 0 x 300 leaves the old width in place and makes no
// backend call. 65535 must arrive as 65535, which shows that the packed 16-bit halves are read as
// unsigned; read as signed it would be -1.
TEST_F(EngineWindow, SizesReachTheRecordTheSettingsAndTheBackBuffers) {
    const SizeCase cases[] = {{800, 600, true}, {0, 0, false}, {0, 300, false}, {1, 1, true}, {65535, 2, true}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const RECT before = record->windowRect;
        const u32 widthBefore = renderer.width;
        // The log and the flag are cleared for each case, so a result left by the case before
        // cannot pass for this one's.
        clearRecordedCalls();
        renderer.backBuffersResized = false;
        send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.width, c.height));
        if (c.applied) {
            EXPECT_EQ(record->windowRect.right, c.width);
            EXPECT_EQ(record->windowRect.bottom, c.height);
            EXPECT_EQ(rendererSettings.width, c.width);
            EXPECT_EQ(rendererSettings.height, c.height);
            EXPECT_EQ(renderer.width, c.width);
            EXPECT_EQ(renderer.height, c.height);
            EXPECT_TRUE(renderer.backBuffersResized);
        } else {
            // A minimised window: nothing is resized to zero.
            EXPECT_EQ(record->windowRect.right, before.right);
            EXPECT_EQ(renderer.width, widthBefore);
            EXPECT_TRUE(recordedCalls().empty());
        }
    }
}

struct MouseCase {
    u32 backWidth, backHeight; // back buffer; the client is 1280 x 720 by the window record
    int x, y;
    i32 mouseX, mouseY;
};

// The y axis is flipped with the client height, then each axis is multiplied by the whole-number
// ratio of back buffer to window record. With 2560 x 1440 over 1280 x 720 the factor is 2, so x
// 100 becomes 200 and y ch - 10 becomes 10 * 2 = 20. A position outside the client wraps to 16
// bits: ch - (ch + 1) = -1 is stored as 65535.
TEST_F(EngineWindow, MousePositionsInBackBufferPixelsFromTheBottomLeft) {
    const i32 ch = i32(clientHeight());
    const MouseCase cases[] = {
        {1280, 720, 0, ch - 1, 0, 1},
        {1280, 720, 0, 0, 0, ch},
        {1280, 720, 100, ch - 10, 100, 10},
        {1920, 1080, 100, ch - 10, 100, 10},   // 1.5 times: factors truncate to 1
        {2560, 1440, 100, ch - 10, 200, 20},   // twice the size: factor 2
        {1280, 720, -1, ch - 10, 65535, 10},   // left of the client while captured
        {1280, 720, 10, ch + 1, 10, 65535},    // below it
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " back " + std::to_string(c.backWidth));
        // The record is written directly instead of resizing the window, so the factors do not
        // depend on the size the desktop allowed.
        SetRect(&record->windowRect, 0, 0, 1280, 720);
        renderer.width = c.backWidth;
        renderer.height = c.backHeight;
        send(WM_MOUSEMOVE, 0, at(c.x, c.y));
        EXPECT_EQ(inputManager.mouseX, c.mouseX);
        EXPECT_EQ(inputManager.mouseY, c.mouseY);
    }
}

// With no window size to divide by, the position passes through unscaled. The y value still comes
// out as 7, so the flip uses the real client height and not the record.
TEST_F(EngineWindow, ZeroSizedWindowRecordDoesNotDivideByZero) {
    SetRect(&record->windowRect, 0, 0, 0, 0);
    send(WM_MOUSEMOVE, 0, at(5, i32(clientHeight()) - 7));
    EXPECT_EQ(inputManager.mouseX, 5);
    EXPECT_EQ(inputManager.mouseY, 7);
}

TEST_F(EngineWindow, ButtonsAreRecordedWithThePosition) {
    // Button messages count only while the engine's window is in front, so the test would mean
    // nothing without this.
    ASSERT_EQ(GetForegroundWindow(), window);
    send(WM_LBUTTONDOWN, MK_LBUTTON, at(3, 4));
    EXPECT_EQ(inputManager.leftButton, 1);
    // Pressing the button captures the mouse, so moves and the release still arrive when the
    // cursor leaves the client.
    EXPECT_EQ(GetCapture(), window);
    EXPECT_EQ(inputManager.mouseX, 3);
    send(WM_RBUTTONDOWN, MK_RBUTTON, at(5, 6));
    EXPECT_EQ(inputManager.rightButton, 1);
    send(WM_MBUTTONDOWN, MK_MBUTTON, at(7, 8));
    EXPECT_EQ(inputManager.middleButton, 1);
    EXPECT_EQ(inputManager.mouseX, 7);

    send(WM_LBUTTONUP, 0, at(7, 8));
    send(WM_RBUTTONUP, 0, at(7, 8));
    send(WM_MBUTTONUP, 0, at(7, 8));
    EXPECT_EQ(inputManager.leftButton, 0);
    EXPECT_EQ(inputManager.rightButton, 0);
    EXPECT_EQ(inputManager.middleButton, 0);
    // The capture is gone once all three buttons are up; this does not pin down which release gave
    // it back.
    EXPECT_NE(GetCapture(), window);
}

TEST_F(EngineWindow, TheWheelCountsNotchesWhileTheMouseIsTracked) {
    send(WM_MOUSEMOVE, 0, at(10, 10)); // starts tracking
    // Set by hand as well, so that the counting below does not rest on what the move message left.
    mouseTracked = true;
    for (int i = 0; i < 3; ++i) send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), at(10, 10));
    // A delta of -240 is two notches in one message, yet it counts once: the direction of each
    // message is counted, not its size.
    send(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-240)), at(10, 10));
    // The update moves the counts into the Now fields and starts them again from zero, which is
    // why a second update without wheel messages reads 0.
    inputManager.update();
    EXPECT_EQ(inputManager.wheelUpNow, 3);
    EXPECT_EQ(inputManager.wheelDownNow, 1);
    inputManager.update();
    EXPECT_EQ(inputManager.wheelUpNow, 0);
    EXPECT_EQ(inputManager.wheelDownNow, 0);

    send(WM_MOUSELEAVE);
    EXPECT_FALSE(mouseTracked);
    // After the mouse has left, a wheel message is dropped at once and not kept for a later
    // update.
    send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), at(10, 10));
    inputManager.update();
    EXPECT_EQ(inputManager.wheelUpNow, 0);
}

TEST_F(EngineWindow, KeysAndTypedCharacters) {
    ASSERT_EQ(GetForegroundWindow(), window);
    send(WM_KEYDOWN, 'A');
    // Alt and keys pressed with it come as WM_SYSKEYDOWN, not WM_KEYDOWN; both kinds must land in
    // the same table.
    send(WM_SYSKEYDOWN, VK_MENU);
    EXPECT_EQ(inputManager.keys['A'], 1);
    EXPECT_EQ(inputManager.keys[VK_MENU], 1);
    send(WM_KEYUP, 'A');
    send(WM_SYSKEYUP, VK_MENU);
    EXPECT_EQ(inputManager.keys['A'], 0);
    EXPECT_EQ(inputManager.keys[VK_MENU], 0);
    send(WM_KEYDOWN, 300); // beyond the key table: ignored

    send(WM_CHAR, 'x');
    send(WM_CHAR, 8); // backspace is never stored
    send(WM_CHAR, 0);
    // One above the largest 16-bit value. Cut to 16 bits it would become 0, so it has to be
    // refused before the conversion. Of the five characters sent, x and U+00E9 remain.
    send(WM_CHAR, 0x10000);
    send(WM_CHAR, 0x00E9);
    ASSERT_EQ(inputManager.charCount, 2u);
    EXPECT_EQ(inputManager.chars[0], u16('x'));
    EXPECT_EQ(inputManager.chars[1], u16(0x00E9));

    // Starts at the two characters already stored and fills the table exactly. The z that follows
    // must neither raise the count nor replace the last a.
    for (u32 i = inputManager.charCount; i < TYPED_CHARACTER_CAPACITY; ++i) send(WM_CHAR, 'a');
    send(WM_CHAR, 'z'); // the 1025th is dropped
    EXPECT_EQ(inputManager.charCount, TYPED_CHARACTER_CAPACITY);
    EXPECT_EQ(inputManager.chars[TYPED_CHARACTER_CAPACITY - 1], u16('a'));
}

// The messages are sent straight to the engine's window while another one is in front, so it is
// the procedure's own foreground check that drops them.
TEST_F(EngineWindow, InputFromAnotherForegroundWindowIsIgnored) {
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    bringToFront(other);
    ASSERT_EQ(GetForegroundWindow(), other);
    send(WM_LBUTTONDOWN, MK_LBUTTON, at(3, 4));
    send(WM_KEYDOWN, 'B');
    send(WM_CHAR, 'b');
    EXPECT_EQ(inputManager.leftButton, 0);
    EXPECT_EQ(inputManager.keys['B'], 0);
    EXPECT_EQ(inputManager.charCount, 0u);

    // A button released while another window is in front stays recorded as down.
    bringToFront(window);
    ASSERT_EQ(GetForegroundWindow(), window);
    // Pressed again with the engine's window in front, since the earlier press was ignored and
    // left nothing to release.
    send(WM_LBUTTONDOWN, MK_LBUTTON, at(3, 4));
    bringToFront(other);
    send(WM_LBUTTONUP, 0, at(3, 4));
    // The release is dropped by the same foreground check, so code reading the button must expect
    // it to stay down after a switch of windows.
    EXPECT_EQ(inputManager.leftButton, 1);
    DestroyWindow(other);
}

// Closing only clears the flag the main loop runs on. The window has to outlive the message
// because the renderer still uses it until its own cleanup. The close is tried both sent directly
// and posted through the queue, as the test game does.
TEST_F(EngineWindow, CloseClearsRunningAndKeepsTheWindow) {
    ASSERT_TRUE(running);
    EXPECT_EQ(send(WM_CLOSE), 0);
    EXPECT_FALSE(running);
    EXPECT_TRUE(IsWindow(window));
    running = true;
    PostMessageW(window, WM_CLOSE, 0, 0);
    pump();
    EXPECT_FALSE(running);
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(EngineWindow, UpdateCopiesTheMouseAndTheButtons) {
    ASSERT_EQ(GetForegroundWindow(), window);
    // Sent 34 above the bottom edge, so the flipped y is ch - (ch - 34) = 34.
    send(WM_LBUTTONDOWN, MK_LBUTTON, at(12, i32(clientHeight()) - 34));
    inputManager.update();
    EXPECT_EQ(inputManager.mouseNow.x, 12);
    EXPECT_EQ(inputManager.mouseNow.y, 34);
    EXPECT_EQ(inputManager.leftButtonNow, 1);
    // Changes the live button state at once; the Now copy holds still so that a whole frame sees
    // one consistent input.
    send(WM_LBUTTONUP, 0, at(12, 34));
    EXPECT_EQ(inputManager.leftButtonNow, 1); // the copy changes only at the next update
    inputManager.update();
    EXPECT_EQ(inputManager.leftButtonNow, 0);
}

TEST_F(EngineWindow, MessagesBeforeCreationGoToTheDefaultProcedure) {
    // A window of a class whose procedure is wndProc but with no user data yet.
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = wndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TovricEarlyMessages";
    ASSERT_TRUE(RegisterClassExW(&wc));
    running = false;
    // The last argument is the creation parameter, null here, where the engine's own window ends
    // up with its record as user data.
    HWND plain = CreateWindowExW(0, wc.lpszClassName, L"early", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    ASSERT_NE(plain, nullptr);
    // WM_CREATE with a null creation parameter leaves the user data null: later
    // messages are the default procedure's and touch nothing of the engine.
    running = false;
    SendMessageW(plain, WM_CLOSE, 0, 0);
    // This is the opposite of the engine's window, which survives WM_CLOSE; it shows that the
    // message took the default path.
    EXPECT_FALSE(IsWindow(plain)); // the default procedure destroyed it
    EXPECT_FALSE(running);
    // A class can be unregistered only after its windows are gone, and a leftover class would make
    // RegisterClassExW fail if the test ran again in this process.
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

} // namespace
