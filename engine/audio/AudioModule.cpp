/*
 * Ties the audio parts to the engine: Install registers the components and asset loaders, and a
 * Clocks handler drives every enabled source through Step. The current back end, the handler id
 * and the voice counter sit in one state object that sources reach through the static methods
 * here.
 */
#include "engine/audio/AudioModule.h"

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/loop/Loop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// A null back end is there from the start, so backend() can be dereferenced before SetBackend is
// called.
struct ModuleState {
    std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudioBackend>();
    Loop::HandlerId clocksHandler = 0;
    VoiceId lastVoice = 0;
};
ModuleState& M() {
    // Sources stop their voices when destroyed, also late in shut-down: never destroyed.
    static ModuleState* m = new ModuleState();
    return *m;
}

// Reading goes through setClip, not straight into a member, so a source that is playing drops its
// voice and goes back to time 0.
ComponentField ClipField() {
    return {"clip",
            [](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
                std::shared_ptr<AudioClip> clip;
                detail::FieldCodec<std::shared_ptr<AudioClip>>::Read(clip, j, ctx);
                static_cast<AudioSource&>(c).setClip(std::move(clip));
            },
            [](const Component& c, const FieldContext& ctx) {
                return detail::FieldCodec<std::shared_ptr<AudioClip>>::Write(static_cast<const AudioSource&>(c).clip(), ctx);
            }};
}

}  // namespace

void AudioModule::Install() {
    RegisterComponent<AudioSource>("AudioSource")
        .Custom(ClipField())
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake);
    RegisterComponent<AudioListener>("AudioListener");
    AssetStore::RegisterLoader(".wav", AudioClip::WavLoader());
    AssetStore::RegisterLoader(".mp3", AudioClip::Mp3Loader());
    AssetStore::RegisterLoader(".aac", AudioClip::AacLoader());
    AssetStore::RegisterLoader(".mixer", AudioMixer::Loader());
    EnsureFrameHooks();
}

void AudioModule::EnsureFrameHooks() {
    // Install and every AudioSource::OnEnable come through here; without the check, a second
    // handler would advance the sounds twice a frame.
    if (M().clocksHandler == 0) M().clocksHandler = Loop::AddPhaseHandler(FramePhase::Clocks, [] { Step(); });
}

AudioBackend& AudioModule::backend() { return *M().backend; }

void AudioModule::SetBackend(std::shared_ptr<AudioBackend> backend) {
    M().backend = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

NullAudioBackend* AudioModule::nullBackend() { return dynamic_cast<NullAudioBackend*>(M().backend.get()); }

// Counts up before returning, so the first id is 1 and 0 is left to mean "no voice" in
// AudioSource.
VoiceId AudioModule::NextVoiceId() { return ++M().lastVoice; }

void AudioModule::Step() { AudioSource::AdvanceAll(Time::unscaledDeltaTime()); }

void AudioModule::ResetForTests() {
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
    // The frame hook and the voice counter stay as they are, so ids go on counting.
    SetBackend(nullptr);
}

}  // namespace engine
