#pragma once
// The WinMM output of the audio engine: two buffers that the mixing thread
// refills whenever the device hands one back.
#include <windows.h>
#include <mmsystem.h>

#include "engine/program/audioEngine.h"

namespace SoLoud {

static const unsigned int WINMM_BUFFER_COUNT = 2;

struct WinmmOutput {
    HWAVEOUT device;
    HANDLE bufferDone; // signalled by the device when it returns a buffer
    HANDLE thread;
    volatile LONG quit;
    volatile LONG buffersWritten; // buffers handed to the device, first fill included
    WAVEHDR headers[WINMM_BUFFER_COUNT];
    short* samples[WINMM_BUFFER_COUNT];
};

result winmmInit(Soloud* engine, unsigned int sampleRate, unsigned int bufferFrames, unsigned int channels);
void winmmDeinit(Soloud* engine);

} // namespace SoLoud
