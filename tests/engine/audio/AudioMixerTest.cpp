/*
 * Checks how a mixer's exposed parameters are set, read and cleared, and which of those calls
 * reach the audio back end. One mixer is loaded from a file in a temporary content root, another
 * is built in code. The null back end's event list shows what was passed on.
 */
#include <cmath>
#include <map>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::AudioTest;
using engine::AudioEvent;
using engine::AudioMixer;

// Two sets come before the clear, so that falling back to the previous value, 300, instead of the
// file's 22000 would be noticed.
TEST_F(AudioTest, ClearingAMixerParameterBringsBackTheMixersOwnValue) {
    const audiotest::TempContent content(std::map<std::string, std::string>{
        {"Audio/Main.mixer", R"({"exposed": {"LowPassFilterFreq": 22000, "MusicVolume": 0}})"}});
    auto mixer = engine::AssetStore::Load<AudioMixer>("Audio/Main.mixer");
    ASSERT_TRUE(mixer);
    float value = -1;
    ASSERT_TRUE(mixer->GetFloat("LowPassFilterFreq", value));
    EXPECT_FLOAT_EQ(value, 22000);

    EXPECT_TRUE(mixer->SetFloat("LowPassFilterFreq", 300));
    EXPECT_TRUE(mixer->SetFloat("LowPassFilterFreq", 7000));
    mixer->GetFloat("LowPassFilterFreq", value);
    EXPECT_FLOAT_EQ(value, 7000);
    EXPECT_TRUE(mixer->ClearFloat("LowPassFilterFreq"));
    mixer->GetFloat("LowPassFilterFreq", value);
    EXPECT_FLOAT_EQ(value, 22000);
    EXPECT_TRUE(mixer->ClearFloat("LowPassFilterFreq")) << "clearing twice is harmless";
    mixer->GetFloat("MusicVolume", value);
    EXPECT_FLOAT_EQ(value, 0) << "other parameters are untouched";

    const auto told = Backend().EventsOf(AudioEvent::Kind::MixerFloat);
    // Two sets and two clears make four events; loading and reading add none. The first clear, at
    // index 2, sends the restored 22000.
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[0].mixer, "Main");
    EXPECT_EQ(told[0].parameter, "LowPassFilterFreq");
    EXPECT_FLOAT_EQ(told[1].value, 7000);
    EXPECT_FLOAT_EQ(told[2].value, 22000);
}

// Names must match exactly, including case, and refused calls must not reach the back end.
TEST_F(AudioTest, ParametersThatAreNotExposedAreRefused) {
    AudioMixer mixer("Mixer");
    mixer.ExposeParameter("LowPassFilterFreq", 22000);
    float value = 5;
    EXPECT_FALSE(mixer.SetFloat("LowPassFilterFrequency", 300));
    EXPECT_FALSE(mixer.GetFloat("LowPassFilterFrequency", value));
    // A failed read leaves the caller's variable as it was.
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FALSE(mixer.ClearFloat("lowpassfilterfreq"));
    // The name is exposed here; it is the value, not a number, that is refused, and the old value
    // stays.
    EXPECT_FALSE(mixer.SetFloat("LowPassFilterFreq", std::nanf("")));
    mixer.GetFloat("LowPassFilterFreq", value);
    EXPECT_FLOAT_EQ(value, 22000);
    EXPECT_TRUE(Backend().EventsOf(AudioEvent::Kind::MixerFloat).empty());

    const audiotest::TempContent content(
        std::map<std::string, std::string>{{"Audio/Bad.mixer", R"({"exposed": {"LowPassFilterFreq": "high"}})"}});
    std::string error;
    // A value of the wrong type fails the whole load, with the parameter named in the error.
    EXPECT_FALSE(engine::AssetStore::Load<AudioMixer>("Audio/Bad.mixer", &error));
    EXPECT_NE(error.find("\"LowPassFilterFreq\" must be a number"), std::string::npos) << error;
}

}  // namespace
