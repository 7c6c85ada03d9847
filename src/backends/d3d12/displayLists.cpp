// The display lists of this backend describe the selected monitor's display
// device; the enumeration itself is shared with the other backend.
#include <stdlib.h>

#include "backends/d3d12/backendState.h"
#include "backends/d3d12/displayLists.h"
#include "backends/win32/displayModes.h"

void getSelectedDisplayDevice(Renderer* r, DISPLAY_DEVICEW* out) {
    findMonitorDisplayDevice(r, backendState(r).monitorInfos, out);
}

void freeDisplayLists(Renderer* r) {
    D3D12RendererState& state = backendState(r);
    releaseDisplayLists(r);
    state.frequencyCapacity = 0;
    free(state.monitorInfos);
    state.monitorInfos = nullptr;
}

extern "C" void getAvailableRendererResolutions(Renderer* r) {
    DISPLAY_DEVICEW device;
    getSelectedDisplayDevice(r, &device);
    listResolutions(r, displayDeviceName(device), &backendState(r).frequencyCapacity);
}

extern "C" void getAvailableRendererFrequenciesForResolution(Renderer* r) {
    DISPLAY_DEVICEW device;
    getSelectedDisplayDevice(r, &device);
    listFrequencies(r, displayDeviceName(device), backendState(r).frequencyCapacity);
}
