// The audio system: music requests and their loads, fades, the music and effect switches, one-shot
// effects in rotation with the same-clip guard, and the looping effect with its muffling.
#include <cmath>

#include "app/root/RegisterAppRootComponents.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/routines/RoutineScheduler.h"
#include "level/context/RunAudio.h"
#include "level/context/RunContext.h"

#include "tests/app/audio/AudioTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace audiosystemtest {
namespace {

// -- Music

TEST_F(AudioSystemTest, ATrackLoadsThenPlaysLoopingAtTheTargetVolume) {
    // The request is recorded at once, but the source starts only when the clip has arrived some
    // frames later; -1 asks for no fade.
    audio->playBackgroundMusic(BackgroundMusic::Menu, -1.0f, ".wav", true);
    EXPECT_EQ(audio->loadedOrLoadingMusicClip, BackgroundMusic::Menu);
    EXPECT_FALSE(music()->isPlaying()) << "the clip is still loading";
    ASSERT_TRUE(FramesUntilMusic("Menu"));
    EXPECT_TRUE(music()->loop);
    EXPECT_FLOAT_EQ(music()->volume, audio->targetVolume);

    // The win music does not loop.
    audio->playBackgroundMusic(BackgroundMusic::Win, 0.0f, ".wav", false);
    ASSERT_TRUE(FramesUntilMusic("Win"));
    EXPECT_FALSE(music()->loop);
    EXPECT_EQ(MusicStarts("Menu"), 1);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(AudioSystemTest, SwitchingTracks) {
    audio->playBackgroundMusic(BackgroundMusic::Menu, -1.0f, ".wav", true);
    ASSERT_TRUE(FramesUntilMusic("Menu"));
    Frames(5);
    const float menuTime = music()->time();
    EXPECT_GT(menuTime, 0.0f);

    // The track already playing: no restart.
    audio->playBackgroundMusic(BackgroundMusic::Menu, -1.0f, ".wav", true);
    Frames(5);
    EXPECT_EQ(MusicStarts("Menu"), 1);
    EXPECT_GT(music()->time(), menuTime);

    // Another one replaces it from its start, at the target volume even after a volume change.
    audio->ChangeMusicVolume(0.3f);
    // This changes the source's volume but not targetVolume, which is why the next track is
    // checked against targetVolume and not 0.3.
    EXPECT_FLOAT_EQ(music()->volume, 0.3f);
    audio->playBackgroundMusic(BackgroundMusic::Game, -1.0f, ".wav", true);
    ASSERT_TRUE(FramesUntilMusic("Game"));
    EXPECT_FLOAT_EQ(music()->volume, audio->targetVolume);
    EXPECT_LT(music()->time(), menuTime);
    // The old track is no longer heard.
    for (const auto& voice : engine::AudioModule::nullBackend()->liveVoices()) EXPECT_NE(voice.clip, "Menu");

    // Two requests while loading: the one asked for last plays.
    audio->playBackgroundMusic(BackgroundMusic::Game_MiniTown, -1.0f, ".wav", true);
    // No frame runs between the two requests, so the first is still loading when the second
    // replaces it. Eight frames then leave time for a late start of Game_MiniTown to show up.
    audio->playBackgroundMusic(BackgroundMusic::Win, -1.0f, ".wav", false);
    Frames(8);
    EXPECT_EQ(MusicName(), "Win");
    EXPECT_EQ(audio->loadedOrLoadingMusicClip, BackgroundMusic::Win);
    EXPECT_EQ(MusicStarts("Game_MiniTown"), 0) << "the superseded load does not start its track";

    // A track loaded before comes from the queue's cache and starts at once.
    audio->playBackgroundMusic(BackgroundMusic::Menu, -1.0f, ".wav", true);
    // Checked without a frame in between: a cached clip must start inside the call.
    EXPECT_EQ(MusicName(), "Menu");
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(AudioSystemTest, ATrackThatCannotLoadLeavesTheCurrentOnePlaying) {
    audio->playBackgroundMusic(BackgroundMusic::Menu, -1.0f, ".wav", true);
    ASSERT_TRUE(FramesUntilMusic("Menu"));
    struct Case {
        BackgroundMusic music;
        // Game loads as .wav in other tests, so its .mp3 case fails for the format alone.
        const char* extension;
    };
    // Missing file, no decoder for the format, an extension that names no format.
    for (const Case c : {Case{BackgroundMusic::Game_Plante, ".wav"}, Case{BackgroundMusic::Game, ".mp3"},
                         Case{BackgroundMusic::Game_SweetTown, ".ogg"}}) {
        SCOPED_TRACE(c.extension);
        log.Clear();
        audio->playBackgroundMusic(c.music, -1.0f, c.extension, true);
        Frames(8);
        EXPECT_EQ(log.Count("Could not load audio clip " + Brivo::Enums::ToString(c.music)), 1) << log.All();
        EXPECT_EQ(MusicName(), "Menu");
        EXPECT_TRUE(music()->isPlaying());
    }
}

TEST_F(AudioSystemTest, ATrackThatNeverStartedCanBeAskedForAgain) {
    // Its load cut short, as a soft restart stops every routine.
    audio->playBackgroundMusic(BackgroundMusic::Game, -1.0f, ".wav", true);
    // Stopping the routines before a frame has run leaves Game requested but not sounding. The
    // repeat request must therefore depend on whether the track sounds, not only on which one was
    // last asked for.
    engine::RoutineScheduler::StopEverywhere();
    Frames(8);
    EXPECT_FALSE(music()->isPlaying());
    audio->playBackgroundMusic(BackgroundMusic::Game, -1.0f, ".wav", true);
    EXPECT_TRUE(FramesUntilMusic("Game"));

    // A missing file is tried again (and reported again); the track playing meanwhile goes on.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        audio->playBackgroundMusic(BackgroundMusic::Game_Plante, -1.0f, ".wav", true);
        Frames(8);
        // The log is not cleared between attempts, so the count grows with each retry: 1, then 2.
        EXPECT_EQ(log.Count("Could not load audio clip Game_Plante"), attempt);
        EXPECT_EQ(MusicName(), "Game");
    }

    // A paused track counts as sounding: asking for it does not restart it.
    audio->playBackgroundMusic(BackgroundMusic::Game, -1.0f, ".wav", true);
    Frames(8);
    audio->pauseSounds();
    audio->playBackgroundMusic(BackgroundMusic::Game, -1.0f, ".wav", true);
    EXPECT_TRUE(music()->isPaused());
    // Starts of Game: none for the load cut short, one for the repeat, one for the request after
    // the missing track, none while paused, so 2.
    EXPECT_EQ(MusicStarts("Game"), 2);
}

TEST_F(AudioSystemTest, FadeInTimes) {
    struct Case {
        float fade;
        // The fade in seconds times 60 frames: 0.1 gives 6 and 0.5 gives 30.
        int framesToFull;  // 0: full volume in the frame the track starts
    };
    // 1/60 s frames; a fade of zero or less is no fade at all.
    for (const Case c : {Case{-1.0f, 0}, Case{0.0f, 0}, Case{0.1f, 6}, Case{0.5f, 30}}) {
        SCOPED_TRACE(c.fade);
        // Off and on again makes each case start Menu afresh with its own fade; a plain repeat
        // request would be ignored as already playing.
        audio->enableMusic(false);
        audio->enableMusic(true, c.fade);
        ASSERT_TRUE(FramesUntilMusic("Menu"));
        const float atStart = music()->volume;
        // A fade of zero must not end in a division by zero, which would make the volume NaN or
        // infinite.
        EXPECT_TRUE(std::isfinite(atStart));
        if (c.framesToFull == 0) {
            EXPECT_FLOAT_EQ(atStart, audio->targetVolume);
            continue;
        }
        EXPECT_LT(atStart, audio->targetVolume);
        float last = atStart;
        for (int i = 0; i < c.framesToFull - 1; ++i) {
            Frame();
            EXPECT_GE(music()->volume, last);
            last = music()->volume;
        }
        // The loop ran one frame short of the fade, so two more pass its end by one, leaving room
        // for rounding: 5 + 2 frames for the 0.1 s case.
        Frames(2);
        EXPECT_FLOAT_EQ(music()->volume, audio->targetVolume);
        Frames(3);
        EXPECT_FLOAT_EQ(music()->volume, audio->targetVolume) << "the fade ends at the target";
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(AudioSystemTest, AVolumeChangeEndsAFadeIn) {
    audio->playBackgroundMusic(BackgroundMusic::Menu, 1.0f, ".wav", true);
    ASSERT_TRUE(FramesUntilMusic("Menu"));
    audio->ChangeMusicVolume(0.2f);
    // Ninety frames are 1.5 s, longer than the 1 s fade, so a fade still running would have
    // overwritten the 0.2 by now.
    Frames(90);
    EXPECT_FLOAT_EQ(music()->volume, 0.2f);
}

TEST_F(AudioSystemTest, TheMusicSwitch) {
    audio->playBackgroundMusic(BackgroundMusic::Game, -1.0f, ".wav", true);
    ASSERT_TRUE(FramesUntilMusic("Game"));

    audio->enableMusic(false, -1.0f, ".wav");
    EXPECT_FALSE(music()->enabled());
    EXPECT_FALSE(music()->isPlaying());
    // Reset to None, so the next request is not mistaken for the track already playing.
    EXPECT_EQ(audio->loadedOrLoadingMusicClip, BackgroundMusic::None);
    // Requests while off are dropped.
    audio->playBackgroundMusic(BackgroundMusic::Win, -1.0f, ".wav", false);
    Frames(8);
    EXPECT_EQ(audio->loadedOrLoadingMusicClip, BackgroundMusic::None);
    EXPECT_FALSE(music()->isPlaying());

    // On again: the menu track, looping.
    audio->enableMusic(true, -1.0f, ".wav");
    ASSERT_TRUE(FramesUntilMusic("Menu"));
    EXPECT_TRUE(music()->loop);

    // The start-up order: the menu track asked for, then the stored switch applied before it loaded.
    audio->enableMusic(false);
    audio->enableMusic(true);
    audio->enableMusic(false);
    // The three calls share one frame and the last one wins; the eight frames would let a start
    // still pending from the second call come through.
    Frames(8);
    EXPECT_FALSE(music()->isPlaying());

    // Flips the switch and returns the new state; the music was off, so the first call gives true.
    EXPECT_TRUE(audio->setMusicOnOff());
    EXPECT_TRUE(music()->enabled());
    EXPECT_FALSE(audio->setMusicOnOff());
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// -- One-shot effects

TEST_F(AudioSystemTest, EffectsRotateOverTheSources) {
    // Four different clips, so the same-clip guard stays out of the way and the three sources are
    // used as 0, 1, 2 and 0 again.
    audio->playEffectClip(AudioEffectClips::Click, false);
    audio->playEffectClip(AudioEffectClips::Jump, false);
    audio->playEffectClip(AudioEffectClips::Landing, false);
    audio->playEffectClip(AudioEffectClips::Bling, false);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"Effect0:Click", "Effect1:Jump", "Effect2:Landing",
                                                    "Effect0:Bling"}));
    // The index names the source for the next effect: after the fourth play on source 0 it is 1.
    EXPECT_EQ(audio->currentEffectSourceIndex, 1);
    EXPECT_EQ(audio->previousEffectClip, AudioEffectClips::Bling);
    EXPECT_EQ(log.Count("varnels----clipClick"), 1);
}

TEST_F(AudioSystemTest, PlayingEffectsOnceWarmAllocatesNothingAndEveryOneIsHeard) {
    const AudioEffectClips clips[] = {AudioEffectClips::Click, AudioEffectClips::Jump, AudioEffectClips::Landing,
                                      AudioEffectClips::Bling};
    const auto playAll = [&] {
        for (AudioEffectClips clip : clips) audio->playEffectClip(clip, false);
        // The second pass takes the route with a volume and a varied pitch, so both ways of
        // playing are measured.
        for (AudioEffectClips clip : clips) audio->playEffectClip(clip, true, 0.5f, true);
    };
    // Two rounds, the sounds heard out after each, bring every source to its most voices at once.
    for (int warm = 0; warm < 2; ++warm) {
        playAll();
        Frames(60);
    }
    // Earlier events go, so OneShots lists the counted round alone, and the log is stopped so that
    // its stored text does not add to the count.
    engine::AudioModule::nullBackend()->ClearEvents();
    log.Stop();
    long allocations = 0;
    {
        // The count is read inside this scope, and the checks wait until after it because the
        // vectors and strings they build allocate.
        const allocation_counter::CountedAllocations counted;
        playAll();
        allocations = counted.Count();
    }
    EXPECT_EQ(allocations, 0);
    // Two warm rounds of eight plays make 16, and 16 modulo three sources is 1, so this round
    // begins at Effect1.
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"Effect1:Click", "Effect2:Jump", "Effect0:Landing", "Effect1:Bling",
                                                    "Effect2:Click", "Effect0:Jump", "Effect1:Landing", "Effect2:Bling"}));
}

