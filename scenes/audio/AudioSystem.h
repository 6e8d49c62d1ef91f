#pragma once
// All sound of the game: one music track at a time on the music source, one-shot effects spread in
// rotation over the effect sources (children of effectSourcesParent), and at most one looping
// effect, which may lower the music and muffle it through the mixer's "LowPassFilterFreq".
// A component of the first scene, kept across scene loads, reached through `instance`. Effect clips
// come preloaded from the asset registry; music and looping clips load on demand. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enums/AudioEffectClips.h"
#include "core/enums/AudioEffectLoopingClips.h"
#include "core/enums/BackgroundMusic.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
class Transform;
}  // namespace engine

namespace Varnel {

class AsyncABLoader;

class AudioSystem : public engine::Component {
public:
    static constexpr const char* kLowPassParameter = "LowPassFilterFreq";
    static constexpr float kSameEffectGuardSeconds = 0.1f;
    // The mixer's cut-off when nothing muffles the music.
    static constexpr float kOpenLowPassFreq = 22000.0f;

    // The component created last.
    static engine::Ref<AudioSystem> instance;

    // Authored.
    engine::Ref<engine::AudioSource> musicSource;  // its enabled switch is the music switch
    engine::Ref<engine::Transform> effectSourcesParent;
    std::shared_ptr<engine::AudioMixer> mixer;

    std::vector<engine::Ref<engine::AudioSource>> effectSources;
    bool effectSoundsEnabled = true;
    std::int32_t currentEffectSourceIndex = 0;
    float soundEffectDelay = 0.0f;  // what is left of the same-clip guard window
    Brivo::BackgroundMusic loadedOrLoadingMusicClip = Brivo::BackgroundMusic::None;
    Brivo::AudioEffectClips previousEffectClip = Brivo::AudioEffectClips::None;
    std::int32_t effectSourcesCount = 0;
    float targetVolume = 1.0f;  // every new track plays at this volume
    float currentLowPassFilterFreq = 0.0f;
    engine::Ref<engine::AudioSource> loopingEffectSound;
    engine::RoutineHandle BGMusicHandle;
    engine::RoutineHandle LoopingSoundLoadHandle;

    static void Register();
    // The object tree of the first scene built in code: the music source on the object itself,
    // `effectSourceCount` effect sources below a child, and a mixer (a fresh one when none is given).
    static AudioSystem* Create(std::shared_ptr<engine::AudioMixer> mixer = nullptr, int effectSourceCount = 8);

    // Components built in code get their fields before their object is activated, as the
    // creation step reads them.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A one-shot effect; the same clip again within the guard window is dropped unless forced.
    void playEffectClip(Brivo::AudioEffectClips clip, bool force);
    // The same with a volume (0.001 or less: the source's own) and an optional pitch variation.
    void playEffectClip(Brivo::AudioEffectClips clip, bool force, float customVolume, bool randomPitch);

    // Ends the looping effect and starts the track (".wav" queued, ".mp3" at once); nothing when it
    // is the track already loading or playing, or the music is switched off. No cross-fade: the old
    // track stops and the new one rises from silence to targetVolume over fadeOverrideTime seconds
    // of real time (at once for 0 or less).
    void playBackgroundMusic(Brivo::BackgroundMusic music, float fadeOverrideTime = -1.0f,
                             const std::string& extension = ".wav", bool isLoop = true);
    void stopBackgroundMusic();
    // On: the menu track (looping). Off: silences the source and forgets the track, so the next
    // request starts its track again.
    void enableMusic(bool enable, float fadeOverrideTime = -1.0f, const std::string& extension = ".wav");
    void enabledSounds(bool enable);
    bool setMusicOnOff();
    bool setSoundsOnOff();
    void pauseSounds();
    void unpauseSounds();
    void ChangeMusicVolume(float newVolume);
    void ChangeEffectsVolume(float newVolume);

    // True when the load of the looping effect was started.
    bool CreateLoopingEffectSound(Brivo::AudioEffectLoopingClips sound, float soundStartingVolumeMultipler,
                                  float musicVolumeMultiplier, bool muffleMusic, float startingMuffleFreq);
    // The filter frequency only ever rises here.
    void SetLoopingSoundVolume(float targetVolumeMultipler, float muffleMultiplier, float muffleTargetFreq);
    void ClearLoopingEffectSound();

    static void overrideInstance(AudioSystem* inst);

    // The audio sources of effectSourcesParent's children, in child order.
    void CollectEffectSources();

private:
    engine::Routine LoadMusic(Brivo::BackgroundMusic music, std::shared_ptr<AsyncABLoader> loader,
                              float fadeOverrideTime, bool isLoop);
    engine::Routine LoadLoopingSound(Brivo::AudioEffectLoopingClips sound, float soundStartingVolumeMultipler,
                                     float musicVolumeMultiplier, bool muffleMusic, float startingMuffleFreq);
    void StartMusicClip(Brivo::BackgroundMusic music, const std::shared_ptr<engine::AudioClip>& clip,
                        float fadeOverrideTime, bool isLoop);
    engine::AudioSource* NextEffectSource();
    // The music source still plays (or holds paused) the clip started for the track.
    bool IsSounding(Brivo::BackgroundMusic music) const;

    engine::RoutineHandle musicLoadHandle_;  // the latest track load
    Brivo::BackgroundMusic soundingMusic_ = Brivo::BackgroundMusic::None;
    std::shared_ptr<engine::AudioClip> soundingClip_;
    float fadeDuration_ = 0.0f;  // 0: no fade-in running
    float fadeElapsed_ = 0.0f;
    std::string effectLine_;  // the log line of the effect played last
};

}  // namespace Varnel
