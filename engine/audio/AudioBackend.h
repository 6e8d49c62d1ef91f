#pragma once
// What the audio module asks of a back end (the null one records; the SDL one mixes).
// The engine keeps the time of every sound; the back end is told when a voice starts, changes,
// pauses and ends, and which mixer values are in force. Main thread only; the structures handed
// over are valid for the call.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSource;

using VoiceId = std::uint64_t;

struct VoiceStart {
    VoiceId id = 0;
    const AudioSource* source = nullptr;
    const AudioClip* clip = nullptr;
    std::shared_ptr<const AudioClip> clipRef;  // the same clip, for a back end that keeps it past the call
    float volume = 1.0f;  // effective: source volume x one-shot scale x listener volume, 0 when muted
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    float time = 0.0f;    // where in the clip it starts
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void StartVoice(const VoiceStart& voice) = 0;
    virtual void StopVoice(VoiceId id) = 0;
    // The voice reached the end of its clip (the engine's clock said so).
    virtual void EndVoice(VoiceId id) { StopVoice(id); }
    virtual void PauseVoice(VoiceId id, bool paused) = 0;
    virtual void UpdateVoice(VoiceId id, float volume, float pitch, bool loop) = 0;
    virtual void SetMixerFloat(const AudioMixer& mixer, const std::string& parameter, float value) = 0;
};

}  // namespace engine
