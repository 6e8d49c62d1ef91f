#pragma once
// The audio back end of headless runs and tests: plays nothing and records what would play, as
// AudioEvents (names, not pointers), and which voices are sounding now.
//
// A steady run must not touch the heap for its sound: the record is a ring reserved once, and the
// names in it are kept once each (ids into a table of the names seen); readers get AudioEvents with
// the names spelled out.
#include <cstdint>
#include <string>
#include <unordered_map>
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
    // The newest events kept; older ones are dropped.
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

    NullAudioBackend();

    // Oldest first.
    std::vector<AudioEvent> events() const;
    std::vector<AudioEvent> EventsOf(AudioEvent::Kind kind) const;
    void ClearEvents();
    // Voices started and not yet stopped or ended, in start order.
    std::vector<LiveVoice> liveVoices() const;

    void StartVoice(const VoiceStart& voice) override;
    void StopVoice(VoiceId id) override;
    void EndVoice(VoiceId id) override;
    void PauseVoice(VoiceId id, bool paused) override;
    void UpdateVoice(VoiceId id, float volume, float pitch, bool loop) override;
    void SetMixerFloat(const AudioMixer& mixer, const std::string& parameter, float value) override;

private:
    using NameId = std::uint32_t;  // 0: no name

    struct Voice {
        VoiceId id = 0;
        NameId source = 0, clip = 0;
        float volume = 0.0f, pitch = 0.0f;
        bool loop = false, oneShot = false, paused = false;
    };
    struct Entry {
        AudioEvent::Kind kind = AudioEvent::Kind::Start;
        bool loop = false, oneShot = false;
        std::int64_t frame = 0;
        VoiceId voice = 0;
        NameId source = 0, clip = 0, mixer = 0, parameter = 0;
        float volume = 0.0f, pitch = 0.0f, value = 0.0f;
    };

    NameId Intern(const std::string& name);
    const std::string& Name(NameId id) const;
    AudioEvent Spelled(const Entry& e) const;
    template <class Visit>
    void ForEachEvent(Visit visit) const;
    std::vector<Voice>::iterator Live(VoiceId id);
    Entry& Record(AudioEvent::Kind kind, VoiceId id);

    std::vector<Entry> events_;  // a ring once full, `oldest_` its start
    std::size_t oldest_ = 0;
    std::vector<Voice> live_;    // by id: ids grow, so in start order
    std::vector<std::string> names_;
    std::unordered_map<std::string, NameId> ids_;
};

}  // namespace engine
