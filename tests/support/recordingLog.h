#pragma once
// Internal to the recording backend.
#include "recordingRenderer.h"

RendererInternal* recordingInternal(Renderer* r);
