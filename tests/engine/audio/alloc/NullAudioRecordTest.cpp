// Counts every heap allocation of this program, to pin that the headless audio record keeps what
// would play without allocating once it has seen the names, also past the end of its ring, and
// that mixer values are set by name without building one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::AudioEvent;
using engine::NullAudioBackend;

// Names past the short-string buffer, as the game's clips and mixers have.
const std::string kClipName = "Sfx_Collectable_Coin_Pickup_Long";
const std::string kMixerName = "MainMixer_For_Headless_Runs";
const std::string kParameter = "LowPassFilterFrequency";

// The clip and the mixer are built before counting starts, so their own allocations stay out of
// the result.
struct Sounds {
    std::shared_ptr<engine::AudioClip> clip = std::make_shared<engine::AudioClip>(kClipName, 1, 22050, std::vector<std::int16_t>(64));
    engine::AudioMixer mixer{kMixerName};

    // One voice's whole life and a mixer value: six events.
    void Play(NullAudioBackend& backend, engine::VoiceId id, float value) const {
        // The start holds a plain pointer to the clip and keeps nothing alive; Sounds goes on
        // owning it.
        engine::VoiceStart start;
        start.id = id;
        start.clip = clip.get();
        start.volume = 0.5f;
        backend.StartVoice(start);
        backend.UpdateVoice(id, 0.25f, 1.0f, false);
        backend.PauseVoice(id, true);
        backend.PauseVoice(id, false);
        backend.SetMixerFloat(mixer, kParameter, value);
        backend.EndVoice(id);
    }
};

TEST(NullAudioRecord, RecordsWithoutAllocatingAndKeepsTheNewestEventsInOrder) {
    const Sounds sounds;
    NullAudioBackend backend;
    // Left uncounted: whatever the back end allocates on first meeting the clip, mixer and
    // parameter names happens here.
    sounds.Play(backend, 1, 0.0f);
    // The division drops at most 5 events and the 10 extra rounds add 60, so the counted part
    // alone records at least 55 more events than the ring holds. The 6 must match the number of
    // events in Play.
    constexpr std::size_t kRounds = NullAudioBackend::kMaxEvents / 6 + 10;
    long allocations = 0;
    {
        // The count covers just this scope. The event copies and the expectations, which may
        // allocate, come after it.
        allocation_counter::CountedAllocations counted;
        // Ids run from 2 to kRounds + 1 and values from 0 to kRounds - 1; the checks on the newest
        // events rest on both.
        for (std::size_t i = 0; i < kRounds; ++i) sounds.Play(backend, 2 + i, static_cast<float>(i));
        allocations = counted.Count();
    }
    EXPECT_EQ(allocations, 0) << "allocations recording sound events";

    const std::vector<AudioEvent> events = backend.events();
    ASSERT_EQ(events.size(), NullAudioBackend::kMaxEvents) << "the oldest events are dropped";
    EXPECT_EQ(events.back().kind, AudioEvent::Kind::End);
    EXPECT_EQ(events.back().voice, 1 + kRounds);
    EXPECT_EQ(events.back().clip, kClipName) << "an event names its voice's clip";
    const std::vector<AudioEvent> mixed = backend.EventsOf(AudioEvent::Kind::MixerFloat);
    ASSERT_FALSE(mixed.empty());
    EXPECT_EQ(mixed.back().mixer, kMixerName);
    EXPECT_EQ(mixed.back().parameter, kParameter);
    EXPECT_FLOAT_EQ(mixed.back().value, static_cast<float>(kRounds - 1));
    // A round records one mixer value, one higher than the round before, so a step other than 1
    // means an event lost or out of order. The uncounted round wrote 0 as well, like the first
    // counted one, but its events have been pushed out by now.
    for (std::size_t i = 1; i < mixed.size(); ++i) ASSERT_EQ(mixed[i].value, mixed[i - 1].value + 1) << "oldest first, none lost, at " << i;

    EXPECT_TRUE(backend.liveVoices().empty()) << "every voice ended";
    backend.ClearEvents();
    EXPECT_TRUE(backend.events().empty());
    sounds.Play(backend, 9, 3.0f);
    ASSERT_EQ(backend.events().size(), 6u) << "recording starts over after a clear";
    EXPECT_EQ(backend.events().front().kind, AudioEvent::Kind::Start);
}

TEST(NullAudioRecord, LiveVoicesKeepTheirStartOrderAndLatestValues) {
    const Sounds sounds;
    NullAudioBackend backend;
    for (engine::VoiceId id : {3u, 5u, 8u}) {
        engine::VoiceStart start;
        start.id = id;
        start.clip = sounds.clip.get();
        start.loop = id == 5;
        backend.StartVoice(start);
    }
    backend.UpdateVoice(8, 0.75f, 1.5f, true);
    backend.PauseVoice(3, true);
    backend.StopVoice(5);
    backend.StopVoice(5);  // twice: nothing more is recorded
    backend.UpdateVoice(42, 1, 1, false);  // never started: ignored

    // Voice 5 has been stopped and is gone. Voices 3 and 8 keep the order they started in,
    // although 8 was updated before 3 was paused.
    const auto live = backend.liveVoices();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0].id, 3u);
    EXPECT_TRUE(live[0].paused);
    EXPECT_EQ(live[1].id, 8u);
    EXPECT_FLOAT_EQ(live[1].volume, 0.75f);
    EXPECT_FLOAT_EQ(live[1].pitch, 1.5f);
    EXPECT_TRUE(live[1].loop);
    EXPECT_EQ(live[1].clip, kClipName);
    EXPECT_EQ(backend.EventsOf(AudioEvent::Kind::Stop).size(), 1u);
    EXPECT_TRUE(backend.EventsOf(AudioEvent::Kind::Stop).front().loop) << "the stop carries the voice's last values";
}

TEST(NullAudioRecord, MixerValuesAreSetByNameWithoutBuildingOne) {
    // The record read below must hold this test's events alone, so the module is reset before
    // Install, and once more at the end so that later tests do not find them.
    engine::AudioModule::ResetForTests();
    engine::AudioModule::Install();
    engine::AudioMixer mixer(kMixerName);
    mixer.ExposeParameter(kParameter, 22000);
    // A plain C string: if SetFloat took a std::string, a call would have to build one. At 22
    // characters the name is longer than the 15 that libstdc++ keeps inline, so there it would
    // show as an allocation.
    static constexpr const char* kByPointer = "LowPassFilterFrequency";
    ASSERT_TRUE(mixer.SetFloat(kByPointer, 100));
    long allocations = 0;
    float value = 0;
    {
        allocation_counter::CountedAllocations counted;
        for (int i = 0; i < 100; ++i) mixer.SetFloat(kByPointer, static_cast<float>(i));
        mixer.GetFloat(kByPointer, value);
        mixer.ClearFloat(kByPointer);
        allocations = counted.Count();
    }
    EXPECT_EQ(allocations, 0) << "allocations setting a mixer value by a name that is not a std::string";
    EXPECT_FLOAT_EQ(value, 99);
    const auto told = engine::AudioModule::nullBackend()->EventsOf(AudioEvent::Kind::MixerFloat);
    // One set before the count, 100 in the loop and one clear make 102; exposing the parameter and
    // reading it record nothing.
    ASSERT_EQ(told.size(), 102u);
    EXPECT_EQ(told.back().parameter, kParameter);
    EXPECT_FLOAT_EQ(told.back().value, 22000) << "the clear tells the mixer's own value";
    engine::AudioModule::ResetForTests();
}

}  // namespace
