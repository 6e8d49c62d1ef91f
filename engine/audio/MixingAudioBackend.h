#pragma once
// A back end that mixes the engine's voices itself: Mix fills a buffer of interleaved stereo floats
// at the output rate, as a sound device asks for it. The calls from the audio module (main thread)
// are queued and taken at the start of the next Mix, so the mixing thread never waits on a frame.
//   - each voice is resampled to the output rate times its pitch (linear interpolation; a negative
//     pitch plays backwards), looped or ended at the clip's end, scaled by its volume; mono clips
//     sound on both sides, clips with more than two channels play their first two;
//   - the mixer parameter "LowPassFilterFreq" (Hz) low-passes the whole mix; at or above half the
//     output rate it lets everything through;
//   - the sum is clipped to -1..1.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixingAudioBackend : public AudioBackend {
public:
    explicit MixingAudioBackend(int outputRate);

    int outputRate() const { return outputRate_; }
    // Any thread, one at a time. `out` holds frames x 2 floats and is overwritten.
    void Mix(std::span<float> out);

    void StartVoice(const VoiceStart& voice) override;
    void StopVoice(VoiceId id) override;
    void PauseVoice(VoiceId id, bool paused) override;
    void UpdateVoice(VoiceId id, float volume, float pitch, bool loop) override;
    void SetMixerFloat(const AudioMixer& mixer, const std::string& parameter, float value) override;

private:
    struct Command {
        enum class Kind { Start, Stop, Pause, Update, LowPass };
        Kind kind = Kind::Start;
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip{};
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        float value = 0.0f;  // start time in seconds, or the cut-off
    };
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip{};
        double position = 0.0;  // in clip frames
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    void Push(Command command);
    void Apply(Command& command);
    // Adds one voice into `out`; false when it has ended.
    bool MixVoice(Voice& voice, std::span<float> out) const;

    int outputRate_;
    std::mutex mutex_;
    std::vector<Command> pending_;  // guarded by mutex_
    // The mixing side.
    std::vector<Command> taken_;
    std::vector<Voice> voices_;
    float cutoff_ = 0.0f;  // 0: no filter
    float filterState_[2] = {0.0f, 0.0f};
};

}  // namespace engine
