/*
 * Turns voice calls into a bounded log of events and a list of the voices now sounding. A call
 * finds or changes its voice in live_, and Record then copies that voice's state into the next log
 * slot. The voice must therefore be in live_ when Record runs: a start records after inserting, a
 * stop or end before erasing. Names become numbers through Intern on the way in and text again
 * through Name on the way out.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

NullAudioBackend::NullAudioBackend() {
    // The log never grows past kMaxEvents, so it never reallocates after this; live_ still can,
    // beyond 64 voices at once.
    events_.reserve(kMaxEvents);
    live_.reserve(64);
}

// An id is the name's position in names_ plus one: the first name gets 1, and 0 stays free for the
// empty name. Names are not removed, so ids held in the log and in live_ stay valid.
NullAudioBackend::NameId NullAudioBackend::Intern(const std::string& name) {
    if (name.empty()) return 0;
    if (auto it = ids_.find(name); it != ids_.end()) return it->second;
    names_.push_back(name);
    const auto id = static_cast<NameId>(names_.size());
    ids_.emplace(name, id);
    return id;
}

const std::string& NullAudioBackend::Name(NameId id) const {
    static const std::string none;
    return id == 0 ? none : names_[id - 1];
}

AudioEvent NullAudioBackend::Spelled(const Entry& e) const {
    AudioEvent out;
    out.kind = e.kind;
    out.frame = e.frame;
    out.voice = e.voice;
    out.source = Name(e.source);
    out.clip = Name(e.clip);
    out.volume = e.volume;
    out.pitch = e.pitch;
    out.loop = e.loop;
    out.oneShot = e.oneShot;
    out.mixer = Name(e.mixer);
    out.parameter = Name(e.parameter);
    out.value = e.value;
    return out;
}

template <class Visit>
void NullAudioBackend::ForEachEvent(Visit visit) const {
    // Until the log is full, oldest_ is 0 and this is plain order. Once full, with oldest_ at 3,
    // it visits 3 to 99999 and then 0 to 2. An empty log never reaches the modulo by zero.
    for (std::size_t i = 0; i < events_.size(); ++i) visit(events_[(oldest_ + i) % events_.size()]);
}

std::vector<AudioEvent> NullAudioBackend::events() const {
    std::vector<AudioEvent> out;
    ForEachEvent([&](const Entry& e) { out.push_back(Spelled(e)); });
    return out;
}

std::vector<AudioEvent> NullAudioBackend::EventsOf(AudioEvent::Kind kind) const {
    std::vector<AudioEvent> out;
    ForEachEvent([&](const Entry& e) {
        if (e.kind == kind) out.push_back(Spelled(e));
    });
    return out;
}

void NullAudioBackend::ClearEvents() {
    // Clearing keeps the reserved memory. The start must return to 0 with it, because new events
    // are appended from the front again.
    events_.clear();
    oldest_ = 0;
}

std::vector<NullAudioBackend::LiveVoice> NullAudioBackend::liveVoices() const {
    std::vector<LiveVoice> out;
    for (const Voice& v : live_)
        out.push_back({v.id, Name(v.source), Name(v.clip), v.volume, v.pitch, v.loop, v.oneShot, v.paused});
    return out;
}

std::vector<NullAudioBackend::Voice>::iterator NullAudioBackend::Live(VoiceId id) {
    // The binary search needs live_ sorted by id, which StartVoice keeps up.
    auto it = std::lower_bound(live_.begin(), live_.end(), id, [](const Voice& v, VoiceId i) { return v.id < i; });
    return it != live_.end() && it->id == id ? it : live_.end();
}

NullAudioBackend::Entry& NullAudioBackend::Record(AudioEvent::Kind kind, VoiceId id) {
    Entry* slot = nullptr;
    if (events_.size() < kMaxEvents) {
        slot = &events_.emplace_back();
    } else {
        // The newest event overwrites the oldest, and the slot after it becomes the start,
        // wrapping from 99999 to 0.
        slot = &events_[oldest_];
        oldest_ = (oldest_ + 1) % events_.size();
    }
    Entry& e = *slot;
    // A reused slot still holds its former event; without the reset, a mixer name or value could
    // leak into this one.
    e = Entry{};
    e.kind = kind;
    e.frame = Time::frameCount();
    e.voice = id;
    // An id with no live voice leaves the voice fields at their defaults.
    if (auto it = Live(id); it != live_.end()) {
        e.source = it->source;
        e.clip = it->clip;
        e.volume = it->volume;
        e.pitch = it->pitch;
        e.loop = it->loop;
        e.oneShot = it->oneShot;
    }
    return e;
}

void NullAudioBackend::StartVoice(const VoiceStart& voice) {
    Voice v;
    v.id = voice.id;
    v.source = voice.source && voice.source->gameObject() ? Intern(voice.source->gameObject()->name()) : 0;
    v.clip = voice.clip ? Intern(voice.clip->name()) : 0;
    v.volume = voice.volume;
    v.pitch = voice.pitch;
    v.loop = voice.loop;
    v.oneShot = voice.oneShot;
    // Inserting at the sorted place keeps Live's search valid even for an id that arrives out of
    // order. An id already live is replaced, so it never appears twice.
    auto at = std::lower_bound(live_.begin(), live_.end(), voice.id, [](const Voice& l, VoiceId i) { return l.id < i; });
    if (at != live_.end() && at->id == voice.id) *at = v;
    else live_.insert(at, v);
    Record(AudioEvent::Kind::Start, voice.id);
}

void NullAudioBackend::StopVoice(VoiceId id) {
    auto it = Live(id);
    // Stopping an unknown or already finished voice leaves no event.
    if (it == live_.end()) return;
    Record(AudioEvent::Kind::Stop, id);
    live_.erase(it);
}

void NullAudioBackend::EndVoice(VoiceId id) {
    auto it = Live(id);
    if (it == live_.end()) return;
    Record(AudioEvent::Kind::End, id);
    live_.erase(it);
}

void NullAudioBackend::PauseVoice(VoiceId id, bool paused) {
    auto it = Live(id);
    // Only a real change is logged; pausing a paused voice does nothing.
    if (it == live_.end() || it->paused == paused) return;
    it->paused = paused;
    Record(paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::Resume, id);
}

void NullAudioBackend::UpdateVoice(VoiceId id, float volume, float pitch, bool loop) {
    auto it = Live(id);
    if (it == live_.end()) return;
    it->volume = volume;
    it->pitch = pitch;
    it->loop = loop;
    Record(AudioEvent::Kind::Update, id);
}

void NullAudioBackend::SetMixerFloat(const AudioMixer& mixer, const std::string& parameter, float value) {
    const NameId mixerName = Intern(mixer.name());
    const NameId parameterName = Intern(parameter);
    // The reference points into the log and is good only until a later Record reuses the slot, so
    // it is filled at once.
    Entry& e = Record(AudioEvent::Kind::MixerFloat, 0);
    e.mixer = mixerName;
    e.parameter = parameterName;
    e.value = value;
}

}  // namespace engine
