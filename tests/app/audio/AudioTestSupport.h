#pragma once
// Fixture of the audio system's tests: the asset-test world with WAV content for music and looping
// effects, the load queue driven the way the registry drives it, a registry holding effect clips,
// and an audio system with three effect sources.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/resources/ResLoad.h"
#include "scenes/audio/AudioSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/time/Time.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/RunResourcesScope.h"

namespace audiosystemtest {

using Brivo::AudioEffectClips;
using Brivo::AudioEffectLoopingClips;
using Brivo::BackgroundMusic;
using Varnel::AudioSystem;

class AudioSystemTest : public apptest::AssetTest {
protected:
    static constexpr float kMixerOwnFreq = 22000.0f;

    void SetUp() override {
        AssetTest::SetUp();
        engine::AudioModule::ResetForTests();
        engine::Time::setTimeScale(1.0f);
        AudioSystem::instance = nullptr;
        content_ = std::make_unique<apptest::TempContent>(std::map<std::string, std::string>{
            {"Audio/Music/Menu.wav", audiotest::SilentWav(2.0f)},
            {"Audio/Music/Game.wav", audiotest::SilentWav(2.0f)},
            {"Audio/Music/Win.wav", audiotest::SilentWav(1.0f)},
            {"Audio/Music/Game_MiniTown.wav", audiotest::SilentWav(1.0f)},
            {"Audio/Loop/Wind.wav", audiotest::SilentWav(0.5f)},
            {"Audio/Loop/SpittingFire.wav", audiotest::SilentWav(0.5f)},
        });
        engine::AssetStore::SetContentRoot(content_->root());
        engine::AssetStore::SetDeterministicFrames(1);
        Varnel::ResLoadBase::CreateAsyncLoadQueues();

        // A registry that holds a few effect clips and does nothing of its own.
        engine::SceneObject* registryObject = engine::SceneObject::Create("ResLoad");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<Brivo::ResLoad>();
        // Handed over through the run's context, as the game's sound reaches its registry; the
        // registry's global stays empty.
        registryScope = std::make_unique<runtest::RunResourcesScope>(*registry);
        registry->soundEffectClips = std::make_unique<std::unordered_map<std::int32_t, std::shared_ptr<engine::AudioClip>>>();
        for (AudioEffectClips clip : {AudioEffectClips::Click, AudioEffectClips::Jump, AudioEffectClips::Landing,
                                      AudioEffectClips::Bling})
            (*registry->soundEffectClips)[static_cast<std::int32_t>(clip)] =
                audiotest::Clip(Brivo::Enums::ToString(clip), 0.5f);

        mixer = std::make_shared<engine::AudioMixer>("Mixer");
        mixer->ExposeParameter(AudioSystem::kLowPassParameter, kMixerOwnFreq);
        audio = AudioSystem::Create(mixer, 3);
        log.Clear();
    }
    void TearDown() override {
        AudioSystem::instance = nullptr;
        registryScope.reset();
        AssetTest::TearDown();
    }

    // One frame as the game runs it: the engine's frame, then the registry's queue steps.
    static void Frame() {
        engine::Loop::RunFrame();
        Varnel::MainBase::unscaledDeltaTimeMillis = 16;
        if (Varnel::ResLoadBase::asyncLoadQueue) {
            Varnel::ResLoadBase::asyncLoadQueue->Update();
            Varnel::ResLoadBase::asyncLoadQueue->LateUpdate();
        }
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the music source plays `name` (at most a few, loads take about three).
    bool FramesUntilMusic(const std::string& name, int limit = 10) {
        for (int i = 0; i < limit; ++i) {
            if (MusicName() == name && music()->isPlaying()) return true;
            Frame();
        }
        return MusicName() == name && music()->isPlaying();
    }

    engine::AudioSource* music() const { return audio->musicSource.Get(); }
    std::string MusicName() const { return music()->clip() ? music()->clip()->name() : std::string(); }

    // The one-shot starts the back end saw, as "source:clip".
    static std::vector<std::string> OneShots() {
        std::vector<std::string> out;
        for (const engine::AudioEvent& e : engine::AudioModule::nullBackend()->EventsOf(engine::AudioEvent::Kind::Start))
            if (e.oneShot) out.push_back(e.source + ":" + e.clip);
        return out;
    }
    // How many times the back end started a voice of the clip on the music source.
    static int MusicStarts(const std::string& clip) {
        int n = 0;
        for (const engine::AudioEvent& e : engine::AudioModule::nullBackend()->EventsOf(engine::AudioEvent::Kind::Start))
            if (!e.oneShot && e.source == "AudioSystem" && e.clip == clip) ++n;
        return n;
    }
    float MixerFreq() const {
        float value = -1.0f;
        mixer->GetFloat(AudioSystem::kLowPassParameter, value);
        return value;
    }

    Brivo::ResLoad* registry = nullptr;
    std::unique_ptr<runtest::RunResourcesScope> registryScope;
    std::shared_ptr<engine::AudioMixer> mixer;
    AudioSystem* audio = nullptr;

private:
    std::unique_ptr<apptest::TempContent> content_;
};

}  // namespace audiosystemtest
