/*
 * A detached thread looks through the top-level windows about every 50 ms, presses OK on this
 * process's message boxes and queues what they said. The queue is shared with the callers that
 * take from it and is guarded by boxMutex; closingBoxes is touched only by the watcher thread and
 * needs no lock.
 */
#include "messageBoxWatcher.h"

#include <mutex>
#include <thread>

#include <wchar.h>

namespace {

std::mutex boxMutex;
std::vector<ClosedMessageBox> closedBoxes;
// Boxes told to close that may not have gone yet: each is counted once.
std::vector<HWND> closingBoxes;

std::string utf8Of(const wchar_t* text) {
    char utf8[512] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof(utf8), nullptr, nullptr);
    return utf8;
}

BOOL CALLBACK closeOwnMessageBox(HWND hwnd, LPARAM) {
    for (HWND closing : closingBoxes)
        if (closing == hwnd) return TRUE;
    ClosedMessageBox closed;
    if (!closeMessageBoxOf(hwnd, GetCurrentProcessId(), &closed)) return TRUE;
    closingBoxes.push_back(hwnd);
    std::lock_guard<std::mutex> lock(boxMutex);
    closedBoxes.push_back(closed);
    return TRUE;
}

// Windows can give a destroyed window's handle to a new one, so handles that are gone are dropped;
// otherwise a later box with the same handle would be passed over.
void forgetClosedBoxes() {
    std::vector<HWND> open;
    for (HWND closing : closingBoxes)
        if (IsWindow(closing)) open.push_back(closing);
    closingBoxes.swap(open);
}

} // namespace

bool closeMessageBoxOf(HWND window, DWORD process, ClosedMessageBox* closed) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // #32770 is the Windows dialog class, which message boxes share.
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (owner != process || wcscmp(className, L"#32770") != 0) return false;
    wchar_t text[256] = {};
    // A box still being set up has no text yet: leave it to the next round.
    if (!IsWindowVisible(window) || GetDlgItemTextW(window, 0xFFFF, text, 256) == 0) return false;
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, 256);
    closed->caption = utf8Of(caption);
    closed->text = utf8Of(text);
    // Posted, not sent, so this does not wait for the box to go; the next round may meet it again.
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return true;
}

void watchForMessageBoxes() {
    static std::once_flag started;
    std::call_once(started, [] {
        std::thread([] {
            for (;;) {
                forgetClosedBoxes();
                EnumWindows(closeOwnMessageBox, 0);
                Sleep(50);
            }
        }).detach();
    });
}

// Swapping empties the queue, so a box is handed out once, by whichever of the two take functions
// runs first.
std::vector<ClosedMessageBox> takeClosedMessageBoxList() {
    std::lock_guard<std::mutex> lock(boxMutex);
    std::vector<ClosedMessageBox> boxes;
    boxes.swap(closedBoxes);
    return boxes;
}

std::string takeClosedMessageBoxes() {
    std::string texts;
    for (const ClosedMessageBox& box : takeClosedMessageBoxList()) {
        if (!texts.empty()) texts += "|";
        texts += box.text;
    }
    return texts;
}
