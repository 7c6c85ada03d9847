#pragma once
// The backend's window record (Windows only). Both backends lay it out alike,
// because the engine's window procedure finds it through the window's user data
// (it is the creation parameter of CreateWindowExW), writes `windowRect` on
// WM_SIZE and reads `windowRect` and `mouseLockedInside`.
#include <windows.h>

#include <stddef.h>
#include <type_traits>

#include "engine/render/rendererTypes.h"

struct RendererWindow {
    HWND m_hwnd;
    HDC deviceContext;
    RECT windowRect; // before creation the adjusted window rectangle; then {0, 0, client width, client height}
    HINSTANCE instance;
    WNDCLASSEXW windowClass;
    HGLRC glContext;
    u32 bitsPerPixel;
    u32 frequency;
    u8 mouseLockedInside;
};

static_assert(std::is_same<RendererWindowProcedure, WNDPROC>::value, "the engine's procedure is a WNDPROC");
static_assert(sizeof(RECT) == 16 && sizeof(WNDCLASSEXW) == 80, "Win32 records of x86-64");
static_assert(offsetof(RendererWindow, m_hwnd) == 0, "RendererWindow layout");
static_assert(offsetof(RendererWindow, deviceContext) == 8, "RendererWindow layout");
static_assert(offsetof(RendererWindow, windowRect) == 16, "RendererWindow layout");
static_assert(offsetof(RendererWindow, instance) == 32, "RendererWindow layout");
static_assert(offsetof(RendererWindow, windowClass) == 40, "RendererWindow layout");
static_assert(offsetof(RendererWindow, glContext) == 120, "RendererWindow layout");
static_assert(offsetof(RendererWindow, bitsPerPixel) == 128, "RendererWindow layout");
static_assert(offsetof(RendererWindow, frequency) == 132, "RendererWindow layout");
static_assert(offsetof(RendererWindow, mouseLockedInside) == 136, "RendererWindow layout");
static_assert(sizeof(RendererWindow) == 144, "RendererWindow layout");
