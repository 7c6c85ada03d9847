#pragma once
// The program's one Renderer, reached by engine code that draws or uploads
// (meshes, images, fonts, UI) and by Texture release. Program entry sets it
// before anything touches the backend; tests point it at their own record.
#include "engine/render/renderer.h"

extern Renderer* programRenderer;
