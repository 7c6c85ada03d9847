// The form of the Renderer whose `internal` points to its state, for programs
// that hold no backend of their own (the loader's program, tests over the
// recording backend). Linked only when such a program refers to it.
#include "engine/render/renderer.h"

TOVRIC_RENDERER_FORM_DEFINITION;
