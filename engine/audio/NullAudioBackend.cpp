#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

AudioEvent& NullAudioBackend::Record(AudioEvent::Kind kind, VoiceId id) {
    if (events_.size() >= kMaxEvents) events_.pop_front();
    AudioEvent& e = events_.emplace_back();
    e.kind = kind;
    e.frame = Time::frameCount();
    e.voice = id;
    if (auto it = live_.find(id); it != live_.end()) {
        e.source = it->second.source;
        e.clip = it->second.clip;
        e.volume = it->second.volume;
        e.pitch = it->second.pitch;
        e.loop = it->second.loop;
        e.oneShot = it->second.oneShot;
    }
    return e;
}

std::vector<AudioEvent> NullAudioBackend::EventsOf(AudioEvent::Kind kind) const {
    std::vector<AudioEvent> out;
    for (const auto& e : events_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<NullAudioBackend::LiveVoice> NullAudioBackend::liveVoices() const {
    std::vector<LiveVoice> out;
    for (const auto& [id, v] : live_) out.push_back(v);  // ids grow, so this is start order
    return out;
}

void NullAudioBackend::StartVoice(const VoiceStart& voice) {
    LiveVoice v;
    v.id = voice.id;
    v.source = voice.source && voice.source->gameObject() ? voice.source->gameObject()->name() : std::string();
    v.clip = voice.clip ? voice.clip->name() : std::string();
    v.volume = voice.volume;
    v.pitch = voice.pitch;
    v.loop = voice.loop;
    v.oneShot = voice.oneShot;
    live_[voice.id] = v;
    Record(AudioEvent::Kind::Start, voice.id);
}

void NullAudioBackend::StopVoice(VoiceId id) {
    if (!live_.count(id)) return;
    Record(AudioEvent::Kind::Stop, id);
    live_.erase(id);
}

void NullAudioBackend::EndVoice(VoiceId id) {
    if (!live_.count(id)) return;
    Record(AudioEvent::Kind::End, id);
    live_.erase(id);
}

void NullAudioBackend::PauseVoice(VoiceId id, bool paused) {
    auto it = live_.find(id);
    if (it == live_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    Record(paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::Resume, id);
}

void NullAudioBackend::UpdateVoice(VoiceId id, float volume, float pitch, bool loop) {
    auto it = live_.find(id);
    if (it == live_.end()) return;
    it->second.volume = volume;
    it->second.pitch = pitch;
    it->second.loop = loop;
    Record(AudioEvent::Kind::Update, id);
}

void NullAudioBackend::SetMixerFloat(const AudioMixer& mixer, const std::string& parameter, float value) {
    AudioEvent& e = Record(AudioEvent::Kind::MixerFloat, 0);
    e.mixer = mixer.name();
    e.parameter = parameter;
    e.value = value;
}

}  // namespace engine
