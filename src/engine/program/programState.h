#pragma once
// State that program entry owns and the window procedure writes.
#include "engine/render/renderer.h"

// The main loop runs while this is set: WM_CREATE sets it, WM_CLOSE and WM_QUIT clear it.
extern bool running;

// The program's window request; the window procedure stores the client size in it on WM_SIZE.
extern RendererSettings rendererSettings;

// {1280, 720, 32, 60, WINDOWED}.
RendererSettings defaultRendererSettings();
