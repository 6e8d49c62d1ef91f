/*
 * Plays clips and one-shots on audio sources and checks the result from two sides: what the source
 * reports and which voices and events the null back end recorded. Time moves only through Frames,
 * 0.1 s a step, so the expected positions can be worked out by hand. The events pile up over a
 * whole test, which is why several checks look at counts or at the last entry.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/assets/TemplateAsset.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::AudioTest;
using audiotest::Clip;
using engine::AudioEvent;
using engine::AudioSource;

// Frames are 0.1 s; clip lengths sit between frame ends so float sums cannot tip a case.
TEST_F(AudioTest, AClipPlaysForItsLengthOverPitchThenStops) {
    // The 0.42 s clip lasts 0.42 / pitch: 0.42 s at 1, 0.21 s at 2, 0.84 s at 0.5 and 0.14 s at 3,
    // which gives 4, 2, 8 and 1 whole frames before the end.
    struct Case {
        float pitch;
        int lastPlayingFrame;  // isPlaying after this many frames, not after one more
    };
    for (const Case c : {Case{1.0f, 4}, Case{2.0f, 2}, Case{0.5f, 8}, Case{3.0f, 1}}) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch));
        // The fixture's set-up runs once per test, not per case, so the loop is reset here and
        // given its frame length again.
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
        AudioSource* s = MakeSource("Music", Clip("Menu", 0.42f));
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        Frames(c.lastPlayingFrame);
        EXPECT_TRUE(s->isPlaying());
        // Position is counted in clip seconds, not in elapsed time: at pitch 2, two frames reach
        // 0.4 s.
        EXPECT_NEAR(s->time(), 0.1f * c.pitch * c.lastPlayingFrame, 1e-4f);
        Frames(1);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->time(), 0.0f);
        ASSERT_FALSE(Backend().EventsOf(AudioEvent::Kind::End).empty());
        // Events of earlier cases are still in the list, so only the last one belongs to this
        // case.
        EXPECT_EQ(Backend().EventsOf(AudioEvent::Kind::End).back().clip, "Menu");
        // Removes the source so that the next case runs without it.
        engine::SceneObject::DestroyImmediate(s->gameObject());
    }
}

TEST_F(AudioTest, ALoopingClipWrapsAroundAndKeepsPlaying) {
    AudioSource* s = MakeSource("Wind", Clip("Wind", 0.42f));
    s->loop = true;
    s->Play();
    Frames(7);
    EXPECT_TRUE(s->isPlaying());
    // Seven frames make 0.7 s, and one lap of 0.42 s taken off leaves 0.28 s.
    EXPECT_NEAR(s->time(), 0.28f, 1e-4f);
    s->loop = false;  // the lap under way is the last
    // Reaches 0.38 s, still inside the lap; the next frame would reach 0.48 s, past the end at
    // 0.42 s.
    Frames(1);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    const auto updates = Backend().EventsOf(AudioEvent::Kind::Update);
    // Wrapping around sends nothing to the back end; the one update is the change of `loop`.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_FALSE(updates[0].loop);
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheClipAndStopEndsThemAll) {
    AudioSource* s = MakeSource("Effects", Clip("Music", 2.0f));
    auto coin = Clip("Coin", 0.25f);
    s->Play();
    s->PlayOneShot(coin);
    s->PlayOneShot(coin, 0.5f);
    // Voices are listed in the order they started: the clip, then the two coins.
    auto live = Backend().liveVoices();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_FALSE(live[0].oneShot);
    EXPECT_TRUE(live[1].oneShot);
    EXPECT_FLOAT_EQ(live[2].volume, 0.5f);
    // The coins last 0.25 s, so they live through 0.2 s and are gone at 0.3 s, while the 2 s clip
    // runs on.
    Frames(2);
    EXPECT_EQ(s->oneShotCount(), 2);
    Frames(1);
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_EQ(Backend().liveVoices().size(), 1u);
    EXPECT_EQ(Backend().EventsOf(AudioEvent::Kind::End).size(), 2u);
    EXPECT_TRUE(s->isPlaying());

    s->PlayOneShot(coin);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Backend().liveVoices().empty());

    // This source has no clip of its own, which one-shots do not need.
    AudioSource* effectsOnly = MakeSource("Sfx");
    effectsOnly->PlayOneShot(coin);
    EXPECT_TRUE(effectsOnly->isPlaying()) << "a one-shot alone counts as playing";
    effectsOnly->PlayOneShot(nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "PlayOneShot was called with no clip"));
}

TEST_F(AudioTest, PauseHoldsTimeUntilUnPauseAndPlayRestartsFromTheStart) {
    AudioSource* s = MakeSource("Music", Clip("Game", 5.0f));
    s->Play();
    // The length of 0.35 s lets the coin outlast the pause at 0.2 s and the frame after it, then
    // end in the next one at 0.4 s. Had paused frames counted, it would be gone long before.
    s->PlayOneShot(Clip("Coin", 0.35f));
    Frames(2);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Frames(5);
    EXPECT_NEAR(s->time(), 0.2f, 1e-5f);
    EXPECT_EQ(s->oneShotCount(), 1);
    // One pause event for the clip and one for the one-shot, as each is a voice of its own.
    EXPECT_EQ(Backend().EventsOf(AudioEvent::Kind::Pause).size(), 2u);
    s->UnPause();
    Frames(1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
    Frames(1);
    EXPECT_EQ(s->oneShotCount(), 0);
    // The clip is still playing; Play does not carry on from there but goes back to 0.
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, SoundsRunOnUnscaledTimeSoAPausedGameDoesNotHoldThem) {
    AudioSource* s = MakeSource("Music", Clip("Game", 5.0f));
    s->Play();
    // At scale 0 game time stands still, yet three frames still move the sound by 0.3 s.
    engine::Time::setTimeScale(0.0f);
    Frames(3);
    engine::Time::setTimeScale(1.0f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
    engine::AudioListener::pause = true;
    Frames(3);
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f) << "the listener's pause holds every source";
}

TEST_F(AudioTest, ASourceThatIsOffDoesNotPlayAndSwitchingItOffStopsIt) {
    AudioSource* s = MakeSource("Music", Clip("Menu", 5.0f));
    s->setEnabled(false);
    // Playing a disabled source is refused with a warning, and no voice is started.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Logged(engine::LogType::Warning, "cannot play a disabled audio source"));
    EXPECT_TRUE(Backend().liveVoices().empty());

    s->setEnabled(true);
    s->Play();
    s->PlayOneShot(Clip("Coin", 1.0f));
    // Switching off ends the clip and the one-shot together.
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Backend().liveVoices().empty());

    // The flag is read at each switching on, not just the first: this source has been on before.
    s->playOnAwake = true;
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake plays its clip when switched on";
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VolumeMuteAndTheListenerReachTheBackEndAsTheEffectiveVolume) {
    AudioSource* s = MakeSource("Music", Clip("Menu", 5.0f));
    s->volume = 0.8f;
    s->Play();
    EXPECT_FLOAT_EQ(Backend().liveVoices()[0].volume, 0.8f);
    // Values above 1 are cut to 1 before they are sent; the listener's volume and mute come on
    // top, so 3.0 at a listener volume of 0.5 gives 0.5, not 1.5.
    s->volume = 3.0f;  // used as 1
    Frames(1);
    EXPECT_FLOAT_EQ(Backend().liveVoices()[0].volume, 1.0f);
    s->mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(Backend().liveVoices()[0].volume, 0.0f);
    EXPECT_NEAR(s->time(), 0.2f, 1e-5f) << "muted sources run on";
    s->mute = false;
    engine::AudioListener::volume = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(Backend().liveVoices()[0].volume, 0.5f);
    Frames(3);
    // Three updates: the raised volume, the mute, and the unmute together with the listener's
    // volume, which fall in one frame. The last three frames change nothing and send nothing.
    EXPECT_EQ(Backend().EventsOf(AudioEvent::Kind::Update).size(), 3u) << "only changes are sent";
}

TEST_F(AudioTest, AuthoredSourcesLoadTheirClipAndPlayOnAwake) {
    // The prefab names its clip by content key, so both files must sit under the same root.
    audiotest::TempContent content({
        {"Audio/Loop/Wind.wav", audiotest::SilentWav(0.5f)},
        {"Prefabs/Wind.prefab", R"({"name": "WindFx", "components": [
            {"type": "AudioSource", "fields": {"clip": "Audio/Loop/Wind.wav", "loop": true, "volume": 0.3}},
            {"type": "AudioListener"}]})"},
    });
    auto asset = engine::AssetStore::Load<engine::TemplateAsset>("Prefabs/Wind.prefab");
    ASSERT_TRUE(asset);
    engine::SceneObject* o = asset->Instantiate();
    ASSERT_TRUE(o);
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_TRUE(s->clip());
    EXPECT_EQ(s->clip()->name(), "Wind");
    // The file does not set playOnAwake, so it is on by default, and the sound starts within
    // Instantiate, before a frame has run.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(engine::AudioListener::enabledListeners().size(), 1u);
    const auto starts = Backend().EventsOf(AudioEvent::Kind::Start);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].source, "WindFx");
    // The authored volume is already in the start event, not sent as a later update.
    EXPECT_FLOAT_EQ(starts[0].volume, 0.3f);
}

}  // namespace
