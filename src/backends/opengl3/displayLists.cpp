// The resolution and frequency lists, of display device 0.
#include "backends/win32/displayModes.h"
#include "backends/opengl3/backendState.h"

extern "C" void getAvailableRendererResolutions(Renderer* r) {
    listResolutions(r, nullptr, &backendState(r).frequencyCapacity);
}

extern "C" void getAvailableRendererFrequenciesForResolution(Renderer* r) {
    listFrequencies(r, nullptr, backendState(r).frequencyCapacity);
}
