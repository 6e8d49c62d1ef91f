/*
 * Plays the engine's sources through a mixing back end and checks the float samples that come out.
 * The fixture installs a fresh back end in AudioModule before a test body runs; the test builds
 * clips from a formula, plays them, and pulls output by hand with Mix, which is what moves the
 * clip position on. Play, Pause, UnPause and Stop are expected to show in the very next pull,
 * while a changed loop flag needs an engine frame first. Expected values follow from clip
 * position, pitch and volume, within a few 16-bit steps.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixingAudioBackend.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::MixingAudioBackend;

constexpr int kRate = 8000;

// The engine's sources played into a mixing back end whose output rate is the clips' rate, so an
// output frame is a clip frame at pitch 1.
class MixingTest : public audiotest::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        mixer_ = std::make_shared<MixingAudioBackend>(kRate);
        engine::AudioModule::SetBackend(mixer_);
    }

    // Interleaved stereo, `frames` long.
    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2, 7.0f);  // garbage the mix must overwrite
        mixer_->Mix(out);
        return out;
    }

    // A mono clip whose samples are f(i).
    template <class F>
    static std::shared_ptr<AudioClip> Shaped(const std::string& name, int frames, F f, int channels = 1, int rate = kRate) {
        auto clip = AudioClip::Create(name, frames, channels, rate);
        std::vector<float> data(static_cast<std::size_t>(frames * channels));
        // f gets the index of the interleaved sample, not of the frame: in a stereo clip even i is
        // the left side and odd i the right, so 100 frames call it 200 times.
        for (int i = 0; i < frames * channels; ++i) data[static_cast<std::size_t>(i)] = f(i);
        clip->SetData(data, 0);
        return clip;
    }
    // The default 400 frames outlast the 64 the volume test pulls from a source, so no clip ends
    // while its level is being compared.
    static std::shared_ptr<AudioClip> Level(float value, int frames = 400) {
        return Shaped("Level", frames, [value](int) { return value; });
    }
    // Takes both sides of an interleaved buffer together. `from` counts floats, so 200 skips 100
    // frames; it must be less than the size, because the sum is divided by what is left.
    static double Rms(const std::vector<float>& s, std::size_t from) {
        double sum = 0;
        for (std::size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / double(s.size() - from));
    }

    // AudioModule is handed the same pointer, so a test that replaces the back end must install
    // the new one as well.
    std::shared_ptr<MixingAudioBackend> mixer_;
};

constexpr float kStep = 1.0f / 32767.0f;  // one 16-bit step

TEST_F(MixingTest, VolumesOfSourceOneShotAndListenerScaleTheMix) {
    // Expected is 0.5 times the source volume, held to at most 1, times the listener volume: 0.5 *
    // 1 * 0.25 = 0.125 for the quarter listener.
    struct Case {
        const char* name;
        float volume;
        float listener;
        bool mute;
        float expected;
    } cases[] = {
        {"full", 1.0f, 1.0f, false, 0.5f},
        {"half source", 0.5f, 1.0f, false, 0.25f},
        {"quarter listener", 1.0f, 0.25f, false, 0.125f},
        {"muted", 1.0f, 1.0f, true, 0.0f},
        {"over 1 is clamped", 4.0f, 1.0f, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioListener::volume = c.listener;
        AudioSource* s = MakeSource("Music", Level(0.5f));
        s->volume = c.volume;
        s->mute = c.mute;
        s->Play();
        for (float v : Mix(64)) EXPECT_NEAR(v, c.expected, 2 * kStep);
        engine::SceneObject::DestroyImmediate(s->gameObject());
        for (float v : Mix(8)) EXPECT_EQ(v, 0.0f) << "a destroyed source is silent";
    }
    // The listener volume is static and outlives a source, so it is put back to 1 here whatever
    // the table above ended on.
    engine::AudioListener::volume = 1.0f;
    // One-shots overlap the source's clip; the sum is clipped.
    AudioSource* s = MakeSource("Effects", Level(0.5f));
    s->Play();
    // 0.5 from the clip plus 0.4 * 0.5 from the one-shot gives 0.7.
    s->PlayOneShot(Level(0.4f), 0.5f);
    for (float v : Mix(32)) EXPECT_NEAR(v, 0.7f, 2 * kStep);
    // The first two sounds are still running, so the sum is 0.7 + 0.9 = 1.6, which is held at
    // exactly 1.
    s->PlayOneShot(Level(0.9f));
    for (float v : Mix(32)) EXPECT_EQ(v, 1.0f);
}

TEST_F(MixingTest, PitchResamplesAndRunsBackwardsWhenNegative) {
    const int n = 200;
    // Sample i holds i / 1000, so an output value tells which clip position it was read from.
    auto ramp = Shaped("Ramp", n, [](int i) { return float(i) / 1000.0f; });
    struct Case {
        float pitch;
        int framesSounding;
    } cases[] = {{1.0f, 200}, {2.0f, 100}, {0.5f, 400}, {-1.0f, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch));
        AudioSource* s = MakeSource("Music", ramp);
        s->pitch = c.pitch;
        s->Play();
        const std::vector<float> out = Mix(500);
        for (int k = 0; k < 500; ++k) {
            const float left = out[static_cast<std::size_t>(2 * k)];
            EXPECT_EQ(left, out[static_cast<std::size_t>(2 * k + 1)]) << "mono on both sides";
            if (k >= c.framesSounding) {
                EXPECT_EQ(left, 0.0f) << k;
                continue;
            }
            // Backwards the position counts down from n: at pitch -1, output frame 1 reads clip
            // frame 199.
            const float position = c.pitch > 0 ? k * c.pitch : float(n) + k * c.pitch;
            if (c.pitch < 0 && k == 0) continue;  // starts just inside the end
            // Between samples the value is interpolated: at pitch 0.5, frame 3 is position 1.5 and
            // gives 0.0015. Frame 399 is position 199.5, past the last sample, which is then held
            // at 0.199.
            EXPECT_NEAR(left, std::min(position, float(n - 1)) / 1000.0f, 3 * kStep) << k;
        }
        engine::SceneObject::DestroyImmediate(s->gameObject());
    }
}

TEST_F(MixingTest, LoopingWrapsAndStopPauseAndLoopChangesReachTheMix) {
    // 1000 frames: 0.125 s, longer than one engine frame, so the engine's clock does not end it first.
    auto ramp = Shaped("Ramp", 1000, [](int i) { return float(i) / 10000.0f; });
    AudioSource* s = MakeSource("Music", ramp);
    s->loop = true;
    s->Play();
    // 2500 frames wrap the 1000-frame clip twice and leave it at frame 500, where the pause must
    // hold it even though 50 silent frames are pulled.
    std::vector<float> out = Mix(2500);
    for (int k : {0, 999, 1000, 1500, 2499}) EXPECT_NEAR(out[static_cast<std::size_t>(2 * k)], float(k % 1000) / 10000.0f, 2 * kStep) << k;

    s->Pause();
    for (float v : Mix(50)) EXPECT_EQ(v, 0.0f);
    s->UnPause();
    EXPECT_NEAR(Mix(1)[0], 500.0f / 10000.0f, 2 * kStep) << "resumes where it paused";

    s->loop = false;
    Frames(1);  // the engine tells the back end
    out = Mix(600);
    EXPECT_NEAR(out[0], 501.0f / 10000.0f, 2 * kStep);
    // Output frame 0 is clip frame 501, so the last one, 999, falls at output frame 498. Had the
    // clip wrapped, output frame 550 would be clip frame 51 and not silent.
    EXPECT_NEAR(out[2 * 498], 999.0f / 10000.0f, 2 * kStep);
    EXPECT_EQ(out[2 * 550], 0.0f) << "no wrap once looping is off";

    // With looping on, the clip cannot run out, so the silence below must come from Stop.
    s->loop = true;
    s->Play();
    Mix(10);
    s->Stop();
    for (float v : Mix(20)) EXPECT_EQ(v, 0.0f);
}

TEST_F(MixingTest, StereoClipsKeepTheirSidesAndOtherRatesAreResampled) {
    auto stereo = Shaped("Stereo", 100, [](int i) { return i % 2 == 0 ? 0.25f : -0.5f; }, 2);
    AudioSource* a = MakeSource("Stereo", stereo);
    a->Play();
    std::vector<float> out = Mix(50);
    for (int k = 0; k < 50; ++k) {
        EXPECT_NEAR(out[static_cast<std::size_t>(2 * k)], 0.25f, 2 * kStep);
        EXPECT_NEAR(out[static_cast<std::size_t>(2 * k + 1)], -0.5f, 2 * kStep);
    }
    a->Stop();
    // A 4 kHz clip into the 8 kHz mix lasts twice as many output frames.
    AudioSource* b = MakeSource("Slow", Shaped("Slow", 100, [](int) { return 0.5f; }, 1, kRate / 2));
    b->Play();
    out = Mix(300);
    // 100 clip frames fill output frames 0 to 199; frame 200, right at the edge, is left
    // unchecked.
    EXPECT_NEAR(out[2 * 199], 0.5f, 2 * kStep);
    EXPECT_EQ(out[2 * 201], 0.0f);
}

TEST_F(MixingTest, TheMixerLowPassParameterFiltersTheWholeMix) {
    // An output rate of 8 kHz can only carry tones below 4 kHz, so the 8 kHz tone needs a faster
    // back end than the fixture's.
    const int rate = 48000;
    mixer_ = std::make_shared<MixingAudioBackend>(rate);
    engine::AudioModule::SetBackend(mixer_);
    auto tone = Shaped("Tone", rate, [&](int i) { return 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 8000.0f * i / rate); }, 1, rate);
    AudioSource* s = MakeSource("Music", tone);
    s->loop = true;
    s->Play();
    const double open = Rms(Mix(4800), 200);

    engine::AudioMixer mixer("Master");
    mixer.ExposeParameter("LowPassFilterFreq", 22000.0f);
    ASSERT_TRUE(mixer.SetFloat("LowPassFilterFreq", 500.0f));
    const double filtered = Rms(Mix(4800), 200);
    ASSERT_TRUE(mixer.ClearFloat("LowPassFilterFreq"));
    // These frames are dropped so that what the filter still holds from the 500 Hz setting dies
    // away before the level is measured.
    Mix(200);
    const double cleared = Rms(Mix(4800), 200);
    EXPECT_NEAR(open, 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_LT(filtered, open * 0.1);
    EXPECT_GT(cleared, open * 0.8) << "back to the mixer's own cut-off";
    mixer.ExposeParameter("Other", 1.0f);
    ASSERT_TRUE(mixer.SetFloat("Other", 10.0f));
    EXPECT_NEAR(Rms(Mix(4800), 200), cleared, 0.01) << "other parameters do not filter";
}

}  // namespace
