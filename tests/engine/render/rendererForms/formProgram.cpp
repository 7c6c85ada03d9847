// A program's Renderer over the embedding backend: it links only when this file
// is compiled in that backend's form.
#include "engine/render/renderer.h"

u32 lastStateValue(Renderer* r);

namespace {
TOVRIC_PROGRAM_RENDERER(formRenderer);
}

int main() { return int(lastStateValue(&formRenderer)); }
