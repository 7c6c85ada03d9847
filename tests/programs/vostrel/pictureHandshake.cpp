/*
 * Lets a picture program and a script wait for each other through two files. The command line
 * gives their paths, kept in static buffers, so readPictureArguments must succeed before the first
 * afterPictureFrame. That call counts frames, reports the client area and probes on the fortieth,
 * and from the next one on looks for the done file.
 */
#include "pictureHandshake.h"

#include <windows.h>
#include <shellapi.h>

#include <stdio.h>
#include <wchar.h>

namespace {

const u32 kFramesBeforeReady = 40;

char readyPath[1024];
char donePath[1024];
u32 framesDrawn = 0;

void reportClientArea(HWND window, const PictureProbe* probes, u32 probeCount) {
    RECT client;
    POINT origin = {0, 0};
    GetClientRect(window, &client);
    ClientToScreen(window, &origin);
    char temporary[1040];
    snprintf(temporary, sizeof temporary, "%s.part", readyPath);
    if (FILE* file = fopen(temporary, "w")) {
        fprintf(file, "%ld %ld %ld %ld\n", origin.x, origin.y, client.right - client.left, client.bottom - client.top);
        for (u32 i = 0; i < probeCount; ++i) {
            const PictureProbe& p = probes[i];
            fprintf(file, "%d %d %u %u %u\n", p.x, p.y, p.r, p.g, p.b);
        }
        fclose(file);
        // Renamed into place once closed, so a script polling for the ready name does not find a
        // half-written report.
        MoveFileExA(temporary, readyPath, MOVEFILE_REPLACE_EXISTING);
    }
}

// The program's window, made by this thread: another program may have its own
// open on the same display.
BOOL CALLBACK findProgramWindow(HWND window, LPARAM found) {
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (wcscmp(className, L"TovricWindowClass") != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

}  // namespace

bool readPictureArguments() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    bool ok = arguments && count == 3;
    if (ok) {
        // The longest pair still fits: 899 + 1 + 99 characters, ".ready" and the terminator take
        // 1006 of readyPath's 1024 bytes.
        char folder[900], name[100];
        ok = WideCharToMultiByte(CP_UTF8, 0, arguments[1], -1, folder, sizeof folder, nullptr, nullptr) > 0 &&
             WideCharToMultiByte(CP_UTF8, 0, arguments[2], -1, name, sizeof name, nullptr, nullptr) > 0;
        snprintf(readyPath, sizeof readyPath, "%s/%s.ready", folder, name);
        snprintf(donePath, sizeof donePath, "%s/%s.done", folder, name);
    }
    LocalFree(arguments);
    return ok;
}

void afterPictureFrame(const PictureProbe* probes, u32 probeCount) {
    ++framesDrawn;
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findProgramWindow, reinterpret_cast<LPARAM>(&window));
    if (!window) return;
    if (framesDrawn == kFramesBeforeReady) reportClientArea(window, probes, probeCount);
    if (framesDrawn > kFramesBeforeReady && GetFileAttributesA(donePath) != INVALID_FILE_ATTRIBUTES) {
        // Posted, not sent: the close waits in the thread's message queue, so the window is not
        // destroyed in the middle of this call.
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}
