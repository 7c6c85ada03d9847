// Dorrable only: loading the library does no work; everything starts in initRenderer.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
