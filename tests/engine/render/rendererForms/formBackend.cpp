// A backend that embeds its state in the program's Renderer.
#include "engine/render/renderer.h"

TOVRIC_RENDERER_FORM_DEFINITION;

u32 lastStateValue(Renderer* r) { return u32(rendererInternal(r)->values[31]); }
