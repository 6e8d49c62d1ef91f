/*
 * Pins when a routine's steps run and what ends it. Small coroutines write frame numbers, phases
 * or names into locals of the test, which starts them on a scheduler of its own or the shared one,
 * advances the loop by whole frames and compares the record. Start itself runs a routine up to its
 * first wait, so something can be recorded before a frame has run. The coroutines hold references
 * to those locals, which therefore must live as long as a step can still use them.
 */
#include <functional>
#include <stdexcept>

#include "RoutineFixture.h"

namespace engine {
namespace {

using test::DestroyFlag;
using test::RoutineTest;

// Records one entry more than it waits: waits = 3 started at frame 0 gives 0, 1, 2, 3, and the
// routine ends in the step that writes the last one.
Routine StepEachFrame(std::vector<std::int64_t>& frames, int waits) {
    for (int i = 0; i < waits; ++i) {
        frames.push_back(Time::frameCount());
        co_await WaitForNextFrame{};
    }
    frames.push_back(Time::frameCount());
}

// The name is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's temporary string would dangle after the first suspension. The wait comes before the
// push, so Start logs nothing.
Routine LogEachFrame(std::string name, std::vector<std::string>& log) {
    for (;;) {
        co_await nullptr;
        log.push_back(name);
    }
}

// The wait is copied into the routine's own frame. Nothing is written to at or phase until it is
// over, so a start value left unchanged means the routine has not resumed.
template <class W>
Routine WaitThenRecord(W wait, std::int64_t& at, FramePhase& phase) {
    co_await wait;
    at = Time::frameCount();
    phase = Loop::currentPhase();
}

Routine NullThenRecord(std::int64_t& at, FramePhase& phase) {
    co_await nullptr;
    at = Time::frameCount();
    phase = Loop::currentPhase();
}

TEST_F(RoutineTest, StartRunsTheFirstStepInsideTheCallAndLaterStepsOncePerFrame) {
    RoutineScheduler scheduler;
    std::vector<std::int64_t> frames;
    const RoutineHandle handle = scheduler.Start(StepEachFrame(frames, 3));
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0}));
    EXPECT_TRUE(handle.IsValid());

    RunFrames(2);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2}));
    RunFrames(1);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2, 3}));
    // The step in frame 3 ran past the last wait to the end of the body, which invalidates the
    // handle within that same frame.
    EXPECT_FALSE(handle.IsValid());
    RunFrames(2);
    EXPECT_EQ(frames.size(), 4u);

    // A routine that never waits is over when Start returns.
    std::vector<std::int64_t> once;
    EXPECT_FALSE(scheduler.Start(StepEachFrame(once, 0)).IsValid());
    EXPECT_EQ(once.size(), 1u);
}

struct WaitCase {
    const char* name;
    float timeScale;
    // A factory rather than a finished routine, because the references it binds to are created
    // afresh for every case.
    std::function<Routine(std::int64_t&, FramePhase&)> make;
    std::int64_t expectedFrame;  // -1: not within the frames run
};

