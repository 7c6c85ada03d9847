#include "passThroughDevice.h"

PassThroughDevice::~PassThroughDevice() = default;

bool PassThroughDevice::answersFor(REFIID riid) const {
    return riid == __uuidof(IUnknown) || riid == __uuidof(ID3D12Object) || riid == __uuidof(ID3D12Device);
}
