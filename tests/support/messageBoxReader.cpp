// Reads another program's message box from outside, as a person would see it:
// waits for a box of a process running the given program file, prints its
// caption and its text on a line each and presses its OK. Exit code 0 when a
// box was read, 1 when none came within the time given. Runs in the same Wine
// session as the program.
//
//     messageBoxReader PROGRAM SECONDS
//
// PROGRAM is the program's absolute path as the Unix side knows it (Wine shows
// the root as drive Z:); a process matches when its image path, drive letter
// aside, is the same path.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include <string>

#include "messageBoxWatcher.h"

namespace {

// The path without its drive letter, lower case, with '/' between its parts.
std::wstring comparable(const wchar_t* path) {
    std::wstring text(path);
    if (text.size() >= 2 && text[1] == L':') text.erase(0, 2);
    for (wchar_t& c : text) c = c == L'\\' ? L'/' : towlower(c);
    return text;
}

struct Search {
    std::wstring program;
    ClosedMessageBox box;
    bool found = false;
};

bool runs(DWORD process, const std::wstring& program) {
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle) return false;
    wchar_t image[MAX_PATH * 2] = {};
    DWORD length = MAX_PATH * 2;
    const bool known = QueryFullProcessImageNameW(handle, 0, image, &length) != 0;
    CloseHandle(handle);
    return known && comparable(image) == program;
}

BOOL CALLBACK readBox(HWND window, LPARAM parameter) {
    Search* search = reinterpret_cast<Search*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (!runs(process, search->program)) return TRUE;
    search->found = closeMessageBoxOf(window, process, &search->box);
    return !search->found;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: messageBoxReader PROGRAM SECONDS\n");
        return 2;
    }
    Search search;
    search.program = comparable(argv[1]);
    const DWORD deadline = GetTickCount() + DWORD(_wtoi(argv[2])) * 1000;
    while (!search.found && GetTickCount() < deadline) {
        EnumWindows(readBox, reinterpret_cast<LPARAM>(&search));
        if (!search.found) Sleep(100);
    }
    if (!search.found) return 1;
    printf("%s\n%s\n", search.box.caption.c_str(), search.box.text.c_str());
    return 0;
}
