#pragma once
// Resource barriers (barriers.cpp).
#include "backends/d3d12/d3d12Api.h"

// Records a transition of a resource's subresources on a list: all of them, or
// the one given.
void recordTransition(ID3D12GraphicsCommandList* list, ID3D12Resource* resource, D3D12_RESOURCE_STATES before,
                      D3D12_RESOURCE_STATES after, UINT subresource = D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES);