// Expected frames follow from the clock's advance per frame. For 0.25 s, two frames give 0.2 and
// the third 0.3, so it resumes in frame 3. For 0.3 s at scale 0.5, a frame adds 0.05, which takes
// 6 frames; at scale 2 it adds 0.2, so 2 frames are enough. Real time ignores the scale and stays
// at 3. A wait of 0 s still costs one frame.
TEST_F(RoutineTest, WaitsResumeAfterExactlyTheFramesTheirClockNeeds) {
    // 0.1 s frames; every routine starts before frame 1.
    const std::vector<WaitCase> cases = {
        {"next frame", 1.0f, [](auto& at, auto& ph) { return WaitThenRecord(WaitForNextFrame{}, at, ph); }, 1},
        {"co_await nullptr", 1.0f, [](auto& at, auto& ph) { return NullThenRecord(at, ph); }, 1},
        {"0.3 scaled s", 1.0f, [](auto& at, auto& ph) { return WaitThenRecord(WaitForSeconds(0.3f), at, ph); }, 3},
        {"0.25 scaled s", 1.0f, [](auto& at, auto& ph) { return WaitThenRecord(WaitForSeconds(0.25f), at, ph); }, 3},
        {"1 scaled s", 1.0f, [](auto& at, auto& ph) { return WaitThenRecord(WaitForSeconds(1.0f), at, ph); }, 10},
        {"0 scaled s", 1.0f, [](auto& at, auto& ph) { return WaitThenRecord(WaitForSeconds(0.0f), at, ph); }, 1},
        {"0.3 scaled s at scale 0.5", 0.5f, [](auto& at, auto& ph) { return WaitThenRecord(WaitForSeconds(0.3f), at, ph); }, 6},
        {"0.3 scaled s at scale 2", 2.0f, [](auto& at, auto& ph) { return WaitThenRecord(WaitForSeconds(0.3f), at, ph); }, 2},
        {"0.3 scaled s at scale 0", 0.0f, [](auto& at, auto& ph) { return WaitThenRecord(WaitForSeconds(0.3f), at, ph); }, -1},
        {"0.3 real s", 1.0f, [](auto& at, auto& ph) { return WaitThenRecord(WaitForSecondsRealtime(0.3f), at, ph); }, 3},
        {"0.3 real s at scale 0", 0.0f, [](auto& at, auto& ph) { return WaitThenRecord(WaitForSecondsRealtime(0.3f), at, ph); }, 3},
        {"0.3 real s at scale 2", 2.0f, [](auto& at, auto& ph) { return WaitThenRecord(WaitForSecondsRealtime(0.3f), at, ph); }, 3},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset brings the frame count back to 0, which lets expectedFrame be compared
        // directly. Frame time and scale are set after it so that they hold for this case.
        Loop::ResetForTests();
        Loop::SetFixedFrameTime(0.1);
        Time::setTimeScale(c.timeScale);
        RoutineScheduler scheduler;
        std::int64_t at = -1;
        // Starts at a value other than Routines, so the check below passes only if the routine
        // wrote the phase itself.
        FramePhase phase = FramePhase::Clocks;
        scheduler.Start(c.make(at, phase));
        // Well past the longest expected wait of 10 frames, so a result of -1 means frozen rather
        // than merely late.
        RunFrames(40);
        EXPECT_EQ(at, c.expectedFrame);
        if (c.expectedFrame >= 0) {
            EXPECT_EQ(phase, FramePhase::Routines);
        }
    }
}

// Frame 1 counts 0.1 s, frames 2 to 21 count nothing at scale 0, and frames 22 and 23 bring the
// total to 0.3 s. Time counted before the freeze is kept; a restarted wait would end in frame 24.
TEST_F(RoutineTest, ScaledWaitIsFrozenAtTimeScaleZeroAndGoesOnAfterwards) {
    RoutineScheduler scheduler;
    std::int64_t at = -1;
    FramePhase phase;
    scheduler.Start(WaitThenRecord(WaitForSeconds(0.3f), at, phase));
    RunFrames(1);  // 0.1 s counted
    Time::setTimeScale(0.0f);
    RunFrames(20);
    EXPECT_EQ(at, -1);
    Time::setTimeScale(1.0f);
    RunFrames(1);
    EXPECT_EQ(at, -1);
    RunFrames(1);
    EXPECT_EQ(at, 23);
}

// Starts routines from its Update in a chosen frame.
class Starter : public Component {
public:
    std::function<void()> inUpdate;
    void Update() override {
        // Calling an empty std::function throws, so a Starter without a callback has to be
        // skipped.
        if (inUpdate) inUpdate();
    }
};

