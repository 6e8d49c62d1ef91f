/*
 * Plays the game's music on one source and its short effects on a ring of others, with at most one
 * looping effect that can dim and muffle the music. Requests from the run arrive through the
 * adapter at the end, which passes them to the current instance. Loads of .wav music and loops run
 * as routines, and Update advances the music's fade. targetVolume is the music's full level, to
 * which fades rise and to which the end of a loop returns; code that sets the music's volume
 * itself must first end the fade, or Update overwrites it.
 */
#include "scenes/audio/AudioSystem.h"

#include <algorithm>
#include <string_view>

#include "core/resources/AsyncABLoader.h"
#include "core/logging/Log.h"
#include "scenes/input/InputListener.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/context/RunAudio.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"

namespace Varnel {

engine::Ref<AudioSystem> AudioSystem::instance;

using Brivo::AudioEffectClips;
using Brivo::AudioEffectLoopingClips;
using Brivo::BackgroundMusic;
using Brivo::Enums::ToString;

void AudioSystem::Register() {
    engine::RegisterComponent<AudioSystem>("AudioSystem")
        .Field("musicSource", &AudioSystem::musicSource)
        .Field("effectSourcesParent", &AudioSystem::effectSourcesParent)
        .Field("mixer", &AudioSystem::mixer);
}

// Builds in code the tree the component needs: a root with the music source, and below it one
// child with a source per effect that may sound at the same time.
AudioSystem* AudioSystem::Create(std::shared_ptr<engine::AudioMixer> mixer, int effectSourceCount) {
    engine::SceneObject* root = engine::SceneObject::Create("AudioSystem");
    root->SetActive(false);  // the creation step runs once everything below is in place
    auto* music = root->AddComponent<engine::AudioSource>();
    music->playOnAwake = false;
    engine::SceneObject* parent = engine::SceneObject::Create("EffectSources");
    parent->transform()->SetParent(root->transform(), false);
    for (int i = 0; i < effectSourceCount; ++i) {
        engine::SceneObject* child = engine::SceneObject::Create("Effect" + std::to_string(i));
        child->transform()->SetParent(parent->transform(), false);
        child->AddComponent<engine::AudioSource>()->playOnAwake = false;
    }
    // A mixer made here must expose the low-pass parameter, since muffling reads and writes it by
    // that name.
    if (!mixer) {
        mixer = std::make_shared<engine::AudioMixer>("AudioMixer");
        mixer->ExposeParameter(kLowPassParameter, kOpenLowPassFreq);
    }
    auto* system = root->AddComponent<AudioSystem>();
    system->musicSource = music;
    system->effectSourcesParent = parent->transform();
    system->mixer = std::move(mixer);
    // Activation comes last because Awake reads the sources, the volume and the mixer set above.
    root->SetActive(true);
    return system;
}

// The last system to awake becomes the current one, even after the error about a second instance.
void AudioSystem::Awake() {
    if (instance) Log::WriteError("multiple instances of AudioSystem");
    instance = this;
    // The legacy UI's buttons click through whichever audio system is current.
    Input::InputListener::PlayClickSound = [] {
        // Looks up the instance at each click and captures nothing, so the handler does not depend
        // on the system that installed it.
        if (AudioSystem* audio = instance.Get()) audio->playEffectClip(Brivo::AudioEffectClips::Click, false);
    };
    CollectEffectSources();
    effectSoundsEnabled = true;
    // The volume the source has now is kept as the full level, before any fade changes it.
    if (musicSource) targetVolume = musicSource->volume;
    currentLowPassFilterFreq = kOpenLowPassFreq;
    if (mixer)
        mixer->GetFloat(kLowPassParameter, currentLowPassFilterFreq);
    else
        engine::Log::Warning("AudioSystem has no mixer: the music is never muffled", this);
    // The whole tree it sits in is kept, so that it stays where it was authored.
    engine::SceneObject::DontDestroyOnLoad(transform()->root()->gameObject());
}

// Takes the direct children that carry a source, in child order, which is also the order in which
// they are used. The list is built anew, so a repeated call adds no duplicates.
void AudioSystem::CollectEffectSources() {
    effectSources.clear();
    if (engine::Transform* parent = effectSourcesParent.Get()) {
        for (engine::Transform* child : parent->children())
            if (auto* source = child->gameObject()->GetComponent<engine::AudioSource>()) effectSources.emplace_back(source);
    }
    effectSourcesCount = static_cast<std::int32_t>(effectSources.size());
    if (effectSourcesCount == 0) Log::WriteError("AudioSystem has no effect sources: effects stay silent");
    currentEffectSourceIndex = 0;
}

void AudioSystem::Update() {
    // The guard against repeats counts scaled time, while the fade below counts real time and so
    // goes on when the time scale is 0.
    if (soundEffectDelay > 0.0f) soundEffectDelay -= engine::Time::deltaTime();
    if (fadeDuration_ > 0.0f) {
        engine::AudioSource* music = musicSource.Get();
        fadeElapsed_ += engine::Time::unscaledDeltaTime();
        // The volume rises linearly: with a full level of 0.8 and a fade of 2 seconds, it is 0.2
        // after half a second.
        const float t = std::min(1.0f, fadeElapsed_ / fadeDuration_);
        if (music) music->volume = targetVolume * t;
        // A duration of 0 means that no fade runs. A lost music source ends the fade too.
        if (t >= 1.0f || !music) fadeDuration_ = 0.0f;
    }
}

// Stops a loop or its pending load together with the system.
void AudioSystem::OnDestroy() {
    ClearLoopingEffectSound();
}

// -- One-shot effects

bool AudioSystem::IsSounding(BackgroundMusic music) const {
    // True if this track's own clip is on the source and playing or paused. Paused counts, so
    // asking for the same track during a pause does not start it over.
    const engine::AudioSource* source = musicSource.Get();
    return source && music == soundingMusic_ && source->clip() && source->clip() == soundingClip_ &&
           (source->isPlaying() || source->isPaused());
}

// Hands out the sources in turn, so a new effect takes the one used longest ago: with 3 sources
// the order is 0, 1, 2, 0. The result can be null, for an empty ring or a source that is gone, and
// callers must test it.
engine::AudioSource* AudioSystem::NextEffectSource() {
    if (effectSourcesCount <= 0) return nullptr;
    if (currentEffectSourceIndex < 0 || currentEffectSourceIndex >= effectSourcesCount) currentEffectSourceIndex = 0;
    engine::AudioSource* source = effectSources[static_cast<std::size_t>(currentEffectSourceIndex)].Get();
    // The index moves on even if this entry is gone, so the next call tries another source.
    if (++currentEffectSourceIndex >= effectSourcesCount) currentEffectSourceIndex = 0;
    return source;
}

void AudioSystem::playEffectClip(AudioEffectClips clip, bool force) {
    // The line goes into a kept buffer, so a played effect allocates nothing once it has grown.
    const std::string_view name = Brivo::Enums::NameOf(clip);
    effectLine_.assign("varnels----clip");
    if (name.empty())
        effectLine_ += ToString(clip);
    else
        effectLine_ += name;
    engine::Log::Info(effectLine_);
    // Drops the same clip while the guard runs, unless forced; a different clip passes. A dropped
    // request does not restart the guard, so steady repeats still sound once per guard time. The
    // log line above is written for dropped requests too.
    if (soundEffectDelay > 0.0f && clip == previousEffectClip && !force) return;
    if (effectSoundsEnabled) {
        std::shared_ptr<engine::AudioClip> audio = Brivo::RunContext::Current().Resources().AudioEffectClip(clip);
        engine::AudioSource* source = NextEffectSource();
        if (source && audio) source->PlayOneShot(audio);
        // Counts as the previous clip even if no source or audio was found.
        previousEffectClip = clip;
    }
    soundEffectDelay = kSameEffectGuardSeconds;
}

// Follows the same guard as the shorter form and shares its state, so a clip played through one
// form also holds back its repeat through the other.
void AudioSystem::playEffectClip(AudioEffectClips clip, bool force, float customVolume, bool randomPitch) {
    if (soundEffectDelay > 0.0f && clip == previousEffectClip && !force) return;
    if (effectSoundsEnabled) {
        std::shared_ptr<engine::AudioClip> audio = Brivo::RunContext::Current().Resources().AudioEffectClip(clip);
        if (engine::AudioSource* source = NextEffectSource()) {
            // A custom volume of 0.001 or less means the source's own volume, not silence.
            float volume = customVolume <= 0.001f ? source->volume : customVolume;
            if (randomPitch) {
                const float scale = engine::Time::timeScale();
                // Pitch follows the time scale: 0.95 to 1.05 at normal speed, 0.475 to 0.525 at
                // half speed, so effects drop in slow motion. The volume's variation shrinks in
                // the same way.
                source->pitch = engine::Random::Range(0.95f, 1.05f) * scale;
                volume += engine::Random::Range(-0.05f, 0.05f) * scale;
            } else {
                // The sources are reused in turn, so a pitch left by an earlier effect has to be
                // set back.
                source->pitch = 1.0f;
            }
            if (audio) source->PlayOneShot(audio, volume);
        }
        previousEffectClip = clip;
    }
    soundEffectDelay = kSameEffectGuardSeconds;
}

// -- Music

void AudioSystem::playBackgroundMusic(BackgroundMusic music, float fadeOverrideTime, const std::string& extension,
                                      bool isLoop) {
    // Ends a looping effect first, which also brings the music back to its full level; this
    // happens even if the request is turned down below.
    ClearLoopingEffectSound();
    engine::AudioSource* source = musicSource.Get();
    // A disabled source means the music is switched off, so nothing is loaded for it.
    if (!source || !source->enabled()) return;
    // The track asked for last, while it loads or sounds. One whose load was cut short (routines
    // stopped by a soft restart, a missing file) is asked for again rather than never heard.
    if (music == loadedOrLoadingMusicClip && (musicLoadHandle_.IsValid() || IsSounding(music))) return;
    if (BGMusicHandle.IsValid()) {
        // The handle is stopped both on this component and on the shared scheduler, which covers a
        // routine started on either.
        engine::StopRoutine(this, BGMusicHandle);
        engine::RoutineScheduler::Shared().Kill(BGMusicHandle);
    }
    // Set before the load starts, because LoadMusic compares its own track with this after
    // waiting. An older load that finds another track here ends without touching the source.
    loadedOrLoadingMusicClip = music;
    const std::string path = "Audio/Music/" + ToString(music);
    // A .wav is loaded in the background and started by LoadMusic. An .mp3 is loaded on the spot;
    // any other extension leaves the clip empty, which StartMusicClip reports as an error.
    if (extension == ".wav") {
        auto loader = Brivo::RunContext::Current().Resources().LoadBundleAssetAsync<engine::AudioClip>(path, extension, 0, 1, true);
        engine::Routine routine = LoadMusic(music, std::move(loader), fadeOverrideTime, isLoop);
        musicLoadHandle_ = engine::StartRoutine(this, std::move(routine));
        return;
    }
    std::shared_ptr<engine::AudioClip> clip;
    if (extension == ".mp3") clip = Brivo::RunContext::Current().Resources().LoadBundleAsset<engine::AudioClip>(path, extension);
    StartMusicClip(music, clip, fadeOverrideTime, isLoop);
}

engine::Routine AudioSystem::LoadMusic(BackgroundMusic music, std::shared_ptr<AsyncABLoader> loader,
                                       float fadeOverrideTime, bool isLoop) {
    const engine::WaitUntil loaded([loader] { return loader->isDone(); });
    co_await loaded;
    // A newer request (or the music switched off) supersedes this one.
    if (music != loadedOrLoadingMusicClip) co_return;
    StartMusicClip(music, loader->AssetAs<engine::AudioClip>(), fadeOverrideTime, isLoop);
}

void AudioSystem::StartMusicClip(BackgroundMusic music, const std::shared_ptr<engine::AudioClip>& clip,
                                 float fadeOverrideTime, bool isLoop) {
    engine::AudioSource* source = musicSource.Get();
    // Returns before the source is touched, so a track that is already playing goes on. The failed
    // one does not count as sounding, so a later request for it tries again.
    if (!clip || !source) {
        Log::WriteError("Could not load audio clip " + ToString(music));
        return;
    }
    if (source->clip() && source->isPlaying()) source->Stop();
    // Starts from silence, so that a fade has no loud first moment; without a fade the full level
    // is set below.
    source->volume = 0.0f;
    source->setClip(clip);
    // Track and clip are noted together for IsSounding, which tells a track that really started
    // from one merely asked for.
    soundingMusic_ = music;
    soundingClip_ = clip;
    source->Play();
    source->loop = isLoop;
    // A fade of zero (or none asked for) starts at full volume at once.
    if (fadeOverrideTime > 0.0f) {
        fadeDuration_ = fadeOverrideTime;
        fadeElapsed_ = 0.0f;
    } else {
        fadeDuration_ = 0.0f;
        source->volume = targetVolume;
    }
}

void AudioSystem::stopBackgroundMusic() {
    // Ends the fade too, or Update would go on raising the volume of a stopped source.
    fadeDuration_ = 0.0f;
    if (engine::AudioSource* source = musicSource.Get()) source->Stop();
}

void AudioSystem::enableMusic(bool enable, float fadeOverrideTime, const std::string& extension) {
    engine::AudioSource* source = musicSource.Get();
    // The source must be enabled before the call below, since playBackgroundMusic turns down
    // requests while it is disabled.
    if (source) source->setEnabled(enable);
    if (enable) {
        playBackgroundMusic(BackgroundMusic::Menu, fadeOverrideTime, extension, true);
    } else {
        fadeDuration_ = 0.0f;
        // With None as the wanted track, a load still under way for another track ends itself in
        // LoadMusic and does not start its clip.
        loadedOrLoadingMusicClip = BackgroundMusic::None;
    }
}

// The flag is what new effects and loops are tested against; the ring's sources are switched along
// with it.
void AudioSystem::enabledSounds(bool enable) {
    effectSoundsEnabled = enable;
    for (const auto& ref : effectSources)
        if (engine::AudioSource* source = ref.Get()) source->setEnabled(enable);
}

// Switches the source itself and returns its new state. False can mean either that the music is
// now off or that there is no source.
bool AudioSystem::setMusicOnOff() {
    engine::AudioSource* source = musicSource.Get();
    if (!source) return false;
    source->setEnabled(!source->enabled());
    return source->enabled();
}

bool AudioSystem::setSoundsOnOff() {
    enabledSounds(!effectSoundsEnabled);
    return effectSoundsEnabled;
}

// Pauses the music and the ring of effect sources, passing over those that are gone, disabled or
// inactive.
void AudioSystem::pauseSounds() {
    if (engine::AudioSource* source = musicSource.Get(); source && source->isActiveAndEnabled()) source->Pause();
    for (const auto& ref : effectSources)
        if (engine::AudioSource* source = ref.Get(); source && source->isActiveAndEnabled()) source->Pause();
}

void AudioSystem::unpauseSounds() {
    if (engine::AudioSource* source = musicSource.Get(); source && source->isActiveAndEnabled()) source->UnPause();
    for (const auto& ref : effectSources)
        if (engine::AudioSource* source = ref.Get(); source && source->isActiveAndEnabled()) source->UnPause();
}

// Sets the volume at once and ends a running fade that would overwrite it. targetVolume keeps its
// value, so the next track or the end of a looping effect returns to that level.
void AudioSystem::ChangeMusicVolume(float newVolume) {
    fadeDuration_ = 0.0f;
    if (engine::AudioSource* source = musicSource.Get()) source->volume = newVolume;
}

// Sets the sources' own volume, which the longer playEffectClip uses when it is given no custom
// one.
void AudioSystem::ChangeEffectsVolume(float newVolume) {
    for (const auto& ref : effectSources)
        if (engine::AudioSource* source = ref.Get()) source->volume = newVolume;
}

// -- Looping effect

bool AudioSystem::CreateLoopingEffectSound(AudioEffectLoopingClips sound, float soundStartingVolumeMultipler,
                                           float musicVolumeMultiplier, bool muffleMusic, float startingMuffleFreq) {
    // One loop at a time: a loop that exists and one still loading both count, so a caller has to
    // clear the old one first.
    if (loopingEffectSound || LoopingSoundLoadHandle.IsValid()) {
        Log::WriteError("Tried to create another looping effect sound when old was still alive");
        return false;
    }
    if (!effectSoundsEnabled) return false;
    engine::Routine routine =
        LoadLoopingSound(sound, soundStartingVolumeMultipler, musicVolumeMultiplier, muffleMusic, startingMuffleFreq);
    LoopingSoundLoadHandle = engine::StartRoutine(this, std::move(routine));
    // True means that the load has begun; the loop is heard once its clip is there.
    return true;
}

engine::Routine AudioSystem::LoadLoopingSound(AudioEffectLoopingClips sound, float soundStartingVolumeMultipler,
                                              float musicVolumeMultiplier, bool muffleMusic, float startingMuffleFreq) {
    auto loader = Brivo::RunContext::Current().Resources().LoadBundleAssetAsync<engine::AudioClip>("Audio/Loop/" + ToString(sound), ".wav", 0, 1,
                                                                       false);
    while (!loader->isDone()) co_await nullptr;
    if (auto clip = loader->AssetAs<engine::AudioClip>()) {
        // The loop gets a source of its own outside the ring, so that short effects cannot take it
        // over.
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->setClip(clip);
        source->loop = true;
        source->volume *= soundStartingVolumeMultipler;
        loopingEffectSound = source;
        if (engine::AudioSource* music = musicSource.Get(); music && music->enabled()) {
            // A running fade would overwrite the dimmed volume at the next Update. With the music
            // at 0.8 and a multiplier of 0.5 it drops to 0.4 until ClearLoopingEffectSound
            // restores it.
            fadeDuration_ = 0.0f;
            music->volume *= musicVolumeMultiplier;
            if (muffleMusic) {
                // Remembered even without a mixer, since SetLoopingSoundVolume compares against
                // this value.
                currentLowPassFilterFreq = startingMuffleFreq;
                if (mixer) mixer->SetFloat(kLowPassParameter, startingMuffleFreq);
            }
        }
        source->Play();
    }
    // Reset after a failed load as well; otherwise CreateLoopingEffectSound would refuse every
    // later loop as still loading.
    LoopingSoundLoadHandle.Reset();
}

// Sets the loop's volume as a share of the music's full level, not of its own current volume, so
// repeated calls do not add up.
void AudioSystem::SetLoopingSoundVolume(float targetVolumeMultipler, float muffleMultiplier, float muffleTargetFreq) {
    if (engine::AudioSource* source = loopingEffectSound.Get(); source && source->isPlaying())
        source->volume = targetVolume * targetVolumeMultipler;
    const float freq = muffleMultiplier * muffleTargetFreq;
    // The filter is opened step by step and not closed again here. From 800, a multiplier of 0.5
    // with a target of 10000 raises it to 5000; a later 0.3, giving 3000, changes nothing.
    if (muffleMultiplier > 0.0f && currentLowPassFilterFreq < freq) {
        currentLowPassFilterFreq = freq;
        if (mixer) mixer->SetFloat(kLowPassParameter, freq);
    }
}

void AudioSystem::ClearLoopingEffectSound() {
    // A load still under way is stopped, so that its loop cannot start after this call.
    if (LoopingSoundLoadHandle.IsValid()) engine::StopRoutine(this, LoopingSoundLoadHandle);
    LoopingSoundLoadHandle.Reset();
    if (engine::AudioSource* source = loopingEffectSound.Get()) {
        source->Stop();
        engine::SceneObject::Destroy(source);
        loopingEffectSound = nullptr;
        // The open value stands if there is no mixer. With one, the override is cleared first and
        // the value then in force is read back, so the remembered frequency matches the mixer.
        currentLowPassFilterFreq = kOpenLowPassFreq;
        if (mixer) {
            mixer->ClearFloat(kLowPassParameter);
            mixer->GetFloat(kLowPassParameter, currentLowPassFilterFreq);
        }
    }
    // Runs even when no loop existed: any fade ends and the music jumps to its full level.
    fadeDuration_ = 0.0f;
    if (engine::AudioSource* music = musicSource.Get()) music->volume = targetVolume;
}

// Replaces the current instance without a check or a log message; null leaves none, and requests
// through the adapter are then dropped.
void AudioSystem::overrideInstance(AudioSystem* inst) { instance = inst; }

}  // namespace Varnel

