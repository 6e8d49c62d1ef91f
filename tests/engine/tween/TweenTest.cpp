/*
 * Runs tweens and sequences through real loop frames on a fixed clock and checks the values their
 * setters receive, the frame in which they finish and the callbacks they fire. Loop, scenes, log
 * and tweens are global state, so the fixture resets them around each test. Tests record into
 * local variables through lambdas and then compare whole lists, which exposes extra, missing and
 * misplaced steps alike. Failures inside the tween code show up as logged errors, which the
 * fixture collects.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Fixed 0.1 s frames and a recording log callback.
class TweenTest : public ::testing::Test {
protected:
    // The fixed frame time is set after the loop's reset so that the reset cannot undo it. The log
    // callback keeps errors and exceptions and ignores other log types, which lets a test count
    // errors exactly.
    void SetUp() override {
        Loop::ResetForTests();
        SceneManager::ResetAll();
        Loop::SetFixedFrameTime(0.1);
        Log::SetEchoToStderr(false);
        callback_ = Log::AddCallback([this](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Exception || type == LogType::Error) errors.push_back(text);
        });
    }
    // Tweens are killed first: their lambdas refer to locals of a test body that has already
    // returned, so none may step again. The log callback captures this fixture and has to go
    // before the fixture does.
    void TearDown() override {
        Tweens::KillAll();
        Log::RemoveCallback(callback_);
        Log::SetEchoToStderr(true);
        SceneManager::ResetAll();
        Loop::ResetForTests();
    }
    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Loop::RunFrame();
    }
    std::vector<std::string> errors;

private:
    Log::CallbackId callback_ = 0;
};

// The size check returns from this helper before the loop could index past the shorter list. It
// does not end the calling test, which carries on with its next line.
void ExpectValues(const std::vector<float>& got, const std::vector<float>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5f) << "step " << i;
}

// Each 0.1 s frame is a quarter of the duration, hence steps of 2.5. Six frames are run for a
// tween of four, so a step or completion after the end would be seen.
TEST_F(TweenTest, AFloatTweenStepsFromTheNextFrameAndLandsOnItsEndExactly) {
    std::vector<float> values;
    int completions = 0;
    std::int64_t completedIn = -1;
    Tween t = Tweens::Float(0.0f, 10.0f, 0.4f, [&](float v) { values.push_back(v); })
                  .SetEase(Ease::Linear)
                  .OnComplete([&] {
                      ++completions;
                      completedIn = Time::frameCount();
                  });
    // Creating a tween does not call its setter; the first value arrives with the next frame.
    EXPECT_TRUE(values.empty());
    RunFrames(6);
    ExpectValues(values, {2.5f, 5.0f, 7.5f, 10.0f});
    // The last value must be exactly 10, which the tolerance in ExpectValues would not prove.
    EXPECT_EQ(values.back(), 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedIn, 4);
    EXPECT_FALSE(t.IsActive());
}

// The durations are chosen around rounding. 0.3f is slightly more than 0.3, so comparing it
// directly with three summed frames of 0.1 would finish one frame late. A duration between frames
// rounds up, 0.25 s taking three frames, and a duration of 0 still takes one.
TEST_F(TweenTest, ATweenCompletesInTheFrameItsDurationIsReached) {
    struct Case {
        double frameTime;
        float duration;
        std::int64_t frame;
    };
    const Case cases[] = {{0.1, 0.3f, 3}, {0.1, 0.7f, 7}, {0.1, 0.25f, 3}, {0.1, 0.0f, 1},
                          {1.0 / 60.0, 0.5f, 30}, {0.02, 1.0f, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " s at " + std::to_string(c.frameTime) + " s per frame");
        // Resetting restarts the frame count, so completedIn can be compared directly with the
        // expected frame of each case. The frame time has to be set again afterwards.
        Loop::ResetForTests();
        Loop::SetFixedFrameTime(c.frameTime);
        std::int64_t completedIn = -1;
        float last = -1.0f;
        Tweens::Float(0.0f, 1.0f, c.duration, [&](float v) { last = v; }).OnComplete([&] { completedIn = Time::frameCount(); });
        // Two spare frames let a late completion report its actual frame instead of leaving -1.
        RunFrames(static_cast<int>(c.frame) + 2);
        EXPECT_EQ(completedIn, c.frame);
        EXPECT_EQ(last, 1.0f);
    }
}

// Makes a tween from its Update in frame 2.
class TweenMaker : public Component {
public:
    // Set by the test after AddComponent and before the first frame, so it is in place when Update
    // makes the tween in frame 2.
    std::vector<std::pair<std::int64_t, float>>* steps = nullptr;
    void Update() override {
        if (Time::frameCount() != 2) return;
        Tweens::Float(0.0f, 1.0f, 0.2f, [this](float v) { steps->emplace_back(Time::frameCount(), v); }).SetEase(Ease::Linear);
    }
};

// The tween is born in frame 2 and lasts two frames, so its steps fall in frames 3 and 4. A step
// in frame 2 would mean that new tweens join the pass already under way.
TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNext) {
    std::vector<std::pair<std::int64_t, float>> steps;
    SceneObject::Create("Maker")->AddComponent<TweenMaker>()->steps = &steps;
    RunFrames(4);
    EXPECT_EQ(steps, (std::vector<std::pair<std::int64_t, float>>{{3, 0.5f}, {4, 1.0f}}));
}

// OutQuad is 1 - (1 - t)^2, so a quarter of the way gives 1 - 0.5625 = 0.4375. The linear counter
// reaches 2.5 in its first frame and must show 3; rounding halves to even would give 2.
TEST_F(TweenTest, DefaultEasingIsOutQuadAndWholeNumbersRoundToNearest) {
    std::vector<float> eased;
    std::vector<int> alpha, counter;
    Tweens::Float(0.0f, 1.0f, 0.4f, [&](float v) { eased.push_back(v); });
    Tweens::Int(0, 1, 0.4f, [&](int v) { alpha.push_back(v); });  // OutQuad 0.4375 then 0.75
    Tweens::Int(0, 10, 0.4f, [&](int v) { counter.push_back(v); }).SetEase(Ease::Linear);
    RunFrames(4);
    ExpectValues(eased, {0.4375f, 0.75f, 0.9375f, 1.0f});
    EXPECT_EQ(alpha, (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(counter, (std::vector<int>{3, 5, 8, 10}));  // 2.5 and 7.5 go up
}

// A delay of 0.2 s uses up two frames. The frame that ends it sets the start value, and the
// movement takes the two frames after that.
TEST_F(TweenTest, DelayComesFirstAndVectorsAndColoursMoveEveryComponent) {
    std::vector<float> values;
    std::vector<glm::vec4> colours;
    glm::vec2 anchored{0.0f};
    Tweens::Float(0.0f, 1.0f, 0.2f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear).SetDelay(0.2f);
    Tweens::Color({1, 1, 1, 0}, {0, 0.5f, 1, 1}, 0.2f, [&](glm::vec4 c) { colours.push_back(c); }).SetEase(Ease::Linear);
    Tweens::Vector2({0, 10}, {-40, 10}, 0.4f, [&](glm::vec2 v) { anchored = v; }).SetEase(Ease::InOutCubic);
    RunFrames(1);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(colours.back(), glm::vec4(0.5f, 0.75f, 1.0f, 0.5f));
    RunFrames(1);
    ExpectValues(values, {0.0f});  // the delay is over: the start value
    // Half way through InOutCubic is exactly half the distance, -20, while y has equal ends and
    // must stay at 10.
    EXPECT_EQ(anchored, glm::vec2(-20.0f, 10.0f));
    RunFrames(2);
    ExpectValues(values, {0.0f, 0.5f, 1.0f});
    EXPECT_EQ(colours.back(), glm::vec4(0.0f, 0.5f, 1.0f, 1.0f));
}

// At time scale 0 the scaled tween still starts and sets its start value once, then makes no
// further setter calls while time stands still. Raising the scale lets it run its full 0.4 s from
// there.
TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesRunOn) {
    float scaled = -1.0f, unscaled = -1.0f;
    int scaledSteps = 0;
    Tween s = Tweens::Float(0.0f, 1.0f, 0.4f, [&](float v) {
                  scaled = v;
                  ++scaledSteps;
              }).SetEase(Ease::Linear);
    Tween u = Tweens::Float(0.0f, 1.0f, 0.4f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetIgnoreTimeScale();
    Time::setTimeScale(0.0f);
    RunFrames(4);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(u.IsActive());
    EXPECT_EQ(scaled, 0.0f);  // started, did not move
    EXPECT_EQ(scaledSteps, 1);
    EXPECT_TRUE(s.IsActive());
    Time::setTimeScale(1.0f);
    RunFrames(4);
    EXPECT_EQ(scaled, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

// Kill freezes the value at 0.2, two frames into one second, and reports true only while there was
// something to kill. Complete sets the end value and fires the callback once, and the tween is
// inactive as soon as the call returns. A default-made Tween refers to nothing, so killing it
// returns false.
TEST_F(TweenTest, KillStopsWithoutCallbacksAndCompleteJumpsToTheEnd) {
    float a = 0.0f, b = 0.0f;
    int aDone = 0, bDone = 0;
    Tween ta = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    Tween tb = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { b = v; }).SetEase(Ease::Linear).OnComplete([&] { ++bDone; });
    RunFrames(2);
    EXPECT_TRUE(ta.Kill());
    EXPECT_FALSE(ta.Kill());
    EXPECT_TRUE(tb.Complete());
    EXPECT_FALSE(tb.IsActive());
    RunFrames(3);
    EXPECT_NEAR(a, 0.2f, 1e-6f);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(bDone, 1);
    EXPECT_FALSE(Tween().Kill());
}

// The card starts at world x 5 because of its parent. Reaching world 10 therefore means a local
// position of 5, which a tween working in local space would miss.
TEST_F(TweenTest, TransformTweensStartFromTheCurrentValueAndWorkInWorldSpace) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->setPosition({5, 0, 0});
    SceneObject* card = SceneObject::Create("Card");
    card->transform()->SetParent(parent->transform(), false);
    card->transform()->setLocalScale({2, 2, 2});
    Tweens::Position(card->transform(), {10, 0, 0}, 0.2f);
    Tweens::LocalScale(card->transform(), {4, 4, 4}, 0.2f).SetEase(Ease::Linear);
    SceneObject* lane = SceneObject::Create("Lane");
    lane->transform()->setPosition({1, 2, 3});
    Tweens::PositionAxis(lane->transform(), 0, 7.0f, 0.2f).SetEase(Ease::Linear);
    RunFrames(1);
    EXPECT_EQ(card->transform()->localScale(), glm::vec3(3, 3, 3));
    // x is written as 4, just where the tween has it half way from 1 to 7, so the change to y is
    // the only disturbance. The final y of 9 shows that the axis tween writes x alone and takes
    // the other axes as it finds them.
    lane->transform()->setPosition({4, 9, 3});  // someone else moves y: the x tween leaves it
    RunFrames(1);
    EXPECT_EQ(card->transform()->position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(card->transform()->localPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(lane->transform()->position(), glm::vec3(7, 9, 3));
}

// Killing by target reaches into sequences too: the count of 3 covers the scale, the move and the
// scale tween held by the sequence. The sequence itself has no such target and stays active.
TEST_F(TweenTest, KillingATargetsTweensLeavesOthersAlone) {
    Transform* button = SceneObject::Create("Button")->transform();
    Transform* other = SceneObject::Create("Other")->transform();
    Tween scale = Tweens::LocalScale(button, {2, 2, 2}, 1.0f);
    Tween move = Tweens::Position(button, {1, 0, 0}, 1.0f);
    Tween elsewhere = Tweens::LocalScale(other, {2, 2, 2}, 1.0f);
    Tween inSequence = Tweens::LocalScale(button, {3, 3, 3}, 1.0f);
    Sequence seq = Tweens::NewSequence();
    seq.Append(inSequence);
    RunFrames(1);
    EXPECT_EQ(Tweens::Kill(button), 3);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(inSequence.IsActive());
    EXPECT_TRUE(seq.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    const glm::vec3 frozen = button->localScale();
    RunFrames(2);
    EXPECT_EQ(button->localScale(), frozen);
}

// Both ways of destroying the target must end the tween with no completion callback and no logged
// error. Six more frames exceed the 0.4 s left, so a tween that survived would have completed and
// been counted.
TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "destroyed at once" : "destroy deferred");
        SceneObject* object = SceneObject::Create("Doomed");
        int completions = 0;
        Tween t = Tweens::LocalScale(object->transform(), {3, 3, 3}, 0.5f).OnComplete([&] { ++completions; });
        RunFrames(1);
        if (immediate)
            SceneObject::DestroyImmediate(object);
        else
            SceneObject::Destroy(object);
        RunFrames(6);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(completions, 0);
    }
    EXPECT_TRUE(errors.empty());
}

// The entries lie on one timeline: a from 0 to 0.2, the interval to 0.3 with the callback at its
// end, then b to 0.5. Join starts its tween together with b, so it ends at 0.4, which is frame 4.
// Notes carry the frame number, which checks both order and timing.
TEST_F(TweenTest, ASequencePlaysItsEntriesInTimeOrderWithItsCallbacks) {
    std::vector<std::string> events;
    auto note = [&](std::string what) { events.push_back(what + " @" + std::to_string(Time::frameCount())); };
    float x = 0.0f, c = 0.0f;
    Tween a = Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        note("a done");
    });
    // b reads its start value when it starts: where a left x, not where x was when b was made.
    Tween b = Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 3.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        note("b done x=" + std::to_string(x));
    });
    Tween joined = Tweens::Float(0.0f, 1.0f, 0.1f, [&](float v) { c = v; }).OnComplete([&] { note("joined done"); });
    Sequence seq = Tweens::NewSequence();
    seq.Append(a).AppendInterval(0.1f).AppendCallback([&] { note("interval over"); }).Append(b).Join(joined);
    seq.OnComplete([&] { note("sequence done"); });
    // The joined tween runs alongside b and adds nothing: 0.2 + 0.1 + 0.2 = 0.5.
    EXPECT_FLOAT_EQ(seq.length(), 0.5f);
    RunFrames(4);
    EXPECT_NEAR(x, 2.0f, 1e-5f);  // b half way, from 1
    RunFrames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"a done @2", "interval over @3", "joined done @4", "b done x=3.000000 @5",
                                                "sequence done @5"}));
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

// Complete runs what is left by position in time, not by the order of adding. The callback
// inserted at 0.5 is added last but fires first, ahead of the tween that ends at 1. A null setter
// is allowed for tweens that matter just for their timing.
TEST_F(TweenTest, CompletingASequenceRunsEverythingLeftInOrder) {
    std::vector<std::string> events;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::Float(0, 1, 1.0f, nullptr).OnComplete([&] { events.push_back("first"); }))
        .AppendCallback([&] { events.push_back("between"); })
        .Append(Tweens::Float(0, 1, 1.0f, nullptr).OnComplete([&] { events.push_back("second"); }))
        .InsertCallback(0.5f, [&] { events.push_back("early"); });
    seq.OnComplete([&] { events.push_back("sequence"); });
    RunFrames(1);
    EXPECT_TRUE(seq.Complete());
    EXPECT_EQ(events, (std::vector<std::string>{"early", "first", "between", "second", "sequence"}));
}

// The five frames after the kill go past the 0.3 s at which all three callbacks would have fired,
// so a count of 0 shows that none was left pending.
TEST_F(TweenTest, KillingASequenceKillsItsEntriesWithoutCallbacks) {
    int callbacks = 0;
    Tween inner = Tweens::Float(0, 1, 0.3f, nullptr).OnComplete([&] { ++callbacks; });
    Sequence seq = Tweens::NewSequence();
    seq.Append(inner).AppendCallback([&] { ++callbacks; });
    seq.OnComplete([&] { ++callbacks; });
    RunFrames(1);
    EXPECT_TRUE(seq.Kill());
    EXPECT_FALSE(inner.IsActive());
    RunFrames(5);
    EXPECT_EQ(callbacks, 0);
}

// Each refusal logs one error and leaves the sequence's length as it was. The three cases are a
// tween that has already stepped, a sequence that would come to contain itself, and an entry added
// after the sequence's first frame.
TEST_F(TweenTest, ASequenceRefusesTweensThatMovedAndEntriesOnceItStarted) {
    Tween moved = Tweens::Float(0, 1, 1.0f, nullptr);
    RunFrames(1);
    Sequence seq = Tweens::NewSequence();
    seq.Append(moved);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(seq.length(), 0.0f);
    Sequence outer = Tweens::NewSequence();
    Sequence inner = Tweens::NewSequence();
    outer.Append(inner);
    inner.Append(outer);  // would hold itself
    EXPECT_EQ(errors.size(), 2u);
    // The interval gives this sequence something to play, so that after one frame it counts as
    // started and its length of 1 can be checked for change.
    Sequence running = Tweens::NewSequence();
    running.AppendInterval(1.0f);
    RunFrames(1);
    running.Append(Tweens::Float(0, 1, 1.0f, nullptr));
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_FLOAT_EQ(running.length(), 1.0f);
}

TEST_F(TweenTest, ACurveCanEaseATween) {
    std::vector<float> values;
    Tweens::Float(0.0f, 10.0f, 0.4f, [&](float v) { values.push_back(v); })
        .SetEase(AnimationCurve({{0.0f, 0.0f}, {2.0f, 1.0f}}));  // smooth step over 0..2, read at the same share
    RunFrames(4);
    ExpectValues(values, {1.5625f, 5.0f, 8.4375f, 10.0f});
}

// A throwing setter ends its own tween, so it is called twice and not again in the remaining
// frames. A throwing completion callback is logged, and the tween after it still finishes. Both
// exceptions happen in frame 2, and the setter's comes first in the log because its tween was made
// first.
TEST_F(TweenTest, ThrowingSettersEndTheirTweenAndThrowingCallbacksAreLogged) {
    int steps = 0;
    Tween bad = Tweens::Float(0, 1, 1.0f, [&](float) {
        if (++steps == 2) throw std::runtime_error("setter broke");
    });
    bool otherDone = false;
    Tweens::Float(0, 1, 0.2f, nullptr).OnComplete([] { throw std::runtime_error("callback broke"); });
    Tweens::Float(0, 1, 0.3f, nullptr).OnComplete([&] { otherDone = true; });
    RunFrames(5);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(steps, 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("setter broke"), std::string::npos);
    EXPECT_NE(errors[1].find("callback broke"), std::string::npos);
    EXPECT_TRUE(otherDone);
}

}  // namespace
}  // namespace engine