// Update comes before the Routines phase, so a wait begun there could wrongly be served in the
// same frame. Started in frame 2, the one-frame wait ends in frame 3, and the 0.2 s wait counts
// frames 3 and 4.
TEST_F(RoutineTest, AWaitStartedDuringAFrameCountsFromTheNextFrame) {
    RoutineScheduler scheduler;
    std::int64_t nextFrameAt = -1, secondsAt = -1;
    FramePhase phase;
    auto* starter = SceneObject::Create("Starter")->AddComponent<Starter>();
    starter->inUpdate = [&] {
        // Without this check a new pair would start in each frame and overwrite the recorded
        // numbers.
        if (Time::frameCount() != 2) return;
        scheduler.Start(WaitThenRecord(WaitForNextFrame{}, nextFrameAt, phase));
        scheduler.Start(WaitThenRecord(WaitForSeconds(0.2f), secondsAt, phase));
    };
    RunFrames(2);
    EXPECT_EQ(nextFrameAt, -1);  // not in the Routines phase of the frame it started in
    RunFrames(3);
    EXPECT_EQ(nextFrameAt, 3);
    EXPECT_EQ(secondsAt, 4);
}

class PhaseRecorder : public Component {
public:
    // Used without a null check, so it must be set before the first frame runs.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

TEST_F(RoutineTest, StepsRunBetweenUpdateAndLateUpdateAndEndOfFrameWaitsBeforeTheDestroyFlush) {
    std::vector<std::string> log;
    SceneObject::Create("Recorder")->AddComponent<PhaseRecorder>()->log = &log;
    Ref<SceneObject> doomed = SceneObject::Create("Doomed");
    bool doomedAliveAtEndOfFrame = false;
    // A lambda coroutine reads its captures through the closure object, not from its own frame, so
    // the closure has to live until the last step. That is why lambdas go through MakeRoutine here
    // instead of being called as temporaries.
    auto routine = MakeRoutine([&]() -> Routine {
        for (;;) {
            co_await nullptr;
            log.push_back("step");
            // Destroy only marks the object for the flush at the end of the frame. The wait below
            // resumes before that flush, so the object is still alive there in frame 2 and gone
            // once RunFrames returns.
            if (Time::frameCount() == 2) SceneObject::Destroy(doomed.Get());
            co_await WaitForEndOfFrame{};
            log.push_back(Loop::currentPhase() == FramePhase::EndOfFrame ? "end of frame" : "wrong phase");
            if (Time::frameCount() == 2) doomedAliveAtEndOfFrame = static_cast<bool>(doomed);
        }
    });
    RoutineScheduler::Shared().Start(std::move(routine));
    RunFrames(2);
    const std::vector<std::string> oneFrame = {"Update", "step", "LateUpdate", "end of frame"};
    std::vector<std::string> expected = oneFrame;
    expected.insert(expected.end(), oneFrame.begin(), oneFrame.end());
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(doomedAliveAtEndOfFrame);
    EXPECT_FALSE(doomed);
}

// The first condition is asked once inside Start and once in each of frames 1 to 4, which makes 5
// polls. In frame 4 it holds, and the second condition, true at once, lets the routine go on in
// the same step, hence 4 twice. The last wait holds through frames 5 and 6 and ends in frame 7,
// after open turns false.
TEST_F(RoutineTest, ConditionsArePolledOncePerFrameAndAMetOneDoesNotWait) {
    int polls = 0;
    bool open = false;
    std::vector<std::int64_t> at;
    RoutineScheduler::Shared().Start(MakeRoutine([&]() -> Routine {
        co_await WaitUntil([&] {
            ++polls;
            return open;
        });
        at.push_back(Time::frameCount());
        co_await WaitUntil([] { return true; });
        at.push_back(Time::frameCount());
        co_await WaitWhile([&] { return open; });
        at.push_back(Time::frameCount());
    }));
    EXPECT_EQ(polls, 1);  // asked at the co_await
    RunFrames(3);
    EXPECT_EQ(polls, 4);
    EXPECT_TRUE(at.empty());
    open = true;
    RunFrames(1);
    EXPECT_EQ(polls, 5);
    EXPECT_EQ(at, (std::vector<std::int64_t>{4, 4}));
    RunFrames(2);
    open = false;
    RunFrames(1);
    EXPECT_EQ(at, (std::vector<std::int64_t>{4, 4, 7}));
}

// The time runs from the co_await, not from the construction of the wait object. The second
// routine starts after frame 1 and resumes in frame 3; counted from construction, it would resume
// in frame 2 with the first.
TEST_F(RoutineTest, OneCachedWaitObjectServesRoutinesStartedAtDifferentTimes) {
    const WaitForSecondsRealtime cached(0.2f);
    std::int64_t first = -1, second = -1;
    FramePhase phase;
    RoutineScheduler scheduler;
    scheduler.Start(WaitThenRecord(cached, first, phase));
    RunFrames(1);
    scheduler.Start(WaitThenRecord(cached, second, phase));
    RunFrames(4);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
}

// The timed wait counts 0.1 s in frame 1, nothing in the paused frames 2 to 6, then reaches 0.2 s
// in frame 7 and 0.3 s in frame 8. Pausing keeps the handle valid, since the routine has not
// ended.
TEST_F(RoutineTest, PausedRoutinesTakeNoStepAndTheirTimeDoesNotCount) {
    RoutineScheduler scheduler;
    std::int64_t at = -1;
    FramePhase phase;
    std::vector<std::int64_t> frames;
    const RoutineHandle timed = scheduler.Start(WaitThenRecord(WaitForSeconds(0.3f), at, phase));
    const RoutineHandle stepping = scheduler.Start(StepEachFrame(frames, 100));
    RunFrames(1);
    EXPECT_TRUE(scheduler.Pause(timed));
    EXPECT_TRUE(scheduler.Pause(stepping));
    EXPECT_TRUE(timed.IsPaused());
    RunFrames(5);
    EXPECT_EQ(at, -1);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1}));
    EXPECT_TRUE(timed.IsValid());

    EXPECT_TRUE(scheduler.Resume(timed));
    EXPECT_TRUE(scheduler.Resume(stepping));
    RunFrames(1);
    EXPECT_EQ(at, -1);  // 0.2 s counted
    EXPECT_EQ(frames.back(), 7);
    RunFrames(1);
    EXPECT_EQ(at, 8);

    // Empty and stale handles are ignored.
    EXPECT_FALSE(scheduler.Pause(RoutineHandle{}));
    EXPECT_FALSE(scheduler.Resume(RoutineHandle{}));
    EXPECT_FALSE(scheduler.Kill(RoutineHandle{}));
    // The timed routine ended in frame 8, so its handle is stale by now.
    EXPECT_FALSE(scheduler.Pause(timed));
}