TEST_F(AudioSystemTest, TheSameEffectWithinTheGuardWindowPlaysOnce) {
    struct Case {
        const char* what;
        float timeScale;
        int framesBetween;
        bool force;
        int expectedPlays;
    };
    // 1/60 s frames against the 0.1 s window.
    const std::vector<Case> cases = {
        {"same frame", 1.0f, 0, false, 1},
        {"same frame, forced", 1.0f, 0, true, 2},
        {"inside the window", 1.0f, 4, false, 1},
        {"after the window", 1.0f, 8, false, 2},
        {"paused time holds the window", 0.0f, 30, false, 1},
        {"paused time, forced", 0.0f, 30, true, 2},
    };
    // Four frames are 0.067 s, inside the 0.1 s window, and eight are 0.133 s, past it. At time
    // scale 0 the window does not shrink, so even 30 frames leave the repeat blocked unless
    // forced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AudioModule::nullBackend()->ClearEvents();
        engine::Time::setTimeScale(c.timeScale);
        // The guard needs both the last clip and the time left; resetting both lets the first
        // Click of each case play, whatever the case before left behind.
        audio->soundEffectDelay = 0.0f;
        audio->previousEffectClip = AudioEffectClips::None;
        audio->playEffectClip(AudioEffectClips::Click, false);
        Frames(c.framesBetween);
        audio->playEffectClip(AudioEffectClips::Click, c.force);
        EXPECT_EQ(static_cast<int>(OneShots().size()), c.expectedPlays);
    }
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::setTimeScale(1.0f);

    // A different clip is never held back.
    engine::AudioModule::nullBackend()->ClearEvents();
    audio->playEffectClip(AudioEffectClips::Jump, false);
    audio->playEffectClip(AudioEffectClips::Landing, false);
    EXPECT_EQ(OneShots().size(), 2u);
}

