/*
 * Plays clips on the engine's own clock, with the back end following. Play and PlayOneShot take a
 * voice id from AudioModule and start a voice. Each frame AdvanceAll moves the times on, ends the
 * voices that have run out and has Sync send changed settings. The times kept here decide when a
 * sound is over; nothing is asked of the back end. Sources share one list of the enabled ones,
 * sorted by creation order.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/SnapshotBuffers.h"

namespace engine {
namespace {
std::vector<AudioSource*>& Enabled() {
    // Left alive at exit: components leave it from their destructors, also during shut-down.
    static auto* list = new std::vector<AudioSource*>();
    return *list;
}
}  // namespace

AudioSource::~AudioSource() {
    std::erase(Enabled(), this);
    StopVoices();
}

void AudioSource::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        auto at = std::find_if(list.begin(), list.end(), [this](AudioSource* s) { return s->creationOrder() > creationOrder(); });
        list.insert(at, this);
    }
    AudioModule::EnsureFrameHooks();
    // Runs on every switch-on, not just the first, so a source that is disabled and enabled again
    // starts its clip from the beginning.
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    std::erase(Enabled(), this);
    Stop();
}

void AudioSource::AdvanceAll(float seconds) {
    static SnapshotBuffers<AudioSource*> buffers;
    auto snapshot = buffers.Take();
    // Iterates over a copy, so the enabled list may change during the loop.
    snapshot.items().assign(Enabled().begin(), Enabled().end());
    for (AudioSource* s : snapshot) {
        // Looks the pointer up before using it: a source that has left the list may already be
        // destroyed.
        if (std::find(Enabled().begin(), Enabled().end(), s) == Enabled().end()) continue;
        // A paused listener passes 0 seconds instead of skipping the source, so Sync still sends
        // volume and pitch changes.
        s->Advance(AudioListener::pause ? 0.0f : seconds);
    }
}

float AudioSource::EffectiveVolume(float scale) const {
    if (mute) return 0.0f;
    // Volume 0.8, scale 0.5 and listener volume 0.5 give 0.2. Only `volume` has an upper limit;
    // the two other factors are just kept from going negative.
    return std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, scale) * std::max(0.0f, AudioListener::volume);
}

float AudioSource::EffectivePitch() const { return std::clamp(pitch, -3.0f, 3.0f); }

bool AudioSource::CanPlay(const char* call) const {
    if (isActiveAndEnabled() && !isDestroying()) return true;
    Log::Warning(std::string("AudioSource::") + call + ": cannot play a disabled audio source", this);
    return false;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing. One-shots go on in either case, as they hold
    // clips of their own.
    if (clip == clip_) return;
    if (playing_) {
        AudioModule::backend().StopVoice(voice_);
        voice_ = 0;
        playing_ = false;
    }
    time_ = 0.0f;
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!CanPlay("Play") || !clip_) return;
    AudioBackend& backend = AudioModule::backend();
    if (voice_) backend.StopVoice(voice_);
    // A pause covers the whole source, so lifting it must also release the one-shots; otherwise
    // their times would run on while the back end still held them.
    if (paused_) {
        paused_ = false;
        for (const Voice& v : oneShots_) backend.PauseVoice(v.id, false);
    }
    voice_ = AudioModule::NextVoiceId();
    playing_ = true;
    // A 2 s clip at pitch -1 starts at 2.0 and runs down, ending once the time falls below 0.
    time_ = EffectivePitch() < 0.0f ? clip_->length() : 0.0f;
    // Noted as sent because StartVoice carries these values; the next Sync then sends only later
    // changes.
    sentVolume_ = EffectiveVolume(1.0f);
    sentPitch_ = EffectivePitch();
    sentLoop_ = loop;
    backend.StartVoice({voice_, this, clip_.get(), clip_, sentVolume_, sentPitch_, loop, false, time_});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Error("AudioSource::PlayOneShot was called with no clip", this);
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    AudioBackend& backend = AudioModule::backend();
    Voice v{AudioModule::NextVoiceId(), std::move(clip), 0.0f, volumeScale};
    // With nothing sounding, Sync returns early and the sent values go stale, so they are renewed
    // here. While something sounds they must stay: a change not yet sent would otherwise look sent
    // and never reach the older voices.
    if (!playing_ && oneShots_.empty()) {
        sentVolume_ = EffectiveVolume(1.0f);
        sentPitch_ = EffectivePitch();
        sentLoop_ = loop;
    }
    backend.StartVoice({v.id, this, v.clip.get(), v.clip, EffectiveVolume(volumeScale), EffectivePitch(), false, true, 0.0f});
    // A one-shot added to a paused source starts held, and is released with the others by UnPause
    // or Play.
    if (paused_) backend.PauseVoice(v.id, true);
    oneShots_.push_back(std::move(v));
}

void AudioSource::StopVoices() {
    // Returns before asking for the back end, so destroying a silent source does not touch the
    // module.
    if (!voice_ && oneShots_.empty()) return;
    AudioBackend& backend = AudioModule::backend();
    if (voice_) backend.StopVoice(voice_);
    for (const Voice& v : oneShots_) backend.StopVoice(v.id);
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::Stop() {
    StopVoices();
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    // A source with nothing sounding does not become paused, so isPaused stays false for it.
    if (paused_ || (!playing_ && oneShots_.empty())) return;
    paused_ = true;
    AudioBackend& backend = AudioModule::backend();
    if (voice_) backend.PauseVoice(voice_, true);
    for (const Voice& v : oneShots_) backend.PauseVoice(v.id, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& backend = AudioModule::backend();
    if (voice_) backend.PauseVoice(voice_, false);
    for (const Voice& v : oneShots_) backend.PauseVoice(v.id, false);
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::setTime(float seconds) {
    const float length = clip_ ? clip_->length() : 0.0f;
    // Non-finite input becomes 0 first, since clamp would let a NaN through. Without a clip the
    // length is 0, and so is the time.
    time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, length);
}

void AudioSource::Advance(float seconds) {
    AudioBackend& backend = AudioModule::backend();
    if (!paused_ && seconds > 0.0f) {
        const float p = EffectivePitch();
        if (playing_) {
            const float length = clip_ ? clip_->length() : 0.0f;
            time_ += seconds * p;
            // A missing or empty clip ends at the first running step even when looped, which also
            // keeps a zero length away from fmod.
            if (length <= 0.0f || time_ >= length || time_ < 0.0f) {
                if (loop && length > 0.0f) {
                    // In a 2 s loop, 2.2 wraps to 0.2. Backwards, -0.2 keeps its sign through fmod
                    // and gets the length added, giving 1.8.
                    time_ = std::fmod(time_, length);
                    if (time_ < 0.0f) time_ += length;
                } else {
                    // EndVoice is for a sound that ran out by itself; StopVoice is for one cut
                    // short.
                    backend.EndVoice(voice_);
                    voice_ = 0;
                    playing_ = false;
                    time_ = 0.0f;
                }
            }
        }
        // One-shots count upwards in either direction: 0.1 s at pitch -2 adds 0.2 s.
        for (Voice& v : oneShots_) v.time += seconds * std::abs(p);
        std::erase_if(oneShots_, [&backend](const Voice& v) {
            if (v.time < v.clip->length()) return false;
            backend.EndVoice(v.id);
            return true;
        });
    }
    Sync();
}

void AudioSource::Sync() {
    if (!voice_ && oneShots_.empty()) return;
    const float v = EffectiveVolume(1.0f), p = EffectivePitch();
    // Comparing the volume at scale 1 is enough for the one-shots too, because their scales are
    // fixed at the start. Exact float comparison works, as unchanged settings give the same result
    // again.
    if (v == sentVolume_ && p == sentPitch_ && loop == sentLoop_) return;
    sentVolume_ = v;
    sentPitch_ = p;
    sentLoop_ = loop;
    AudioBackend& backend = AudioModule::backend();
    if (voice_) backend.UpdateVoice(voice_, v, p, loop);
    // Each one-shot gets its own scale back, and loop stays false whatever the source says.
    for (const Voice& o : oneShots_) backend.UpdateVoice(o.id, EffectiveVolume(o.scale), p, false);
}

}  // namespace engine
