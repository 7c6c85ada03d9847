// The audio engine opens the WinMM output, keeps it fed from its own thread and
// stops cleanly.
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/program/audioEngine.h"
#include "engine/program/audioWinmm.h"

namespace {

using SoLoud::Soloud;

TEST(AudioEngine, StartsFeedsSilenceAndStopsCleanly) {
    Soloud audio;
    const SoLoud::result started = audio.init(Soloud::CLIP_ROUNDOFF, Soloud::WINMM, 44100, 4096);
    ASSERT_EQ(started, SoLoud::SO_NO_ERROR);
    ASSERT_NE(audio.mBackendData, nullptr);
    EXPECT_EQ(audio.mSamplerate, 44100u);
    EXPECT_EQ(audio.mBufferSize, 4096u);
    EXPECT_EQ(audio.mChannels, 2u);
    EXPECT_EQ(audio.mBackendID, unsigned(Soloud::WINMM));

    // Two buffers go out at once; the mixing thread refills each one the device
    // returns (4096 frames at 44100 Hz last about 93 ms).
    const DWORD start = GetTickCount();
    while (audio.mBackendData->buffersWritten < 5 && GetTickCount() - start < 10000) Sleep(10);
    EXPECT_GE(audio.mBackendData->buffersWritten, 5);
    for (unsigned int i = 0; i < SoLoud::WINMM_BUFFER_COUNT; ++i) {
        const short* samples = audio.mBackendData->samples[i];
        for (unsigned int s = 0; s < 4096 * 2; ++s) ASSERT_EQ(samples[s], 0);
    }

    HANDLE thread = audio.mBackendData->thread;
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &copy, SYNCHRONIZE, FALSE, 0);
    audio.deinit();
    EXPECT_EQ(audio.mBackendData, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(WaitForSingleObject(copy, 0), WAIT_OBJECT_0); // the mixing thread has ended
    CloseHandle(copy);

    audio.deinit(); // twice is harmless
    EXPECT_EQ(audio.init(), SoLoud::SO_NO_ERROR); // and it starts again
}

TEST(AudioEngine, OnlyTheWinmmOutputIsBuilt) {
    Soloud audio;
    EXPECT_EQ(audio.init(Soloud::CLIP_ROUNDOFF, Soloud::XAUDIO2), SoLoud::NOT_IMPLEMENTED);
    EXPECT_EQ(audio.mBackendData, nullptr);
    audio.deinit();
}

} // namespace
