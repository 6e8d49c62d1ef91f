// The cut-scene player on a fixed clock: bindings by track, states and signals at their times,
// what happens at the end.
#include <gtest/gtest.h>

#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace {

using engine::PlayableDirector;

// Stands in for whatever a cut-scene signals. Each registered method appends its own name to
// calls, so a test can read both which signals fired and in what order. The lambda keeps the bare
// pointer m, which is sound because it points at a string literal.
class Signals : public engine::Component {
public:
    Signals() {
        for (const char* m : {"ChangeCamera", "FlipCamera", "End"}) RegisterMethod(m, [this, m] { calls.push_back(m); });
    }
    std::vector<std::string> calls;
};

class DirectorTest : public animtest::AnimationTest {
protected:
    // The asset has to be written before Load reads it, and playableAsset has to be set before
    // outputs() can list its tracks. Bindings are then chosen by stream name: the animation track
    // gets the character's object, the other track the signal receiver's. With playOnAwake off,
    // playback waits for the test's own Play or Advance calls.
    void SetUp() override {
        AnimationTest::SetUp();
        Write("Cut.playable", R"({"duration": 1, "tracks": [
            {"name": "Animation Track", "type": "Animation", "clips": [{"start": 0, "state": "Jump"}, {"start": 0.5, "state": "Slide"}]},
            {"name": "Signals", "type": "Signal", "markers": [{"time": 0.25, "method": "ChangeCamera"},
                                                            {"time": 0.5, "method": "FlipCamera"}, {"time": 1, "method": "End"}]}]})");
        character = MakeAnimator("Character");
        signals = engine::SceneObject::Create("Cutscene")->AddComponent<Signals>();
        auto* holder = engine::SceneObject::Create("Director");
        director = holder->AddComponent<PlayableDirector>();
        director->playOnAwake = false;
        director->playableAsset = Load<engine::TimelineAsset>("Cut.playable");
        for (const engine::PlayableBinding& output : director->outputs())
            director->SetGenericBinding(output, output.streamName == "Animation Track" ? character->gameObject()
                                                                                       : signals->gameObject());
    }

    engine::Animator* character = nullptr;
    Signals* signals = nullptr;
    PlayableDirector* director = nullptr;
};

// Frames run at 60 per second, so the counts add up to times on the timeline: 1 + 14 frames make
// 0.25 s, 15 more make 0.5 s and the last 30 make 1 s. Comparing the whole call list at each stop
// catches a signal that fires early, late or twice.
TEST_F(DirectorTest, BindsByTrackAndFiresEachItemOnceAtItsTime) {
    const auto outputs = director->outputs();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].streamName, "Animation Track");
    EXPECT_EQ(director->GetGenericBinding(outputs[0]), character->gameObject());
    EXPECT_EQ(director->duration(), 1.0f);

    director->Play();
    Frames(1);
    EXPECT_TRUE(In(*character, "Jump")) << "a state at 0 plays in the first frame";
    Frames(14);  // 0.25 s
    EXPECT_EQ(signals->calls, std::vector<std::string>{"ChangeCamera"});
    Frames(15);  // 0.5 s
    EXPECT_EQ(signals->calls, (std::vector<std::string>{"ChangeCamera", "FlipCamera"}));
    EXPECT_TRUE(In(*character, "Slide"));
    EXPECT_EQ(director->state(), engine::PlayState::Playing);
    // The End marker sits exactly on the duration, so it has to fire before the director stops and
    // rewinds its time to 0.
    Frames(30);
    EXPECT_EQ(signals->calls.back(), "End");
    EXPECT_EQ(director->state(), engine::PlayState::Paused) << "None: stopped at the end";
    EXPECT_EQ(director->time(), 0.0f);
    // Running on after the end shows that a finished director does not replay its markers from
    // time 0.
    Frames(10);
    EXPECT_EQ(signals->calls.size(), 3u);
}

// Each case advances by 1.0 and then 1.5 over a timeline 1 s long. Loop passes the end at 1 and 2
// and lands on 2.5 - 2 = 0.5 with two End calls. Hold stays at 1 and keeps playing without firing
// End again. None has already stopped at the first end, so the second Advance moves nothing.
TEST_F(DirectorTest, WrapModesAtTheEnd) {
    struct Case {
        engine::DirectorWrapMode mode;
        float time;
        engine::PlayState state;
        std::size_t ends;
    };
    const Case cases[] = {{engine::DirectorWrapMode::Hold, 1.0f, engine::PlayState::Playing, 1},
                          {engine::DirectorWrapMode::Loop, 0.5f, engine::PlayState::Playing, 2},
                          {engine::DirectorWrapMode::None, 0.0f, engine::PlayState::Paused, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The cases share one director and one receiver, so the recorded calls are cleared and the
        // director rewound before the next mode is set.
        signals->calls.clear();
        director->Stop();
        director->extrapolationMode = c.mode;
        director->Play();
        director->Advance(1.0f);
        director->Advance(1.5f);
        EXPECT_FLOAT_EQ(director->time(), c.time);
        EXPECT_EQ(director->state(), c.state);
        EXPECT_EQ(std::count(signals->calls.begin(), signals->calls.end(), "End"), static_cast<long>(c.ends));
    }
}

TEST_F(DirectorTest, StopAndPauseHoldTimeUnscaledModeIgnoresTheTimeScale) {
    director->Play();
    director->Advance(0.3f);
    director->Pause();
    // Six frames would add 0.1 s to a running director; a paused one keeps its 0.3 s, and it takes
    // Stop to go back to 0.
    Frames(6);
    EXPECT_FLOAT_EQ(director->time(), 0.3f);
    director->Stop();
    EXPECT_EQ(director->time(), 0.0f);

    director->timeUpdateMode = engine::DirectorUpdateMode::UnscaledGameTime;
    engine::Time::setTimeScale(0.0f);
    director->Play();
    Frames(6);
    // Six frames of 1/60 s give 0.1 s although the time scale is 0.
    EXPECT_NEAR(director->time(), 0.1f, 1e-5f);
    // Without an asset Play must log a warning and leave the state Paused rather than fail.
    director->playableAsset = nullptr;
    director->Stop();
    director->Play();
    EXPECT_TRUE(Warned("nothing to play"));
    EXPECT_EQ(director->state(), engine::PlayState::Paused);
}

}  // namespace
