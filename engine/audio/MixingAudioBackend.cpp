/*
 * Mixes voices into stereo float buffers on the thread that calls Mix. The voice and parameter
 * calls only pack a Command and queue it under the mutex; Mix takes the whole queue, applies it in
 * order, adds up the voices, then filters and clips. The voices, cut-off and filter state are
 * touched by Mix and its helpers alone and have no lock, which is why two Mix calls must not
 * overlap.
 */
#include "engine/audio/MixingAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
const std::string kLowPass = "LowPassFilterFreq";
}

// At least 1, as the rate is a divisor in the mix.
MixingAudioBackend::MixingAudioBackend(int outputRate) : outputRate_(std::max(1, outputRate)) {}

void MixingAudioBackend::Push(Command command) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(command));
}

void MixingAudioBackend::StartVoice(const VoiceStart& voice) {
    // Without a clip no voice is made; later commands for this id find nothing and are ignored.
    if (!voice.clipRef) return;
    Command c;
    c.kind = Command::Kind::Start;
    c.id = voice.id;
    // The shared pointer keeps the samples alive for the mixing thread, even if the source lets go
    // of its clip.
    c.clip = voice.clipRef;
    c.volume = voice.volume;
    c.pitch = voice.pitch;
    c.loop = voice.loop;
    c.value = voice.time;
    Push(std::move(c));
}

void MixingAudioBackend::StopVoice(VoiceId id) { Push({Command::Kind::Stop, id}); }

void MixingAudioBackend::PauseVoice(VoiceId id, bool paused) {
    Command c{Command::Kind::Pause, id};
    c.paused = paused;
    Push(std::move(c));
}

void MixingAudioBackend::UpdateVoice(VoiceId id, float volume, float pitch, bool loop) {
    Command c{Command::Kind::Update, id};
    c.volume = volume;
    c.pitch = pitch;
    c.loop = loop;
    Push(std::move(c));
}

void MixingAudioBackend::SetMixerFloat(const AudioMixer&, const std::string& parameter, float value) {
    if (parameter != kLowPass) return;  // the only effect the mix has
    Command c{Command::Kind::LowPass};
    c.value = value;
    Push(std::move(c));
}

void MixingAudioBackend::Apply(Command& c) {
    auto voice = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == c.id; });
    switch (c.kind) {
        case Command::Kind::Start: {
            Voice v;
            v.id = c.id;
            v.clip = std::move(c.clip);
            // Seconds become clip frames: 0.5 s at 44100 Hz is frame 22050. The clamp keeps the
            // start within the clip.
            v.position = std::clamp(static_cast<double>(c.value) * v.clip->frequency(), 0.0, static_cast<double>(v.clip->samples()));
            // Position 100 of a 100-frame clip counts as ended, so a backward voice starts just
            // below it, inside frame 99.
            if (c.pitch < 0.0f && v.position >= v.clip->samples()) v.position = v.clip->samples() - 1e-6;
            v.volume = c.volume;
            v.pitch = c.pitch;
            v.loop = c.loop;
            voices_.push_back(std::move(v));
            break;
        }
        case Command::Kind::Stop:
            // The voice may be gone already, because Mix removes those that run out; an unknown id
            // is therefore no error.
            if (voice != voices_.end()) voices_.erase(voice);
            break;
        case Command::Kind::Pause:
            if (voice != voices_.end()) voice->paused = c.paused;
            break;
        case Command::Kind::Update:
            if (voice != voices_.end()) {
                voice->volume = c.volume;
                voice->pitch = c.pitch;
                voice->loop = c.loop;
            }
            break;
        // Negative and non-finite cut-offs become 0, which switches the filter off.
        case Command::Kind::LowPass: cutoff_ = std::isfinite(c.value) ? std::max(0.0f, c.value) : 0.0f; break;
    }
}

bool MixingAudioBackend::MixVoice(Voice& v, std::span<float> out) const {
    const AudioClip& clip = *v.clip;
    const int frames = clip.samples();
    const int channels = clip.channels();
    const std::int16_t* data = clip.data().data();
    if (frames <= 0) return false;
    // Clip frames per output frame: a 22050 Hz clip at 44100 Hz output moves 0.5 at pitch 1 and
    // -0.5 at pitch -1.
    const double step = static_cast<double>(clip.frequency()) / outputRate_ * v.pitch;
    const float scale = v.volume / 32768.0f;
    // Limiting the channel index makes a mono clip give channel 0 to both sides.
    auto sample = [&](int frame, int channel) { return static_cast<float>(data[frame * channels + std::min(channel, channels - 1)]); };
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        // Checked before reading, so an index never leaves the clip. A voice that ends here keeps
        // what it has already added to the buffer.
        if (v.position < 0.0 || v.position >= frames) {
            if (!v.loop) return false;
            v.position = std::fmod(v.position, static_cast<double>(frames));
            if (v.position < 0.0) v.position += frames;
        }
        const int a = static_cast<int>(v.position);
        // The last frame blends into frame 0 in a loop, so the seam is smooth; otherwise it blends
        // with itself.
        const int b = a + 1 < frames ? a + 1 : (v.loop ? 0 : a);
        const float t = static_cast<float>(v.position - a);
        // At position 10.25, with samples 100 and 200, the result is 125 before scaling. It is
        // added, since other voices share the buffer.
        for (int ch = 0; ch < 2; ++ch) out[i + static_cast<std::size_t>(ch)] += scale * (sample(a, ch) + (sample(b, ch) - sample(a, ch)) * t);
        v.position += step;
    }
    return true;
}

void MixingAudioBackend::Mix(std::span<float> out) {
    {
        std::lock_guard lock(mutex_);
        // Only the swap happens under the lock, so the main thread waits briefly at most. The two
        // vectors trade places and their storage is used again.
        taken_.swap(pending_);
    }
    for (Command& c : taken_) Apply(c);
    taken_.clear();

    std::fill(out.begin(), out.end(), 0.0f);
    // Paused voices and those at pitch 0 are neither mixed nor moved, and stay in the list.
    std::erase_if(voices_, [&](Voice& v) { return !v.paused && v.pitch != 0.0f && !MixVoice(v, out); });

    if (cutoff_ > 0.0f && cutoff_ < outputRate_ * 0.5f) {
        // One-pole smoothing factor: a 1000 Hz cut-off at 48000 Hz gives about 0.123, so each
        // output moves that share of the way to its input.
        const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff_ / static_cast<float>(outputRate_));
        for (std::size_t i = 0; i + 1 < out.size(); i += 2)
            for (int ch = 0; ch < 2; ++ch) {
                // One state per side, kept between Mix calls so that the filter runs on smoothly
                // from one buffer to the next.
                float& y = filterState_[ch];
                y += a * (out[i + static_cast<std::size_t>(ch)] - y);
                out[i + static_cast<std::size_t>(ch)] = y;
            }
    }
    // Comes last, so loud voices are summed and filtered at full range before the limit applies.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace engine
