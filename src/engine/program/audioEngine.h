#pragma once
// The audio engine: a small stand-in shaped like SoLoud's Soloud object, with
// the calls program entry makes (construction, init, deinit, destruction).
// init opens the WinMM output and starts a mixing thread of its own that keeps
// the device fed; with no sounds to play, the mix is silence.
namespace SoLoud {

typedef unsigned int result;

enum SOLOUD_ERRORS {
    SO_NO_ERROR = 0,
    INVALID_PARAMETER = 1,
    FILE_NOT_FOUND = 2,
    FILE_LOAD_FAILED = 3,
    DLL_NOT_FOUND = 4,
    OUT_OF_MEMORY = 5,
    NOT_IMPLEMENTED = 6,
    UNKNOWN_ERROR = 7,
};

struct WinmmOutput;

struct Soloud {
    enum BACKENDS {
        AUTO = 0,
        SDL1,
        SDL2,
        PORTAUDIO,
        WINMM,
        XAUDIO2,
        WASAPI,
        ALSA,
        JACK,
        OSS,
        OPENAL,
        COREAUDIO,
        OPENSLES,
        VITA_HOMEBREW,
        MINIAUDIO,
        NOSOUND,
        NULLDRIVER,
        BACKEND_MAX,
    };
    enum FLAGS {
        CLIP_ROUNDOFF = 1,
    };

    Soloud();
    ~Soloud();
    Soloud(const Soloud&) = delete;
    Soloud& operator=(const Soloud&) = delete;

    // Opens the output; only WinMM is built (AUTO picks it). A sample rate or
    // buffer size of 0 takes 44100 Hz or 4096 frames. Nothing is open on failure.
    result init(unsigned int aFlags = CLIP_ROUNDOFF, unsigned int aBackend = AUTO, unsigned int aSamplerate = 0,
                unsigned int aBufferSize = 0, unsigned int aChannels = 2);
    // Stops and joins the mixing thread and closes the output; safe when not initialised.
    void deinit();

    // Interleaved 16-bit samples of every playing sound, frames x channels; the
    // engine plays none, so this is silence. Called on the mixing thread.
    void mixSigned16(short* buffer, unsigned int frames);

    unsigned int mSamplerate;
    unsigned int mBufferSize; // frames per output buffer
    unsigned int mChannels;
    unsigned int mBackendID;
    WinmmOutput* mBackendData;
};

} // namespace SoLoud
