#include "passThroughCommandQueue.h"

PassThroughCommandQueue::~PassThroughCommandQueue() = default;

bool PassThroughCommandQueue::answersFor(REFIID riid) const {
    return riid == __uuidof(IUnknown) || riid == __uuidof(ID3D12Object) || riid == __uuidof(ID3D12DeviceChild) ||
           riid == __uuidof(ID3D12Pageable);
}