TEST_F(RoutineTest, KillEndsTheRoutineAtOnceAndAnswersWhetherItRan) {
    RoutineScheduler scheduler, other;
    bool destroyed = false;
    int steps = 0;
    const RoutineHandle handle = scheduler.Start(MakeRoutine([&]() -> Routine {
        DestroyFlag flag(&destroyed);
        for (;;) {
            ++steps;
            co_await nullptr;
        }
    }));
    RunFrames(2);
    // One step inside Start and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(other.Kill(handle));  // not its routine
    EXPECT_TRUE(handle.IsValid());
    EXPECT_TRUE(scheduler.Kill(handle));
    // The routine was suspended, so Kill could destroy its frame, and with it the flag object,
    // before returning.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(scheduler.Kill(handle));
    RunFrames(3);
    EXPECT_EQ(steps, 3);
}

// Kill on the running routine answers true and invalidates the handle immediately, but its locals
// must survive until the step reaches its next suspension, since the code is still using them.
// Only then is the frame destroyed, and no third step follows.
TEST_F(RoutineTest, ARoutineKilledFromInsideFinishesItsStepAndTakesNoOther) {
    RoutineScheduler scheduler;
    RoutineHandle self;
    int steps = 0;
    bool killAnswer = false, validAfterKill = true, destroyed = false;
    // self is assigned after Start returns, so the body must not use it in its first step. The
    // co_await at the top of the loop ensures that.
    self = scheduler.Start(MakeRoutine([&]() -> Routine {
        DestroyFlag flag(&destroyed);
        for (;;) {
            co_await nullptr;
            ++steps;
            if (steps == 2) {
                killAnswer = scheduler.Kill(self);
                validAfterKill = self.IsValid();
                EXPECT_FALSE(destroyed);  // its own frame is still running
            }
        }
    }));
    RunFrames(5);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(killAnswer);
    EXPECT_FALSE(validAfterKill);
    EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, AStaleHandleStaysInvalidWhenItsSlotIsReused) {
    RoutineScheduler scheduler;
    std::vector<std::int64_t> a, b;
    const RoutineHandle first = scheduler.Start(StepEachFrame(a, 10));
    ASSERT_TRUE(scheduler.Kill(first));
    const RoutineHandle second = scheduler.Start(StepEachFrame(b, 10));
    // Fatal on purpose: if the second routine got another slot, the checks below would say nothing
    // about reuse.
    ASSERT_EQ(first.id(), second.id());  // the slot was reused: only the generation tells them apart
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(scheduler.Kill(first));
    EXPECT_TRUE(second.IsValid());
}

