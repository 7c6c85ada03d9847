/*
 * Turns window messages into input state, the run flag and back-buffer resizes. WM_CREATE stores
 * the RendererWindow pointer in the window, and later messages fetch it from there. Mouse and key
 * messages write the live fields of inputManager, which its update later copies or polls beside.
 * Most cases then fall through to DefWindowProcW, so the system's own handling still happens.
 */
#include "engine/program/windowProcedure.h"

#include "engine/program/inputManager.h"
#include "engine/program/programState.h"
#include "engine/render/programRenderer.h"
#include "engine/render/rendererWindow.h"

// True while a leave notice is pending, which also means the pointer is over the window; wheel
// messages count only then.
bool mouseTracked = false;

namespace {

// A request yields one WM_MOUSELEAVE and then lapses, so it has to be made again when the pointer
// returns.
void trackMouseLeave(HWND window) {
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    TrackMouseEvent(&track);
    mouseTracked = true;
}

// A back-buffer-to-client factor, truncated to a whole number; 1 while the
// client extent is not known (a minimised window reports 0 x 0).
i32 scaleFactor(u32 backBufferExtent, LONG clientExtent) {
    if (clientExtent <= 0) return 1;
    // 1280 over 640 gives 2; 1280 over 800 is 1.6 and gives 1.
    return i32(f32(backBufferExtent) / f32(clientExtent));
}

// Mouse position in back-buffer pixels with the origin at the bottom left.
void recordPosition(HWND window, const RendererWindow* rw, LPARAM lParam) {
    const u16 x = LOWORD(lParam);
    const u16 y = HIWORD(lParam);
    RECT client;
    GetClientRect(window, &client);
    // Client y runs downwards: in a client 720 high, y 100 becomes 620.
    const u16 yUp = u16(u16(client.bottom) - y);
    const Renderer* r = programRenderer;
    // windowRect holds the client size stored by WM_SIZE, not the outer frame.
    const i32 sx = scaleFactor(r->width, rw->windowRect.right - rw->windowRect.left);
    const i32 sy = scaleFactor(r->height, rw->windowRect.bottom - rw->windowRect.top);
    inputManager.mouseX = i32(x) * sx;
    inputManager.mouseY = i32(yUp) * sy;
}

// ClipCursor takes screen coordinates, so both corners are converted.
RECT clientRectOnScreen(HWND window) {
    RECT rect;
    GetClientRect(window, &rect);
    POINT topLeft = {rect.left, rect.top};
    POINT bottomRight = {rect.right, rect.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    SetRect(&rect, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    return rect;
}

bool isForeground(HWND window) { return GetForegroundWindow() == window; }

} // namespace

LRESULT CALLBACK wndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RendererWindow* rw;
    if (message == WM_CREATE) {
        rw = static_cast<RendererWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(rw));
    } else {
        rw = reinterpret_cast<RendererWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Some messages arrive before WM_CREATE has stored the pointer; they get default handling.
        if (!rw) return DefWindowProcW(window, message, wParam, lParam);
    }
    Renderer* r = programRenderer;

    switch (message) {
    case WM_CREATE:
        trackMouseLeave(window);
        // RegisterDragDrop needs OLE initialised on this thread, so this comes first.
        OleInitialize(nullptr);
        RegisterDragDrop(window, &inputManager.dropTarget);
        running = true;
        break;

    case WM_SIZE: {
        const u16 width = LOWORD(lParam);
        const u16 height = HIWORD(lParam);
        // Minimising reports 0 x 0: the back buffers and the mouse scale keep the last real size.
        if (width == 0 || height == 0) break;
        // With the origin at 0, right and bottom are the width and height that recordPosition
        // divides by.
        SetRect(&rw->windowRect, 0, 0, width, height);
        rendererSettings.width = width;
        rendererSettings.height = height;
        resizeBackBuffersOnRenderer(r, width, height);
        break;
    }

    case WM_CLOSE:
    case WM_QUIT:
        running = false;
        // Returning here skips the default handling of WM_CLOSE, which would destroy the window
        // while the main loop is still finishing its frame.
        return 0;

    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The bound keeps the index inside the 256 entries of keys.
        if (isForeground(window) && wParam < 256) inputManager.keys[wParam] = 1;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (isForeground(window) && wParam < 256) inputManager.keys[wParam] = 0;
        break;

    case WM_CHAR:
        // Code 8 is backspace and is not stored; once the array is full, further characters are
        // dropped.
        if (isForeground(window) && wParam != 0 && wParam != 8 && wParam <= 0xFFFF &&
            inputManager.charCount < TYPED_CHARACTER_CAPACITY)
            inputManager.chars[inputManager.charCount++] = u16(wParam);
        break;

    case WM_MOUSEMOVE:
        if (!mouseTracked) trackMouseLeave(window);
        recordPosition(window, rw, lParam);
        if (rw->mouseLockedInside) {
            WINDOWINFO info = {};
            info.cbSize = sizeof(info);
            GetWindowInfo(window, &info);
            // The status tells whether the window is active; the cursor is confined only then.
            if (info.dwWindowStatus == WS_ACTIVECAPTION) {
                RECT clip = clientRectOnScreen(window);
                clip.top -= 4;
                ClipCursor(&clip);
            }
        }
        break;

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (isForeground(window)) {
            // Capture brings the button's release here even when the pointer has left the window.
            SetCapture(window);
            (message == WM_LBUTTONDOWN ? inputManager.leftButton : inputManager.rightButton) = 1;
            recordPosition(window, rw, lParam);
            RECT clip = clientRectOnScreen(window);
            ClipCursor(&clip);
        }
        break;

    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (isForeground(window)) {
            (message == WM_LBUTTONUP ? inputManager.leftButton : inputManager.rightButton) = 0;
            // The confinement begun by the press ends here only for an unlocked mouse in a mode
            // that is not full screen.
            if (!rw->mouseLockedInside && r->screenMode != FULLSCREEN_BORDERLESS && r->screenMode != FULLSCREEN)
                ClipCursor(nullptr);
            ReleaseCapture();
        }
        break;

    case WM_MBUTTONDOWN:
        if (isForeground(window)) {
            SetCapture(window);
            inputManager.middleButton = 1;
            recordPosition(window, rw, lParam);
        }
        break;
    case WM_MBUTTONUP:
        if (isForeground(window)) {
            inputManager.middleButton = 0;
            ReleaseCapture();
        }
        break;

    case WM_MOUSEWHEEL:
        if (mouseTracked) {
            // The high word is signed and only its sign is used: 120 adds one to wheelUp, -120 one
            // to wheelDown.
            const i16 delta = i16(HIWORD(wParam));
            if (delta > 0) ++inputManager.wheelUp;
            if (delta < 0) ++inputManager.wheelDown;
        }
        break;

    case WM_MOUSELEAVE:
        // The next WM_MOUSEMOVE sees this and asks for a new leave notice.
        mouseTracked = false;
        break;

    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
