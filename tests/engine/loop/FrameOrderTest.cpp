/*
 * Pins down the order in which a frame runs its phases and component hooks. The components here
 * write each hook call to a shared trace, and the fixture adds a handler per phase that writes a
 * line of its own; tests run whole frames and then compare, filter or count the lines. gTrace
 * points at the fixture's vector for as long as components and handlers can run, and is cleared
 * only after the scene is torn down. A component takes its tag from gNextTag while it is being
 * built, so the tag has to be set before AddComponent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

using engine::FramePhase;
using engine::Loop;
using engine::SceneObject;

std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& s) { gTrace->push_back(s); }

std::string gNextTag;

// Records its hooks; the tag comes from gNextTag because Awake runs inside AddComponent.
class Recorder : public engine::Component {
public:
    std::string tag = gNextTag;
    // Lets a test act in the middle of a frame. It is called after the Update line is recorded, so
    // whatever it causes is traced behind that line.
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { Trace(tag + ".Awake"); }
    void OnEnable() override { Trace(tag + ".OnEnable"); }
    void Start() override { Trace(tag + ".Start"); }
    void FixedUpdate() override { Trace(tag + ".FixedUpdate"); }
    void Update() override {
        Trace(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Trace(tag + ".LateUpdate"); }
    void OnDisable() override { Trace(tag + ".OnDisable"); }
    void OnDestroy() override { Trace(tag + ".OnDestroy"); }
};

// Types that define only some of the step hooks.
class LateOnly : public engine::Component {
public:
    std::string tag = gNextTag;
    void LateUpdate() override { Trace(tag + ".LateUpdate"); }
};
class StartAndUpdate : public engine::Component {
public:
    std::string tag = gNextTag;
    void Start() override { Trace(tag + ".Start"); }
    void Update() override { Trace(tag + ".Update"); }
};

// Throws from the one step hook it is told to, and records the others.
class Thrower : public engine::Component {
public:
    std::string tag = gNextTag;
    // Empty by default, which matches no hook, so such a Thrower only records.
    std::string throwIn;
    void FixedUpdate() override { Step("FixedUpdate"); }
    void Update() override { Step("Update"); }
    void LateUpdate() override { Step("LateUpdate"); }

private:
    void Step(const std::string& hook) {
        // Thrown before the hook is recorded, so a failed hook leaves no line in the trace.
        if (hook == throwIn) throw std::runtime_error(tag + " failed in " + hook);
        Trace(tag + "." + hook);
    }
};

template <class T>
T* Make(const std::string& tag) {
    gNextTag = tag;
    // The scene object owns the component, so the pointer is good only until that object is
    // destroyed; tests that look later hold a Ref.
    return SceneObject::Create(tag)->AddComponent<T>();
}

Recorder* MakeRecorder(const std::string& tag) {
    gNextTag = tag;
    return SceneObject::Create(tag)->AddComponent<Recorder>();
}

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override {
        gTrace = &trace;
        Loop::ResetForTests();
        // The frame time equals the fixed step, so a frame makes one fixed step unless a test
        // changes this.
        Loop::SetFixedFrameTime(0.02);
        engine::Time::setFixedDeltaTime(0.02f);
        // Indexed by the number of the phase, so the names must stand in the order of FramePhase.
        // Being static, the array outlives SetUp and the handlers can use it without a capture.
        static const char* names[] = {"Clocks", "Input", "Completions", "FixedStep", "Update",
                                      "Routines", "LateUpdate", "Draw", "EndOfFrame"};
        for (int p = 0; p <= static_cast<int>(FramePhase::EndOfFrame); ++p)
            handlers.push_back(Loop::AddPhaseHandler(static_cast<FramePhase>(p),
                                                     [p] { Trace(std::string("phase.") + names[p]); }));
    }
    // Tearing down the scene can still run OnDisable and OnDestroy, which write to the trace, so
    // gTrace is cleared last.
    void TearDown() override {
        for (auto h : handlers) Loop::RemovePhaseHandler(h);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        gTrace = nullptr;
    }
    std::vector<std::string> trace;
    std::vector<Loop::HandlerId> handlers;
};

TEST_F(FrameOrder, TwoFramesWithComponentsCreatedAndDestroyedDuringUpdate) {
    Recorder* a = MakeRecorder("A");
    Recorder* b = MakeRecorder("B");
    engine::Ref<Recorder> bRef(b);
    engine::Ref<Recorder> cRef;
    a->onUpdate = [&](Recorder& self) {
        // Frames count from 1 after the reset, so this acts in the first frame only.
        if (engine::Time::frameCount() != 1) return;
        cRef = MakeRecorder("C");  // created during an Update: Start waits for the next frame
        SceneObject::Destroy(bRef->gameObject());
        // Has to be the last statement: it destroys the lambda that is running, along with its
        // captures.
        self.onUpdate = nullptr;
    };
    trace.clear();  // creation hooks ran inside AddComponent
    Loop::RunFrame();
    Loop::RunFrame();

    // In the fixed, update and late steps the components go first and the phase's handlers after
    // them. C gets Awake and OnEnable at once but no other hook in this frame. B has started
    // before A destroys it, and its OnDisable and OnDestroy wait until after EndOfFrame.
    const std::vector<std::string> frame1 = {
        "phase.Clocks", "phase.Input", "phase.Completions",
        "phase.FixedStep",
        "A.Start", "B.Start",
        "A.Update", "C.Awake", "C.OnEnable",
        // B was marked for destruction by A: no Update, no LateUpdate
        "phase.Update", "phase.Routines",
        "A.LateUpdate", "phase.LateUpdate",
        "phase.Draw", "phase.EndOfFrame",
        "B.OnDisable", "B.OnDestroy",
    };
    // C starts here but gets no FixedUpdate yet, because the fixed step comes earlier in the frame
    // than Start.
    const std::vector<std::string> frame2 = {
        "phase.Clocks", "phase.Input", "phase.Completions",
        "A.FixedUpdate", "phase.FixedStep",
        "C.Start",
        "A.Update", "C.Update",
        "phase.Update", "phase.Routines",
        "A.LateUpdate", "C.LateUpdate", "phase.LateUpdate",
        "phase.Draw", "phase.EndOfFrame",
    };
    std::vector<std::string> all = frame1;
    all.insert(all.end(), frame2.begin(), frame2.end());
    EXPECT_EQ(trace, all);
    EXPECT_FALSE(bRef) << "a destroyed component's handle reads empty after the flush";
    EXPECT_TRUE(cRef);
}

// The object is marked before the frame runs, so it gets no Update at all, and marking it twice
// still gives a single OnDestroy.
TEST_F(FrameOrder, DeferredDestroyKeepsObjectAliveUntilFlushAndRunsDestroyHookOnce) {
    Recorder* a = MakeRecorder("A");
    engine::Ref<SceneObject> obj(a->gameObject());
    SceneObject::Destroy(obj.Get());
    SceneObject::Destroy(obj.Get());
    EXPECT_TRUE(obj) << "alive until the end of the frame";
    trace.clear();
    Loop::RunFrame();
    EXPECT_FALSE(obj);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "A.OnDestroy"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "A.Update"), 0);
}

// The exception is caught around the single hook call: B still updates in that frame, and A itself
// goes on to its LateUpdate.
TEST_F(FrameOrder, ThrowingHookIsLoggedAsExceptionAndFrameGoesOn) {
    Recorder* a = MakeRecorder("A");
    MakeRecorder("B");
    a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    std::vector<std::string> logged;
    auto id = engine::Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Exception) logged.push_back(text);
    });
    // The exception is expected, so it is kept out of the test output; the echo is switched on
    // again before an ASSERT can leave the test.
    engine::Log::SetEchoToStderr(false);
    Loop::RunFrame();
    engine::Log::SetEchoToStderr(true);
    engine::Log::RemoveCallback(id);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "B.Update"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "A.LateUpdate"), trace.end());
}

// Within a step the hooks go by the order of creation across all types, not type by type, and a
// type that lacks a hook leaves no gap.
TEST_F(FrameOrder, StepHooksRunOnlyOnTypesThatDefineThemAndKeepCreationOrder) {
    MakeRecorder("A");
    Make<LateOnly>("L1");
    Make<StartAndUpdate>("U");
    trace.clear();
    Loop::RunFrame();
    Make<LateOnly>("L2");  // its type is known by now to have no Update
    Loop::RunFrame();
    std::vector<std::string> hooks;
    for (const std::string& t : trace)
        if (t.rfind("phase.", 0) != 0) hooks.push_back(t);
    // Both frames in a row. The first has no A.FixedUpdate, since A had not started when its fixed
    // step ran.
    EXPECT_EQ(hooks, (std::vector<std::string>{
                         "A.Start", "U.Start", "A.Update", "U.Update", "A.LateUpdate", "L1.LateUpdate",
                         "A.FixedUpdate", "A.Update", "U.Update", "A.LateUpdate", "L1.LateUpdate", "L2.LateUpdate"}));
}

TEST_F(FrameOrder, AThrowFromAnyStepHookSkipsNoOtherComponent) {
    for (const char* hookName : {"FixedUpdate", "Update", "LateUpdate"}) {
        const std::string hook = hookName;
        SCOPED_TRACE(hook);
        // T throws in the hook under test; After, created behind it, shows whether the pass went
        // on.
        Make<Thrower>("T")->throwIn = hook;
        Make<Thrower>("After");
        Loop::RunFrame();  // Start, before which no fixed step runs
        std::vector<std::string> logged;
        auto id = engine::Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Exception) logged.push_back(text);
        });
        engine::Log::SetEchoToStderr(false);
        trace.clear();
        Loop::RunFrame();
        engine::Log::SetEchoToStderr(true);
        engine::Log::RemoveCallback(id);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("T failed in " + hook), std::string::npos) << logged[0];
        for (const std::string& other : std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate"}) {
            EXPECT_EQ(std::count(trace.begin(), trace.end(), "After." + other), 1) << other;
            // T misses only the hook that threw; its other two hooks ran once each, so one failure
            // does not switch a component off.
            EXPECT_EQ(std::count(trace.begin(), trace.end(), "T." + other), other == hook ? 0 : 1) << other;
        }
        // Each round needs an empty scene, or the T of the round before would keep throwing and
        // log a second exception.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
}

TEST_F(FrameOrder, PhaseHandlersChangedDuringAPassTakeEffectFromTheNextPass) {
    Loop::HandlerId second = 0, added = 0;
    const Loop::HandlerId first = Loop::AddPhaseHandler(FramePhase::Update, [&] {
        Trace("first");
        // Zero until the second handler is registered and zero again after the swap, so handlers
        // are changed in one pass only.
        if (second != 0) {
            Loop::RemovePhaseHandler(second);
            second = 0;
            added = Loop::AddPhaseHandler(FramePhase::Update, [] { Trace("added"); });
        }
    });
    second = Loop::AddPhaseHandler(FramePhase::Update, [] { Trace("second"); });
    Loop::RunFrame();
    Loop::RunFrame();
    // TearDown removes only the handlers the fixture added, and this one refers to locals of the
    // test, so it must go before they do.
    Loop::RemovePhaseHandler(first);
    Loop::RemovePhaseHandler(added);
    std::vector<std::string> calls;
    for (const std::string& t : trace)
        if (t == "first" || t == "second" || t == "added") calls.push_back(t);
    // Removed in the pass: still called in it; added in it: first called in the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first", "added"}));
}

TEST_F(FrameOrder, ActivationHooksFollowTheHierarchy) {
    Recorder* parent = MakeRecorder("P");
    Recorder* child = MakeRecorder("Ch");
    child->transform()->SetParent(parent->transform());
    trace.clear();
    // Turns off the parent's own flag only. The child stops being active through its parent, and
    // its hook comes after the parent's.
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"P.OnDisable", "Ch.OnDisable"}));
    trace.clear();
    child->gameObject()->SetActive(false);  // own flag off: stays off when the parent returns
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"P.OnEnable"}));
    trace.clear();
    // A component added to an inactive object wakes only when the object becomes active.
    gNextTag = "L";
    child->gameObject()->AddComponent<Recorder>();
    EXPECT_TRUE(trace.empty());
    child->gameObject()->SetActive(true);
    // The component already there is enabled first, without a second Awake; the one added while
    // inactive then gets both hooks in a row.
    EXPECT_EQ(trace, (std::vector<std::string>{"Ch.OnEnable", "L.Awake", "L.OnEnable"}));
}

// Components that wait for Start while disabled (a pool's objects, never switched on) start in the
// first frame after they are enabled, however long they waited, and only then.
TEST_F(FrameOrder, ComponentsWaitingDisabledStartOnlyOnceEnabled) {
    Recorder* pooled = MakeRecorder("P");
    // Awake and OnEnable have run by now, so switching off sends OnDisable, but Start is still
    // owed.
    pooled->gameObject()->SetActive(false);
    Recorder* off = MakeRecorder("D");
    off->setEnabled(false);
    for (int i = 0; i < 3; ++i) Loop::RunFrame();
    // Answers the component lines gathered since the last call, leaving out Awake, and empties the
    // trace so each check sees only what is new.
    auto hooks = [&] {
        std::vector<std::string> out;
        for (const std::string& t : trace)
            if (t.rfind("phase.", 0) != 0 && t.find("Awake") == std::string::npos) out.push_back(t);
        trace.clear();
        return out;
    };
    EXPECT_EQ(hooks(), (std::vector<std::string>{"P.OnEnable", "P.OnDisable", "D.OnEnable", "D.OnDisable"}));
    pooled->gameObject()->SetActive(true);
    off->setEnabled(true);
    Loop::RunFrame();
    // Both components start before either updates, and both wait for their first FixedUpdate until
    // the frame after.
    EXPECT_EQ(hooks(), (std::vector<std::string>{"P.OnEnable", "D.OnEnable", "P.Start", "D.Start", "P.Update", "D.Update",
                                                 "P.LateUpdate", "D.LateUpdate"}));
}

TEST_F(FrameOrder, HeldObjectsGetNoStepHooksUntilLetGoAndStayEnabledMeanwhile) {
    Recorder* root = MakeRecorder("R");
    Recorder* child = MakeRecorder("C");
    child->transform()->SetParent(root->transform());
    MakeRecorder("Other");
    Loop::RunFrame();
    auto hooks = [&] {
        std::vector<std::string> out;
        for (const std::string& t : trace)
            if (t.rfind("phase.", 0) != 0) out.push_back(t);
        trace.clear();
        return out;
    };
    // Drops the lines of creation and of the first frame, in which all three components started.
    hooks();
    // Holding the root also holds the child below it: neither gets step hooks, yet both stay
    // active and enabled.
    engine::Frame::HoldUpdates(*root->gameObject(), true);
    EXPECT_TRUE(hooks().empty()) << "holding sends no hooks of its own";
    Loop::RunFrame();
    EXPECT_EQ(hooks(), (std::vector<std::string>{"Other.FixedUpdate", "Other.Update", "Other.LateUpdate"}));
    EXPECT_TRUE(engine::Frame::UpdatesHeld(child));
    EXPECT_TRUE(child->isActiveAndEnabled());
    // Disabled and enabled again while held: still held.
    child->setEnabled(false);
    child->setEnabled(true);
    Loop::RunFrame();
    EXPECT_EQ(hooks(), (std::vector<std::string>{"C.OnDisable", "C.OnEnable", "Other.FixedUpdate", "Other.Update", "Other.LateUpdate"}));
    engine::Frame::HoldUpdates(*root->gameObject(), false);
    Loop::RunFrame();
    // Once let go, the two take their old places in front of Other, with no second Start or
    // OnEnable.
    EXPECT_EQ(hooks(), (std::vector<std::string>{"R.FixedUpdate", "C.FixedUpdate", "Other.FixedUpdate", "R.Update", "C.Update",
                                                 "Other.Update", "R.LateUpdate", "C.LateUpdate", "Other.LateUpdate"}));
}

TEST_F(FrameOrder, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    MakeRecorder("A");
    Loop::RunFrame();  // Start comes before the first fixed step of a component
    Loop::SetFixedFrameTime(0.05);  // 2.5 steps of 0.02 per frame
    trace.clear();
    Loop::RunFrame();
    Loop::RunFrame();
    // Two frames of 0.05 make 0.1, which is five steps of 0.02. Time short of a full step is
    // carried over: the first frame can make 2 steps and the next 3.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "A.FixedUpdate"), 5);
    // At scale 0 no scaled time passes, so no fixed step comes due, while the unscaled delta still
    // shows the full 0.05.
    engine::Time::setTimeScale(0.0f);
    trace.clear();
    Loop::RunFrame();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "A.FixedUpdate"), 0);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.05f);
    // Put back by hand, because the time scale is shared by all tests and SetUp does not set it.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(FrameOrder, CallOnMainThreadRunsInCompletionsInPushOrder) {
    std::thread worker([] {
        Loop::CallOnMainThread([] { Trace("job1"); });
        Loop::CallOnMainThread([] { Trace("job2"); });
    });
    // Joined before the frame, so both jobs are queued by then and the result does not hang on
    // thread timing. The jobs run inside RunFrame on this thread, so the trace needs no lock.
    worker.join();
    Loop::RunFrame();
    // A missing line gives the trace's size, which is less than no other position, so a job that
    // never ran fails the comparison with the line after it.
    auto pos = [&](const std::string& s) { return std::find(trace.begin(), trace.end(), s) - trace.begin(); };
    // Unlike in the component steps, the handlers of this phase run before its own work, the
    // queued jobs.
    EXPECT_LT(pos("phase.Completions"), pos("job1"));
    EXPECT_LT(pos("job1"), pos("job2"));
    EXPECT_LT(pos("job2"), pos("phase.FixedStep"));
}

}  // namespace