TEST_F(AudioSystemTest, TheEffectsSwitch) {
    audio->playEffectClip(AudioEffectClips::Jump, false);
    // Ten frames let Jump's 0.1 s window run out, so the full delay found later was set while the
    // sounds were off.
    Frames(10);
    engine::AudioModule::nullBackend()->ClearEvents();

    audio->enabledSounds(false);
    for (const auto& source : audio->effectSources) EXPECT_FALSE(source->enabled());
    audio->playEffectClip(AudioEffectClips::Click, false);
    EXPECT_TRUE(OneShots().empty());
    EXPECT_EQ(audio->previousEffectClip, AudioEffectClips::Jump);
    EXPECT_FLOAT_EQ(audio->soundEffectDelay, AudioSystem::kSameEffectGuardSeconds) << "the window restarts";
    EXPECT_FALSE(audio->CreateLoopingEffectSound(AudioEffectLoopingClips::Wind, 1.0f, 1.0f, false, 0.0f));

    EXPECT_TRUE(audio->setSoundsOnOff());
    for (const auto& source : audio->effectSources) EXPECT_TRUE(source->enabled());
    Frames(10);
    audio->playEffectClip(AudioEffectClips::Click, false);
    // Jump used Effect0, and the Click dropped while off did not move the rotation, so this one
    // lands on Effect1.
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"Effect1:Click"}));
}

