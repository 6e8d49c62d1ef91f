#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/timer/TimerManager.h"

namespace TimerTests {

using MorvaneUtils::TimerCallback;
using MorvaneUtils::TimerManager;
using MorvaneUtils::WaitType;

using Log = std::vector<std::string>;

// Frames of 0.1 s with physics steps of 0.05 s: two physics steps per frame at time scale 1.
class TimerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
        engine::Time::setFixedDeltaTime(0.05f);
        timer = TimerManager::Instance();
        engine::Loop::RunFrame();  // the service's first-frame hook
    }
    void TearDown() override {
        engine::Log::RemoveCallback(logCallback);
        engine::Log::SetEchoToStderr(true);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    std::function<void()> Note(const std::string& text) {
        return [this, text] { log.push_back(text); };
    }
    void Frame(const std::string& marker = {}) {
        engine::Loop::RunFrame();
        if (!marker.empty()) log.push_back(marker);
    }
    void CatchLoggedErrors() {
        engine::Log::SetEchoToStderr(false);
        logCallback = engine::Log::AddCallback(
            [this](const std::string& text, const std::string&, engine::LogType) { logged.push_back(text); });
    }

    TimerManager* timer = nullptr;
    Log log;
    Log logged;
    engine::Log::CallbackId logCallback = 0;
};

TEST_F(TimerFixture, WaitOfZeroOrLessRunsInsideTheCall) {
    using Schedule = std::function<TimerManager::ActionHandle(TimerManager&, std::function<void()>)>;
    const std::vector<std::pair<std::string, Schedule>> cases = {
        {"update 0", [](TimerManager& t, auto a) { return t.WaitUpdateTimeToDo(0.0f, a); }},
        {"unscaled -1", [](TimerManager& t, auto a) { return t.WaitUnScaleUpdateTimeToDo(-1.0f, a); }},
        {"fixed 0", [](TimerManager& t, auto a) { return t.WaitFixedUpdateTimeToDo(0.0f, a); }},
        {"unscaled fixed 0", [](TimerManager& t, auto a) { return t.WaitUnScaleFixedUpdateTimeToDo(0.0f, a); }},
        {"frame 0", [](TimerManager& t, auto a) { return t.WaitFrameToDo(0, a); }},
        {"frame -3", [](TimerManager& t, auto a) { return t.WaitFrameToDo(-3, a); }},
    };
    for (const auto& [name, schedule] : cases) {
        SCOPED_TRACE(name);
        int runs = 0;
        auto handle = schedule(*timer, [&runs] { ++runs; });
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(handle->IsComplete);
        Frame();
        Frame();
        EXPECT_EQ(runs, 1);
        // Never queued: the caller holds the only reference.
        EXPECT_EQ(handle.use_count(), 1);
    }
}

TEST_F(TimerFixture, FrameWaitsCountTheStepsThatSeeThem) {
    timer->WaitFrameToDo(1, Note("one"));
    timer->WaitFrameToDo(2, Note("two"));
    timer->WaitFrameToDo(1, [this] {
        log.push_back("chained scheduled");
        timer->WaitFrameToDo(1, Note("chained"));
    });
    Frame("frame 1");
    Frame("frame 2");
    Frame("frame 3");
    EXPECT_EQ(log, (Log{"one", "chained scheduled", "frame 1", "two", "chained", "frame 2", "frame 3"}));
}

TEST_F(TimerFixture, DueActionsRunScaledThenUnscaledThenFramesInSchedulingOrder) {
    timer->WaitFrameToDo(1, Note("frame"));
    timer->WaitUnScaleUpdateTimeToDo(0.1f, Note("unscaled"));
    timer->WaitUpdateTimeToDo(0.1f, Note("scaled a"));
    timer->WaitUpdateTimeToDo(0.05f, Note("scaled b"));
    timer->WaitUpdateTimeToDo(0.15f, Note("scaled later"));
    Frame("frame 1");
    Frame("frame 2");
    EXPECT_EQ(log, (Log{"scaled a", "scaled b", "unscaled", "frame", "frame 1", "scaled later", "frame 2"}));
}

TEST_F(TimerFixture, ScaledWaitsStandStillAtTimeScaleZero) {
    engine::Time::setTimeScale(0.0f);
    auto scaled = timer->WaitUpdateTimeToDo(0.25f, Note("scaled"));
    timer->WaitUnScaleUpdateTimeToDo(0.25f, Note("unscaled"));
    Frame("frame 1");
    Frame("frame 2");
    Frame("frame 3");
    Frame("frame 4");
    EXPECT_FLOAT_EQ(scaled->CurWaitTIme, 0.0f);
    engine::Time::setTimeScale(1.0f);
    Frame("frame 5");
    Frame("frame 6");
    Frame("frame 7");
    EXPECT_EQ(log, (Log{"frame 1", "frame 2", "unscaled", "frame 3", "frame 4", "frame 5", "frame 6", "scaled", "frame 7"}));
}

