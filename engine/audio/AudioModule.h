#pragma once
// The audio module: clips (WAV, MP3), sources that play them (one clip of their own plus overlapping
// one-shots), the listener, mixers with exposed float parameters, and a back end that makes the
// sound (SdlAudioBackend in window runs; NullAudioBackend records instead, for headless runs and tests).
// What it promises:
//   - the engine keeps the time of every sound on the unscaled frame clock, advanced at the start of
//     each frame (Clocks phase), so time and isPlaying are the same in every run (AudioSource.h);
//   - ".wav" keys load as clips (PCM 8 or 16 bits, mono or stereo; anything else fails with the
//     reason), ".mp3" keys through libmpg123, ".mixer" keys load mixers;
//   - AudioSource and AudioListener can be authored in content;
//   - main thread only, except clip decoding, which the asset store runs on its reading thread, and
//     the SDL back end's mixing, on the device's thread.
// Install() once at start-up (again after AssetStore::Reset, which drops the loaders).
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend;

class AudioModule {
public:
    static void Install();
    static void EnsureFrameHooks();

    static AudioBackend& backend();
    // nullptr puts a fresh NullAudioBackend in place.
    static void SetBackend(std::shared_ptr<AudioBackend> backend);
    static NullAudioBackend* nullBackend();
    static VoiceId NextVoiceId();

    // The Clocks-phase step: every enabled source advances by the unscaled frame time.
    static void Step();

    // A fresh null back end and listener defaults.
    static void ResetForTests();
};

}  // namespace engine