// In frame 2, a1 has already stepped when a2 calls StopAll, while a3 still has its turn ahead and
// loses it. The count of 3 includes a2, the caller itself, which finishes its step and is not
// resumed again. The other two schedulers go on.
TEST_F(RoutineTest, StopAllFromInsideStopsThatSchedulerOnly) {
    RoutineScheduler a, b;
    std::vector<std::string> log;
    std::size_t stopped = 0;
    a.Start(LogEachFrame("a1", log));
    a.Start(MakeRoutine([&]() -> Routine {
        for (;;) {
            co_await nullptr;
            log.push_back("a2");
            if (Time::frameCount() == 2) stopped = a.StopAll();
        }
    }));
    a.Start(LogEachFrame("a3", log));
    b.Start(LogEachFrame("b1", log));
    RoutineScheduler::Shared().Start(LogEachFrame("shared", log));
    RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "a3", "b1", "shared",  // frame 1
                                             "a1", "a2", "b1", "shared",        // frame 2: a3 is gone
                                             "b1", "shared"}));
    EXPECT_EQ(stopped, 3u);
    EXPECT_EQ(a.RunningCount(), 0u);
    EXPECT_EQ(b.RunningCount(), 1u);
}

TEST_F(RoutineTest, DestroyingASchedulerKillsItsRoutines) {
    bool destroyed = false;
    // Declared outside the block so that the handle outlives its scheduler; asking it afterwards
    // must still give an answer, namely false.
    RoutineHandle handle;
    {
        RoutineScheduler local;
        handle = local.Start(MakeRoutine([&]() -> Routine {
            DestroyFlag flag(&destroyed);
            for (;;) co_await nullptr;
        }));
        RunFrames(1);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.IsValid());
    // Shows that the loop can run on after a scheduler it was stepping is gone.
    RunFrames(1);
}

Routine Child(std::vector<std::string>& log, int frames) {
    log.push_back("child start @" + std::to_string(Time::frameCount()));
    for (int i = 0; i < frames; ++i) co_await nullptr;
    log.push_back("child end @" + std::to_string(Time::frameCount()));
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    co_await Child(log, 2);
    log.push_back("parent after child @" + std::to_string(Time::frameCount()));
    co_await Child(log, 0);  // a child that never waits costs no frame
    log.push_back("parent after instant child @" + std::to_string(Time::frameCount()));
    co_await nullptr;
    log.push_back("parent end @" + std::to_string(Time::frameCount()));
}

// The child's first step runs inside Start. In frame 2 the child ends, and the parent goes on in
// that same step, through the second child, up to its own wait, which ends in frame 3. The single
// handle covers the whole chain and becomes invalid when the parent ends.
TEST_F(RoutineTest, ANestedRoutineStartsWithinItsParentAndTheParentGoesOnWhenItEnds) {
    std::vector<std::string> log;
    const RoutineHandle handle = RoutineScheduler::Shared().Start(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start @0"}));
    RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start @0", "child end @2", "parent after child @2",
                                             "child start @2", "child end @2", "parent after instant child @2"}));
    RunFrames(1);
    EXPECT_EQ(log.back(), "parent end @3");
    EXPECT_FALSE(handle.IsValid());
}

