#pragma once
// The program's input state. The window procedure and the drop target write
// the live fields as messages arrive; InputManager::update, run once at the
// start of every game update, copies the mouse for that update and polls a few
// keys. The game reads the copies.
#include <windows.h>
#include <oleidl.h>

#include "engine/core/types.h"
#include "engine/math/vectors.h"

static const u32 TYPED_CHARACTER_CAPACITY = 1024;

struct MousePosition {
    i32 x;
    i32 y;
};

struct InputManager {
    // Files dropped on the window. Lives inside the InputManager for the whole
    // process: AddRef and Release count nothing and it is never freed.
    class DropTarget : public IDropTarget {
    public:
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
        HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
        HRESULT STDMETHODCALLTYPE DragLeave() override;
        HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    };

    u8 leftButton;
    u8 rightButton;
    u8 middleButton;
    i32 mouseX; // back-buffer pixels, origin at the bottom left of the client area
    i32 mouseY;
    i16 wheelUp; // notches away from the user since the last update
    i16 wheelDown;
    u8 keys[256]; // by virtual-key code, 1 down

    // The last drop: UTF-8 names, each NUL-terminated, one more NUL after the last.
    char* droppedFiles;
    char* droppedFilesSeen; // droppedFiles at the last update
    u32 droppedFilesCapacity;
    u32 droppedFileCount;

    // Polled by update while the program's window is the active foreground window.
    Vector2D arrowAxes; // x: Left -1, Right +1; y: Up +1, Down -1 (Left and Up win)
    u8 keySpace;
    u8 keyLeftControl;
    u8 keyF1;
    u8 keyF2;
    u8 keyF3;
    u8 keyF4;

    // Copies taken by the last update.
    u8 leftButtonNow;
    u8 rightButtonNow;
    u8 middleButtonNow;
    MousePosition mouseNow;
    i16 wheelUpNow;
    i16 wheelDownNow;
    u8 keyEscape;

    u32 charCount; // typed characters in arrival order; the first 1024 are kept
    u16 chars[TYPED_CHARACTER_CAPACITY];

    DropTarget dropTarget;

    void update();
};

extern InputManager inputManager;
