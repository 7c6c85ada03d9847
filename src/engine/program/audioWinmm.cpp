/*
 * Keeps a wave output device supplied from a small ring of buffers. winmmInit fills and queues
 * them itself, then starts a thread that sleeps on bufferDone and refills what the device has
 * finished with. winmmDeinit stops that thread before anything it uses is freed. The output record
 * is shared through the engine's mBackendData, and release undoes a setup that got only part of
 * the way as well as a complete one.
 */
#include "engine/program/audioWinmm.h"

#include <new>

namespace SoLoud {

namespace {

DWORD WINAPI mixingThread(LPVOID parameter) {
    Soloud* engine = static_cast<Soloud*>(parameter);
    WinmmOutput* out = engine->mBackendData;
    while (!out->quit) {
        // One wake may stand for several finished buffers, as the event holds a single signal, so
        // the loop below looks at both headers.
        WaitForSingleObject(out->bufferDone, INFINITE);
        if (out->quit) break;
        for (unsigned int i = 0; i < WINMM_BUFFER_COUNT; ++i) {
            if (!(out->headers[i].dwFlags & WHDR_DONE)) continue;
            engine->mixSigned16(out->samples[i], engine->mBufferSize);
            if (waveOutWrite(out->device, &out->headers[i], sizeof(WAVEHDR)) == MMSYSERR_NOERROR)
                InterlockedIncrement(&out->buffersWritten);
        }
    }
    return 0;
}

// Works on a half-built record: it relies on fields not yet reached being null or zero.
void release(WinmmOutput* out) {
    if (out->device) {
        // The reset makes the device give back queued buffers; one still queued can be neither
        // unprepared nor freed, and the close would fail.
        waveOutReset(out->device);
        for (unsigned int i = 0; i < WINMM_BUFFER_COUNT; ++i)
            if (out->headers[i].dwFlags & WHDR_PREPARED)
                waveOutUnprepareHeader(out->device, &out->headers[i], sizeof(WAVEHDR));
        waveOutClose(out->device);
    }
    for (unsigned int i = 0; i < WINMM_BUFFER_COUNT; ++i) delete[] out->samples[i];
    if (out->bufferDone) CloseHandle(out->bufferDone);
    delete out;
}

} // namespace

// The engine's buffer size and channel count are already set: the first fill mixes with them.
result winmmInit(Soloud* engine, unsigned int sampleRate, unsigned int bufferFrames, unsigned int channels) {
    // The parentheses zero the record, which release depends on.
    WinmmOutput* out = new (std::nothrow) WinmmOutput();
    if (!out) return OUT_OF_MEMORY;
    // Auto-reset: a finished wait clears the signal, so the thread sleeps again until the next
    // one.
    out->bufferDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!out->bufferDone) {
        release(out);
        return UNKNOWN_ERROR;
    }

    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = WORD(channels);
    format.nSamplesPerSec = sampleRate;
    format.wBitsPerSample = 16;
    // Two bytes per sample: stereo gives 4 bytes a frame, and at 44100 Hz 176400 bytes a second.
    format.nBlockAlign = WORD(channels * 2);
    format.nAvgBytesPerSec = sampleRate * format.nBlockAlign;
    if (waveOutOpen(&out->device, WAVE_MAPPER, &format, DWORD_PTR(out->bufferDone), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        out->device = nullptr;
        release(out);
        return UNKNOWN_ERROR;
    }

    for (unsigned int i = 0; i < WINMM_BUFFER_COUNT; ++i) {
        out->samples[i] = new (std::nothrow) short[size_t(bufferFrames) * channels];
        if (!out->samples[i]) {
            release(out);
            return OUT_OF_MEMORY;
        }
        engine->mixSigned16(out->samples[i], bufferFrames);
        out->headers[i].lpData = reinterpret_cast<LPSTR>(out->samples[i]);
        out->headers[i].dwBufferLength = DWORD(bufferFrames * channels * sizeof(short));
        if (waveOutPrepareHeader(out->device, &out->headers[i], sizeof(WAVEHDR)) != MMSYSERR_NOERROR ||
            waveOutWrite(out->device, &out->headers[i], sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
            release(out);
            return UNKNOWN_ERROR;
        }
        InterlockedIncrement(&out->buffersWritten);
    }

    // Set before the thread exists, since the thread reads it as its first step.
    engine->mBackendData = out;
    out->thread = CreateThread(nullptr, 0, mixingThread, engine, 0, nullptr);
    if (!out->thread) {
        engine->mBackendData = nullptr;
        release(out);
        return UNKNOWN_ERROR;
    }
    return SO_NO_ERROR;
}

void winmmDeinit(Soloud* engine) {
    WinmmOutput* out = engine->mBackendData;
    // quit is set before the event, so the thread woken by it sees the flag instead of going back
    // to wait.
    InterlockedExchange(&out->quit, 1);
    SetEvent(out->bufferDone);
    WaitForSingleObject(out->thread, INFINITE);
    CloseHandle(out->thread);
    engine->mBackendData = nullptr;
    release(out);
}

} // namespace SoLoud
