#include "engine/program/errorBoxWatch.h"

#include <windows.h>
#include <string.h>

#include "engine/core/startFailure.h"

namespace {

HHOOK boxHook = nullptr;
bool errorBoxShown = false;

// A message box is a dialog; its caption is set after creation, so it is read
// as the box is destroyed.
LRESULT CALLBACK noteErrorBoxes(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_DESTROYWND) {
        HWND window = reinterpret_cast<HWND>(wParam);
        char className[16] = {};
        char caption[64] = {};
        GetClassNameA(window, className, sizeof(className));
        GetWindowTextA(window, caption, sizeof(caption));
        if (strcmp(className, "#32770") == 0 && strcmp(caption, ERROR_CAPTION) == 0) errorBoxShown = true;
    }
    return CallNextHookEx(boxHook, code, wParam, lParam);
}

} // namespace

void startWatchingForErrorBoxes() {
    errorBoxShown = false;
    if (!boxHook) boxHook = SetWindowsHookExW(WH_CBT, noteErrorBoxes, nullptr, GetCurrentThreadId());
}

bool stopWatchingForErrorBoxes() {
    if (boxHook) UnhookWindowsHookEx(boxHook);
    boxHook = nullptr;
    return errorBoxShown;
}