namespace Varnel {

namespace {

// The audio system as the run reaches it: every request goes to the system in place when it is
// made, and is dropped without one. This library gives it to the run as it loads.
class SystemRunAudio final : public Brivo::RunAudio {
public:
    void playEffectClip(Brivo::AudioEffectClips clip, bool force) override {
        if (AudioSystem* audio = AudioSystem::instance.Get()) audio->playEffectClip(clip, force);
    }
    void playBackgroundMusic(Brivo::BackgroundMusic music, float fadeOverrideTime, const std::string& extension,
                             bool isLoop) override {
        if (AudioSystem* audio = AudioSystem::instance.Get())
            audio->playBackgroundMusic(music, fadeOverrideTime, extension, isLoop);
    }
    bool CreateLoopingEffectSound(Brivo::AudioEffectLoopingClips sound, float soundStartingVolumeMultipler,
                                  float musicVolumeMultiplier, bool muffleMusic, float startingMuffleFreq) override {
        AudioSystem* audio = AudioSystem::instance.Get();
        // Without a system the answer is false, the same as for a refused loop.
        return audio && audio->CreateLoopingEffectSound(sound, soundStartingVolumeMultipler, musicVolumeMultiplier,
                                                        muffleMusic, startingMuffleFreq);
    }
    void SetLoopingSoundVolume(float targetVolumeMultipler, float muffleMultiplier, float muffleTargetFreq) override {
        if (AudioSystem* audio = AudioSystem::instance.Get())
            audio->SetLoopingSoundVolume(targetVolumeMultipler, muffleMultiplier, muffleTargetFreq);
    }
    void ClearLoopingEffectSound() override {
        if (AudioSystem* audio = AudioSystem::instance.Get()) audio->ClearLoopingEffectSound();
    }
};

// Must stand before the line below: objects in one source file are initialised in order, so the
// adapter exists by the time it is handed over.
SystemRunAudio gRunAudio;
// The constant exists for its initialiser alone: the comma expression calls Give while the library
// loads and then yields true.
[[maybe_unused]] const bool kRunAudioGiven = (Brivo::RunAudio::Give(&gRunAudio), true);

}  // namespace

}  // namespace Varnel
