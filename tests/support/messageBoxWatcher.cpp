#include "messageBoxWatcher.h"

#include <windows.h>

#include <mutex>
#include <thread>

#include <wchar.h>

namespace {

std::mutex boxMutex;
std::string closedBoxes;

BOOL CALLBACK closeOwnMessageBox(HWND hwnd, LPARAM) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    if (process != GetCurrentProcessId() || wcscmp(className, L"#32770") != 0) return TRUE;
    wchar_t text[256] = {};
    // A box still being set up has no text yet: leave it to the next round.
    if (!IsWindowVisible(hwnd) || GetDlgItemTextW(hwnd, 0xFFFF, text, 256) == 0) return TRUE;
    char utf8[512] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof(utf8), nullptr, nullptr);
    {
        std::lock_guard<std::mutex> lock(boxMutex);
        if (!closedBoxes.empty()) closedBoxes += "|";
        closedBoxes += utf8;
    }
    PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}

} // namespace

void watchForMessageBoxes() {
    static std::once_flag started;
    std::call_once(started, [] {
        std::thread([] {
            for (;;) {
                EnumWindows(closeOwnMessageBox, 0);
                Sleep(50);
            }
        }).detach();
    });
}

std::string takeClosedMessageBoxes() {
    std::lock_guard<std::mutex> lock(boxMutex);
    std::string boxes = closedBoxes;
    closedBoxes.clear();
    return boxes;
}
