#pragma once
// The audio back end of headless runs and tests: plays nothing and records what would play, as
// AudioEvents (names, not pointers), and which voices are sounding now.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioEvent {
    enum class Kind { Start, Stop, End, Pause, Resume, Update, MixerFloat };
    Kind kind = Kind::Start;
    std::int64_t frame = 0;
    VoiceId voice = 0;
    std::string source;  // the source's object name
    std::string clip;
    float volume = 0.0f;
    float pitch = 0.0f;
    bool loop = false;
    bool oneShot = false;
    std::string mixer;
    std::string parameter;
    float value = 0.0f;
};

class NullAudioBackend final : public AudioBackend {
public:
    static constexpr std::size_t kMaxEvents = 100000;

    struct LiveVoice {
        VoiceId id = 0;
        std::string source;
        std::string clip;
        float volume = 0.0f;
        float pitch = 0.0f;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
    };

    const std::deque<AudioEvent>& events() const { return events_; }
    std::vector<AudioEvent> EventsOf(AudioEvent::Kind kind) const;
    void ClearEvents() { events_.clear(); }
    // Voices started and not yet stopped or ended, in start order.
    std::vector<LiveVoice> liveVoices() const;

    void StartVoice(const VoiceStart& voice) override;
    void StopVoice(VoiceId id) override;
    void EndVoice(VoiceId id) override;
    void PauseVoice(VoiceId id, bool paused) override;
    void UpdateVoice(VoiceId id, float volume, float pitch, bool loop) override;
    void SetMixerFloat(const AudioMixer& mixer, const std::string& parameter, float value) override;

private:
    AudioEvent& Record(AudioEvent::Kind kind, VoiceId id);
    std::deque<AudioEvent> events_;
    std::map<VoiceId, LiveVoice> live_;
};

}  // namespace engine
