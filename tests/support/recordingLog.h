#pragma once
// Internal to the recording backend: appending to the call log.
#include "recordingRenderer.h"

void recordCall(const char* name);
void recordCall(const char* name, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

RendererInternal* recordingInternal(Renderer* r);