TEST_F(AudioSystemTest, AMissingEffectClipStillAdvancesTheRotation) {
    audio->playEffectClip(AudioEffectClips::Stop, false);
    EXPECT_EQ(log.Count("Audio clip was null: Stop"), 1);
    EXPECT_TRUE(OneShots().empty());
    // Unlike an effect dropped by the switch, a missing clip has already used up its turn: the
    // index goes from 0 to 1 with nothing heard.
    EXPECT_EQ(audio->currentEffectSourceIndex, 1);
    audio->playEffectClip(AudioEffectClips::Click, false);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"Effect1:Click"}));
}

TEST_F(AudioSystemTest, EffectsWithVolumeAndPitch) {
    for (auto& source : audio->effectSources) source->volume = 0.6f;
    // A volume of 0 does not mean silent: the source's own 0.6 serves as the one-shot volume, so
    // the back end hears 0.6 x 0.6 = 0.36.
    audio->playEffectClip(AudioEffectClips::Click, false, 0.0f, false);
    audio->playEffectClip(AudioEffectClips::Jump, false, 0.4f, true);
    const auto starts = engine::AudioModule::nullBackend()->EventsOf(engine::AudioEvent::Kind::Start);
    ASSERT_EQ(starts.size(), 2u);
    // The back end hears source volume x one-shot volume.
    EXPECT_NEAR(starts[0].volume, 0.6f * 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(audio->effectSources[0]->pitch, 1.0f);
    // The last argument varies the sound a little: the one-shot volume lies within 0.05 of 0.4,
    // heard as 0.24 give or take 0.03, and the pitch within 0.05 of 1.
    EXPECT_NEAR(starts[1].volume, 0.6f * 0.4f, 0.6f * 0.05f + 1e-5f);
    EXPECT_GE(audio->effectSources[1]->pitch, 0.95f);
    EXPECT_LE(audio->effectSources[1]->pitch, 1.05f);
}

TEST_F(AudioSystemTest, WithoutEffectSourcesOrMixerItStaysQuietAndWhole) {
    AudioSystem::instance = nullptr;
    engine::SceneObject* object = engine::SceneObject::Create("Bare");
    object->SetActive(false);
    auto* bare = object->AddComponent<AudioSystem>();
    object->SetActive(true);
    EXPECT_EQ(bare->effectSourcesCount, 0);
    // With no sources the rotation has a count of 0 to wrap around, so these calls must stop
    // before taking a remainder or an index.
    bare->playEffectClip(AudioEffectClips::Click, false);
    bare->playEffectClip(AudioEffectClips::Jump, false, 0.5f, true);
    bare->playBackgroundMusic(BackgroundMusic::Menu, -1.0f, ".wav", true);
    bare->enableMusic(false);
    bare->pauseSounds();
    bare->ClearLoopingEffectSound();
    Frames(3);
    EXPECT_TRUE(OneShots().empty());

    // The looping effect still plays; the filter frequency is only bookkept.
    EXPECT_FLOAT_EQ(bare->currentLowPassFilterFreq, AudioSystem::kOpenLowPassFreq);
    ASSERT_TRUE(bare->CreateLoopingEffectSound(AudioEffectLoopingClips::Wind, 1.0f, 1.0f, true, 300.0f));
    // Waits for the load, but at most ten frames, so a failed load ends in the assert below and
    // not in an endless loop.
    for (int i = 0; i < 10 && !bare->loopingEffectSound; ++i) Frame();
    ASSERT_TRUE(bare->loopingEffectSound);
    EXPECT_FLOAT_EQ(bare->currentLowPassFilterFreq, AudioSystem::kOpenLowPassFreq) << "no music source to muffle";
    bare->SetLoopingSoundVolume(1.0f, 0.5f, 7000.0f);
    bare->ClearLoopingEffectSound();
    EXPECT_FLOAT_EQ(bare->currentLowPassFilterFreq, AudioSystem::kOpenLowPassFreq);
    // Reported once over the whole test, not at each call that would have touched the filter.
    EXPECT_EQ(log.Count("AudioSystem has no mixer"), 1);
}

TEST_F(AudioSystemTest, TheLatestInstanceIsTheSharedOne) {
    EXPECT_EQ(AudioSystem::instance.Get(), audio);
    // A second instance is reported but not refused: it takes over the shared reference.
    AudioSystem* second = AudioSystem::Create(nullptr, 1);
    EXPECT_EQ(log.Count("multiple instances of AudioSystem"), 1);
    EXPECT_EQ(AudioSystem::instance.Get(), second);
    // It survives scene loads.
    EXPECT_EQ(second->gameObject()->scene(), engine::SceneManager::SurvivorScene());
}

TEST_F(AudioSystemTest, PauseHoldsTheActiveSources) {
    audio->playBackgroundMusic(BackgroundMusic::Menu, -1.0f, ".wav", true);
    ASSERT_TRUE(FramesUntilMusic("Menu"));
    audio->playEffectClip(AudioEffectClips::Click, false);
    audio->pauseSounds();
    EXPECT_TRUE(music()->isPaused());
    EXPECT_TRUE(audio->effectSources[0]->isPaused());
    // The position must stand still for five frames and then move on from here, which tells a
    // pause from a stop and restart.
    const float held = music()->time();
    Frames(5);
    EXPECT_FLOAT_EQ(music()->time(), held);
    audio->unpauseSounds();
    Frames(2);
    EXPECT_GT(music()->time(), held);
    EXPECT_FALSE(audio->effectSources[0]->isPaused());
}

// -- The looping effect

TEST_F(AudioSystemTest, TheLoopingEffectLowersAndMufflesTheMusic) {
    audio->playBackgroundMusic(BackgroundMusic::Game, -1.0f, ".wav", true);
    ASSERT_TRUE(FramesUntilMusic("Game"));
    // Read from the mixer before anything is muffled; this is the value restored when the looping
    // effect ends.
    EXPECT_FLOAT_EQ(audio->currentLowPassFilterFreq, kMixerOwnFreq);

    // The arguments as the checks below show them: the effect's own volume 0, the music at 0.5 of
    // its target, and the filter lowered to 300 Hz.
    EXPECT_TRUE(audio->CreateLoopingEffectSound(AudioEffectLoopingClips::Wind, 0.0f, 0.5f, true, 300.0f));
    // Refused although nothing sounds yet: the slot is taken from the moment the load begins.
    EXPECT_FALSE(audio->CreateLoopingEffectSound(AudioEffectLoopingClips::Spin, 1.0f, 1.0f, false, 0.0f));
    EXPECT_EQ(log.Count("Tried to create another looping effect sound when old was still alive"), 1);
    for (int i = 0; i < 10 && !audio->loopingEffectSound; ++i) Frame();
    ASSERT_TRUE(audio->loopingEffectSound);
    EXPECT_FALSE(audio->LoopingSoundLoadHandle.IsValid());
    engine::AudioSource* loop = audio->loopingEffectSound.Get();
    EXPECT_EQ(loop->clip()->name(), "Wind");
    EXPECT_TRUE(loop->loop);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FLOAT_EQ(loop->volume, 0.0f);
    EXPECT_FLOAT_EQ(music()->volume, 0.5f * audio->targetVolume);
    EXPECT_FLOAT_EQ(MixerFreq(), 300.0f);
    EXPECT_FALSE(audio->CreateLoopingEffectSound(AudioEffectLoopingClips::Spin, 1.0f, 1.0f, false, 0.0f));

    // Raised towards 7000 Hz; a lower product leaves the filter alone.
    struct Step {
        float volume, muffle, target, expectedFreq;
    };
    for (const Step s : {Step{0.5f, 0.5f, 7000.0f, 3500.0f}, Step{0.7f, 0.1f, 7000.0f, 3500.0f},
                         Step{0.9f, 0.0f, 7000.0f, 3500.0f}, Step{1.0f, 1.0f, 7000.0f, 7000.0f}}) {
        // The wanted frequency is muffle times target, applied only when higher than the current
        // one: 0.5 x 7000 = 3500, then 700 and 0 are ignored, then 7000. The volume follows at
        // each step.
        audio->SetLoopingSoundVolume(s.volume, s.muffle, s.target);
        EXPECT_FLOAT_EQ(loop->volume, audio->targetVolume * s.volume);
        EXPECT_FLOAT_EQ(audio->currentLowPassFilterFreq, s.expectedFreq);
        EXPECT_FLOAT_EQ(MixerFreq(), s.expectedFreq);
    }

    audio->ClearLoopingEffectSound();
    EXPECT_FALSE(audio->loopingEffectSound);
    // Ending the effect undoes both changes at once: the filter returns to the mixer's own value
    // and the music to its target.
    EXPECT_FLOAT_EQ(MixerFreq(), kMixerOwnFreq);
    EXPECT_FLOAT_EQ(audio->currentLowPassFilterFreq, kMixerOwnFreq);
    EXPECT_FLOAT_EQ(music()->volume, audio->targetVolume);
    // Removal completes with the frames that follow, so the voices are checked only after two.
    Frames(2);
    for (const auto& voice : engine::AudioModule::nullBackend()->liveVoices()) EXPECT_NE(voice.clip, "Wind");
    // A new one can start.
    EXPECT_TRUE(audio->CreateLoopingEffectSound(AudioEffectLoopingClips::SpittingFire, 1.0f, 1.0f, false, 0.0f));
}

TEST_F(AudioSystemTest, AMusicRequestEndsTheLoopingEffect) {
    audio->playBackgroundMusic(BackgroundMusic::Game, -1.0f, ".wav", true);
    ASSERT_TRUE(FramesUntilMusic("Game"));
    ASSERT_TRUE(audio->CreateLoopingEffectSound(AudioEffectLoopingClips::SpittingFire, 1.0f, 0.5f, false, 0.0f));
    for (int i = 0; i < 10 && !audio->loopingEffectSound; ++i) Frame();
    ASSERT_TRUE(audio->loopingEffectSound);
    EXPECT_FLOAT_EQ(MixerFreq(), kMixerOwnFreq) << "no muffling asked for";

    // The same track: nothing else happens, but the looping effect ends.
    audio->playBackgroundMusic(BackgroundMusic::Game, -1.0f, ".wav", true);
    EXPECT_FALSE(audio->loopingEffectSound);
    EXPECT_FLOAT_EQ(music()->volume, audio->targetVolume);
    EXPECT_EQ(MusicStarts("Game"), 1);
}

TEST_F(AudioSystemTest, ALoopingEffectEndedWhileLoadingNeverSounds) {
    ASSERT_TRUE(audio->CreateLoopingEffectSound(AudioEffectLoopingClips::Wind, 1.0f, 1.0f, true, 300.0f));
    audio->ClearLoopingEffectSound();
    // Clearing during the load has to drop the handle as well; the ten frames would otherwise let
    // the clip arrive and start.
    EXPECT_FALSE(audio->LoopingSoundLoadHandle.IsValid());
    Frames(10);
    EXPECT_FALSE(audio->loopingEffectSound);
    EXPECT_FLOAT_EQ(MixerFreq(), kMixerOwnFreq);
}

TEST_F(AudioSystemTest, AMissingLoopingClipCreatesNothingAndFreesTheSlot) {
    // True means only that the load began; that the clip is missing turns out later.
    ASSERT_TRUE(audio->CreateLoopingEffectSound(AudioEffectLoopingClips::Countdown, 1.0f, 0.5f, true, 300.0f));
    Frames(10);
    EXPECT_FALSE(audio->loopingEffectSound);
    EXPECT_FALSE(audio->LoopingSoundLoadHandle.IsValid());
    EXPECT_EQ(log.Count("Tried to create another"), 0);
    // The filter is changed only once a clip has arrived, so a failed load leaves nothing to undo.
    EXPECT_FLOAT_EQ(MixerFreq(), kMixerOwnFreq);
    EXPECT_TRUE(audio->CreateLoopingEffectSound(AudioEffectLoopingClips::Wind, 1.0f, 1.0f, false, 0.0f));
}

TEST_F(AudioSystemTest, WithTheMusicOffTheLoopingEffectLeavesItAlone) {
    audio->enableMusic(false);
    ASSERT_TRUE(audio->CreateLoopingEffectSound(AudioEffectLoopingClips::Wind, 1.0f, 0.25f, true, 300.0f));
    for (int i = 0; i < 10 && !audio->loopingEffectSound; ++i) Frame();
    ASSERT_TRUE(audio->loopingEffectSound);
    // The 0.25 for the music and the 300 Hz are both ignored while the music is off; applied, they
    // would show in these two checks.
    EXPECT_FLOAT_EQ(music()->volume, audio->targetVolume);
    EXPECT_FLOAT_EQ(MixerFreq(), kMixerOwnFreq);
}

}  // namespace
}  // namespace audiosystemtest

