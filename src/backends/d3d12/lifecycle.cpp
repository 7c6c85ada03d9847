// initRenderer, the release of the state, and cleanupRenderer.
#include <stdlib.h>

#include "backends/d3d12/backendState.h"

// Defines the backend's globals and the state's destructor, which frees by hand the memory and
// event handle that no ComRef member releases.
WNDPROC registeredWndProc;
u32 boundTextures[TEXTURE_UNIT_COUNT];
u32 boundSamplers[TEXTURE_UNIT_COUNT];
ComRef<ID3D12Resource> stagingBuffers[STAGING_BUFFER_CAPACITY];
u32 stagingBufferCount;

D3D12RendererState::~D3D12RendererState() {
    free(constantClasses);
    free(monitorInfos);
    if (fenceEvent) CloseHandle(fenceEvent);
}
