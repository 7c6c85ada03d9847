/*
 * Opens and closes one WinMM output for the engine object and supplies the samples it plays. init
 * stores rate, frames and channels before it calls winmmInit, because the first fills already come
 * back through mixSigned16. deinit acts on mBackendData, which is null while nothing is open.
 */
#include "engine/program/audioEngine.h"

#include <string.h>

#include "engine/program/audioWinmm.h"

namespace SoLoud {

static const unsigned int DEFAULT_SAMPLE_RATE = 44100;
static const unsigned int DEFAULT_BUFFER_FRAMES = 4096;

Soloud::Soloud() : mSamplerate(0), mBufferSize(0), mChannels(0), mBackendID(0), mBackendData(nullptr) {}

Soloud::~Soloud() { deinit(); }

result Soloud::init(unsigned int, unsigned int aBackend, unsigned int aSamplerate, unsigned int aBufferSize,
                    unsigned int aChannels) {
    // An output still open is closed first, so a call refused below also leaves none open.
    deinit();
    if (aBackend != AUTO && aBackend != WINMM) return NOT_IMPLEMENTED;
    if (aChannels == 0 || aChannels > 8) return INVALID_PARAMETER;
    const unsigned int rate = aSamplerate ? aSamplerate : DEFAULT_SAMPLE_RATE;
    const unsigned int frames = aBufferSize ? aBufferSize : DEFAULT_BUFFER_FRAMES;
    mSamplerate = rate;
    mBufferSize = frames;
    mChannels = aChannels;
    const result outcome = winmmInit(this, rate, frames, aChannels);
    if (outcome != SO_NO_ERROR) {
        mSamplerate = mBufferSize = mChannels = 0;
        return outcome;
    }
    mBackendID = WINMM;
    return SO_NO_ERROR;
}

void Soloud::deinit() {
    if (mBackendData) winmmDeinit(this);
    mBackendID = 0;
}

void Soloud::mixSigned16(short* buffer, unsigned int frames) {
    // For 4096 frames of 2 channels this clears 16384 bytes.
    memset(buffer, 0, sizeof(short) * frames * mChannels);
}

} // namespace SoLoud