namespace audiosystemtest {
namespace {

// The first scene's audio object as content authors it: sources, parent and mixer by reference.
TEST_F(AudioSystemTest, AnAuthoredAudioObjectCollectsItsSources) {
    // Makes the component types known by the names used in the prefab, so it must come before the
    // load.
    Brivo::RegisterAppRootComponents();
    apptest::TempContent content({
        {"Audio/Main.mixer", R"({"exposed": {"LowPassFilterFreq": 18000}})"},
        {"Prefabs/Audio.prefab", R"({
            "name": "Main",
            "children": [{
                "name": "Audio",
                "components": [
                    {"type": "AudioSource", "fields": {"volume": 0.7, "playOnAwake": false}},
                    {"type": "AudioSystem", "fields": {"musicSource": "Audio", "effectSourcesParent": "Audio/Effects",
                                                       "mixer": "Audio/Main.mixer"}}
                ],
                "children": [
                    {"name": "Effects", "children": [
                        {"name": "A", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
                        {"name": "Plain"},
                        {"name": "B", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]}
                    ]}
                ]
            }]
        })"},
    });
    engine::AssetStore::SetContentRoot(content.root());
    std::string error;
    auto prefab = engine::AssetStore::Load<engine::TemplateAsset>("Prefabs/Audio.prefab", &error);
    ASSERT_TRUE(prefab) << error;
    AudioSystem::instance = nullptr;
    engine::SceneObject* root = prefab->Instantiate();
    ASSERT_TRUE(root);
    auto* authored = root->GetComponentInChildren<AudioSystem>();
    ASSERT_TRUE(authored);
    // Kept across scene loads where it was authored.
    EXPECT_EQ(authored->transform()->parent(), root->transform());
    // The whole root moves to the survivor scene; moving the audio child alone would have cost it
    // its parent.
    EXPECT_EQ(root->scene(), engine::SceneManager::SurvivorScene());
    EXPECT_EQ(AudioSystem::instance.Get(), authored);
    // Taken from the authored volume of the music source, as the filter frequency below is from
    // the mixer's exposed value.
    EXPECT_FLOAT_EQ(authored->targetVolume, 0.7f);
    EXPECT_FLOAT_EQ(authored->currentLowPassFilterFreq, 18000.0f);
    // Children of Effects are taken in their order and Plain, which has no source, is skipped: A
    // becomes 0 and B becomes 1.
    ASSERT_EQ(authored->effectSourcesCount, 2);
    EXPECT_EQ(authored->effectSources[0]->gameObject()->name(), "A");
    EXPECT_EQ(authored->effectSources[1]->gameObject()->name(), "B");
    authored->playEffectClip(AudioEffectClips::Click, false);
    authored->playEffectClip(AudioEffectClips::Jump, false);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"A:Click", "B:Jump"}));
}