Routine Instant(int& count) {
    ++count;
    co_return;
}

// Each child ends during the co_await that starts it. If every such end resumed the parent through
// another nested call, a million rounds would exhaust the stack. No child suspends for a frame, so
// the whole loop runs inside Start and the returned handle is already invalid.
TEST_F(RoutineTest, ALongLoopOverChildrenThatEndAtOnceDoesNotGrowTheStack) {
    int count = 0;
    auto loop = [&]() -> Routine {
        for (int i = 0; i < 1000000; ++i) co_await Instant(count);
    };
    EXPECT_FALSE(RoutineScheduler::Shared().Start(MakeRoutine(loop)).IsValid());
    EXPECT_EQ(count, 1000000);
}

TEST_F(RoutineTest, KillingAParentTearsDownItsChildren) {
    bool childDestroyed = false, grandchildDestroyed = false;
    int grandchildSteps = 0;
    // Called directly rather than through MakeRoutine, so this closure and the child's must be
    // named locals that outlive the routines made from them.
    auto grandchild = [&]() -> Routine {
        DestroyFlag flag(&grandchildDestroyed);
        for (;;) {
            co_await nullptr;
            ++grandchildSteps;
        }
    };
    auto child = [&]() -> Routine {
        DestroyFlag flag(&childDestroyed);
        co_await grandchild();
    };
    const RoutineHandle handle = RoutineScheduler::Shared().Start(MakeRoutine([&]() -> Routine { co_await child(); }));
    RunFrames(2);
    EXPECT_EQ(grandchildSteps, 2);
    // Only the outermost routine has a handle. Killing it must also destroy the child it waits on
    // and, through that, the grandchild, although neither was started on the scheduler by itself.
    EXPECT_TRUE(RoutineScheduler::Shared().Kill(handle));
    EXPECT_TRUE(childDestroyed);
    EXPECT_TRUE(grandchildDestroyed);
    RunFrames(2);
    EXPECT_EQ(grandchildSteps, 2);
}

// The wait asks only whether the handle is still valid, so a normal end and a kill count alike.
// The worker ends in frame 2, where both waits on it pass; endless is killed after frame 3, and
// frame 4 notices.
TEST_F(RoutineTest, WaitingForAnotherRoutineResumesOnceItIsNoLongerValid) {
    RoutineScheduler scheduler;
    std::vector<std::int64_t> frames;
    const RoutineHandle worker = scheduler.Start(StepEachFrame(frames, 2));  // ends in frame 2
    const RoutineHandle endless = scheduler.Start(StepEachFrame(frames, 1000));
    std::vector<std::int64_t> at;
    scheduler.Start(MakeRoutine([&]() -> Routine {
        co_await worker;
        at.push_back(Time::frameCount());
        co_await worker;  // already over: no wait
        at.push_back(Time::frameCount());
        co_await endless;
        at.push_back(Time::frameCount());
    }));
    RunFrames(3);
    EXPECT_EQ(at, (std::vector<std::int64_t>{2, 2}));
    scheduler.Kill(endless);
    RunFrames(1);
    EXPECT_EQ(at, (std::vector<std::int64_t>{2, 2, 4}));
}

class FakeOperation : public AsyncOperation {
public:
    bool done = false;
    bool isDone() const override { return done; }
};

