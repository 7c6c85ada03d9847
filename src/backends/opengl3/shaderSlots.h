#pragma once
// The backend's entry of a Shader record, found through its slot.
#include "backends/opengl3/backendState.h"

// Null for a null shader or a slot outside the list (never assigned).
static inline ShaderSlot* shaderSlotOf(Renderer* r, const Shader* shader) {
    if (!shader) return nullptr;
    DynamicArray<ShaderSlot>& slots = backendState(r).shaderSlots;
    return shader->slot < slots.count ? &slots[shader->slot] : nullptr;
}

static inline ShaderSlot* currentShaderSlot(Renderer* r) { return shaderSlotOf(r, r->currentShader); }
