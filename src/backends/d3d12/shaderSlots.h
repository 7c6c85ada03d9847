#pragma once
// The backend's entry of a Shader record, found through its slot.
#include "backends/d3d12/backendState.h"

// Null for a null shader or a slot outside the list (never assigned).
inline PipelineSlot* pipelineSlotOf(Renderer* r, const Shader* shader) {
    if (!shader) return nullptr;
    DynamicArray<PipelineSlot>& slots = backendState(r).pipelineSlots;
    return shader->slot < slots.count ? &slots[shader->slot] : nullptr;
}