// -- The run's sound

TEST_F(AudioSystemTest, TheRunIsHeardThroughTheSystemInPlaceAndDroppedWithoutOne) {
    Brivo::RunAudio& run = Brivo::RunContext::Current().Audio();
    run.playEffectClip(AudioEffectClips::Click, false);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"Effect0:Click"}));
    run.playBackgroundMusic(BackgroundMusic::Game, -1.0f, ".wav", true);
    ASSERT_TRUE(FramesUntilMusic("Game"));
    ASSERT_TRUE(run.CreateLoopingEffectSound(AudioEffectLoopingClips::Wind, 0.0f, 0.5f, false, 0.0f));
    for (int i = 0; i < 10 && !audio->loopingEffectSound; ++i) Frame();
    ASSERT_TRUE(audio->loopingEffectSound);
    run.SetLoopingSoundVolume(0.5f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(audio->loopingEffectSound.Get()->volume, audio->targetVolume * 0.5f);
    run.ClearLoopingEffectSound();
    EXPECT_FALSE(audio->loopingEffectSound);

    // The run looks up the shared instance when called rather than keeping it, so from here its
    // requests go nowhere and the looping one reports false.
    AudioSystem::instance = nullptr;
    run.playEffectClip(AudioEffectClips::Jump, true);
    run.playBackgroundMusic(BackgroundMusic::Win, -1.0f, ".wav", false);
    EXPECT_FALSE(run.CreateLoopingEffectSound(AudioEffectLoopingClips::Wind, 1.0f, 1.0f, false, 0.0f));
    run.SetLoopingSoundVolume(1.0f, 1.0f, 7000.0f);
    run.ClearLoopingEffectSound();
    Frames(3);
    // The events were not cleared, so the single Click from the start must still be the only one.
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"Effect0:Click"}));
    EXPECT_EQ(MusicName(), "Game");
    EXPECT_EQ(MusicStarts("Win"), 0);
}

}  // namespace
}  // namespace audiosystemtest