TEST_F(TimerFixture, PhysicsStepWaitsCountScaledAndUnscaledStepTime) {
    // At half speed a frame of 0.1 s holds one physics step of 0.05 s scaled, 0.1 s unscaled.
    engine::Time::setTimeScale(0.5f);
    timer->WaitFixedUpdateTimeToDo(0.2f, Note("scaled"));
    timer->WaitUnScaleFixedUpdateTimeToDo(0.2f, Note("unscaled"));
    for (int i = 1; i <= 4; ++i) Frame("frame " + std::to_string(i));
    EXPECT_EQ(log, (Log{"frame 1", "unscaled", "frame 2", "frame 3", "scaled", "frame 4"}));
}

TEST_F(TimerFixture, ClearedActionsRunNothingAndLeaveWhenTheirWaitEnds) {
    auto pending = timer->WaitUpdateTimeToDo(0.3f, Note("pending"));
    pending->ClearAction();
    auto active = timer->WaitUpdateTimeToDo(0.3f, Note("active"));
    Frame();
    active->ClearAction();
    TimerManager::ActionHandle self;
    self = timer->WaitFrameToDo(1, [this, &self] {
        self->ClearAction();
        log.push_back("self");
    });
    Frame();
    EXPECT_FALSE(pending->IsComplete);
    EXPECT_EQ(pending.use_count(), 2);
    Frame();
    EXPECT_EQ(log, (Log{"self"}));
    for (const auto* handle : {&pending, &active}) {
        EXPECT_TRUE((*handle)->IsComplete);
        EXPECT_TRUE((*handle)->IsClear);
        EXPECT_EQ(handle->use_count(), 1);
    }
}

TEST_F(TimerFixture, EventsOfTheFramePhysicsStepAndLateFrame) {
    struct Listener {
        Log* log;
        void Update() { log->push_back("update"); }
        void Fixed() { log->push_back("fixed"); }
        void Late() { log->push_back("late"); }
    } listener{&log};
    timer->UpdateEvent.Add(TimerCallback(&listener, &Listener::Update));
    timer->FixedUpdateEvent.Add(TimerCallback(&listener, &Listener::Fixed));
    timer->LateUpdateEvent.Add(TimerCallback(&listener, &Listener::Late));
    timer->WaitFrameToDo(1, Note("wait"));
    Frame("end");
    EXPECT_EQ(log, (Log{"fixed", "fixed", "wait", "update", "late", "end"}));
}

TEST_F(TimerFixture, RemovingTakesOutOneEqualCallback) {
    struct Listener {
        int ticks = 0;
        void Tick() { ++ticks; }
        void Other() {}
    } a, b;
    timer->UpdateEvent.Add(TimerCallback(&a, &Listener::Tick));
    timer->UpdateEvent.Add(TimerCallback(&a, &Listener::Tick));
    timer->UpdateEvent.Add(TimerCallback(&b, &Listener::Tick));
    timer->UpdateEvent.Remove(TimerCallback(&a, &Listener::Tick));
    // Neither another target nor another operation of the same target is equal.
    timer->UpdateEvent.Remove(TimerCallback(&a, &Listener::Other));
    Frame();
    EXPECT_EQ(a.ticks, 1);
    EXPECT_EQ(b.ticks, 1);
    timer->UpdateEvent.Remove(TimerCallback(&a, &Listener::Tick));
    timer->UpdateEvent.Remove(TimerCallback(&b, &Listener::Tick));
    EXPECT_FALSE(timer->UpdateEvent.HasCallbacks());
    Frame();
    EXPECT_EQ(a.ticks, 1);
}

TEST_F(TimerFixture, CallbackRemovingItselfStillLetsTheRestOfTheRaiseRun) {
    struct Listener {
        TimerManager* timer;
        Log* log;
        void First() {
            log->push_back("first");
            timer->UpdateEvent.Remove(TimerCallback(this, &Listener::First));
        }
        void Second() { log->push_back("second"); }
    } listener{timer, &log};
    timer->UpdateEvent.Add(TimerCallback(&listener, &Listener::First));
    timer->UpdateEvent.Add(TimerCallback(&listener, &Listener::Second));
    Frame();
    Frame();
    EXPECT_EQ(log, (Log{"first", "second", "second"}));
}

TEST_F(TimerFixture, ThrowingActionEndsItsStep) {
    CatchLoggedErrors();
    struct Listener {
        Log* log;
        void Update() { log->push_back("update"); }
    } listener{&log};
    timer->UpdateEvent.Add(TimerCallback(&listener, &Listener::Update));
    timer->WaitFrameToDo(1, Note("before"));
    auto thrower = timer->WaitFrameToDo(1, [this] {
        log.push_back("throw");
        throw std::runtime_error("action failed");
    });
    timer->WaitFrameToDo(1, Note("after"));
    Frame("frame 1");
    Frame("frame 2");
    EXPECT_EQ(log, (Log{"before", "throw", "frame 1", "after", "update", "frame 2"}));
    EXPECT_TRUE(thrower->IsComplete);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("action failed"), std::string::npos);
}

}  // namespace TimerTests