// Frames 1 to 3 find the operation unfinished. In frame 4 all three waits pass within one step,
// because a finished operation and a null pointer cost no frame.
TEST_F(RoutineTest, AnAsynchronousOperationIsPolledUntilDone) {
    auto op = std::make_shared<FakeOperation>();
    std::shared_ptr<AsyncOperation> asBase = op;  // as scene and asset loads hand it out
    std::vector<std::int64_t> at;
    RoutineScheduler::Shared().Start(MakeRoutine([&]() -> Routine {
        co_await asBase;
        at.push_back(Time::frameCount());
        co_await op;  // done already
        at.push_back(Time::frameCount());
        co_await std::shared_ptr<FakeOperation>();  // none counts as done
        at.push_back(Time::frameCount());
    }));
    RunFrames(3);
    EXPECT_TRUE(at.empty());
    op->done = true;
    RunFrames(1);
    EXPECT_EQ(at, (std::vector<std::int64_t>{4, 4, 4}));
}

TEST_F(RoutineTest, AThrowingStepIsLoggedAndEndsOnlyThatRoutine) {
    RoutineScheduler scheduler;
    std::vector<std::string> log;
    const RoutineHandle thrower = scheduler.Start(MakeRoutine([&]() -> Routine {
        co_await nullptr;
        co_await nullptr;
        throw std::runtime_error("boom in frame 2");
    }));
    scheduler.Start(LogEachFrame("survivor", log));
    RunFrames(3);
    EXPECT_EQ(Count(LogType::Exception, "boom in frame 2"), 1u);
    EXPECT_FALSE(thrower.IsValid());
    // One entry for each of the 3 frames: the throw in frame 2 did not disturb the other routine
    // on the same scheduler.
    EXPECT_EQ(log.size(), 3u);

    // A throw in the first step is logged inside Start, which still returns normally.
    const RoutineHandle early = scheduler.Start(MakeRoutine([]() -> Routine {
        throw std::runtime_error("boom at start");
        // Never reached, but needed: a co_ keyword in the body is what makes the lambda a
        // coroutine, so that the throw happens in a step and not in a plain function call.
        co_return;
    }));
    EXPECT_FALSE(early.IsValid());
    EXPECT_EQ(Count(LogType::Exception, "boom at start"), 1u);

    // So is a condition that throws while it is polled.
    int polls = 0;
    const RoutineHandle badCondition = scheduler.Start(MakeRoutine([&]() -> Routine {
        co_await WaitUntil([&]() -> bool {
            // The first poll happens inside Start and the second in the next frame, where it
            // throws. Another frame then runs, and polls staying at 2 shows the condition is not
            // asked again.
            if (++polls == 2) throw std::runtime_error("bad condition");
            return false;
        });
    }));
    RunFrames(2);
    EXPECT_FALSE(badCondition.IsValid());
    EXPECT_EQ(Count(LogType::Exception, "bad condition"), 1u);
    EXPECT_EQ(polls, 2);
}

// Both children throw in frame 1. The exception surfaces at the parent's co_await: one parent lets
// it through and ends, the other catches it and takes another step in frame 2.
TEST_F(RoutineTest, AChildsThrowReachesItsParentOnceAndCanBeCaughtThere) {
    auto throwingChild = []() -> Routine {
        co_await nullptr;
        throw std::runtime_error("child failed");
    };
    std::vector<std::string> log;
    const RoutineHandle uncaught = RoutineScheduler::Shared().Start(MakeRoutine([&]() -> Routine {
        co_await throwingChild();
        log.push_back("uncaught parent went on");
    }));
    RoutineScheduler::Shared().Start(MakeRoutine([&]() -> Routine {
        try {
            co_await throwingChild();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
        co_await nullptr;
        log.push_back("catching parent went on");
    }));
    RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"caught child failed", "catching parent went on"}));
    // Counts exceptions with any text: the uncaught one is logged once, not again for child and
    // parent, and the caught one not at all.
    EXPECT_EQ(Count(LogType::Exception), 1u);
    EXPECT_FALSE(uncaught.IsValid());
}

TEST_F(RoutineTest, StartRefusesAnEmptyRoutine) {
    Routine empty;
    EXPECT_FALSE(RoutineScheduler::Shared().Start(std::move(empty)).IsValid());
    // Refusal is logged as an Error, not an Exception, and the caller gets an invalid handle.
    EXPECT_EQ(Count(LogType::Error, "empty"), 1u);
}

}  // namespace
}  // namespace engine
