#include "passThroughCommandList.h"

PassThroughCommandList::~PassThroughCommandList() = default;

bool PassThroughCommandList::answersFor(REFIID riid) const {
    return riid == __uuidof(IUnknown) || riid == __uuidof(ID3D12Object) || riid == __uuidof(ID3D12DeviceChild) ||
           riid == __uuidof(ID3D12CommandList) || riid == __uuidof(ID3D12GraphicsCommandList);
}
