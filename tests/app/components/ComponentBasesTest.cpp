/*
 * Checks the component base classes and the timing helpers through what a caller can observe:
 * which singleton stays registered, how often deactivation runs, what the frame and render
 * measurements hold, and how a counter rounds. The scene tests share one fixture that resets the
 * loop before a test and clears the scenes after it. Time never comes from the machine's clock:
 * frames have a fixed length or follow a variable the test advances, and the counter reads a tick
 * variable.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/components/ComponentSingletonEx.h"
#include "core/objects/ObjectGlobalInfoBase.h"
#include "core/logging/PerfCounter.h"
#include "core/logging/RenderTimeCollector.h"
#include "engine/core/Stopwatch.h"
#include "engine/loop/Loop.h"
#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace {

// Gives each test a reset loop with frames of 0.1 s. The aliases further down reuse it under other
// names, so the tests are grouped by subject.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        // No further frame runs after a test, so objects still waiting for the end of a frame are
        // flushed here; otherwise they would reach into the next test.
        engine::Frame::FlushDestroyed();
        engine::Loop::SetFixedFrameTime(0);
    }
};

// A subclass that runs its own creation code after the base hook, as the game's singletons do.
class Orchestrator : public Varnel::ComponentSingletonEx<Orchestrator> {
public:
    static inline int creations = 0;
    void Awake() override {
        // The base hook decides about registration and then returns normally, even for a
        // duplicate, so the count below rises for that one too.
        ComponentSingletonEx::Awake();
        ++creations;
    }
};

using SingleInstance = Scenes;

TEST_F(SingleInstance, TheFirstStaysAndALaterOnesObjectGoesAtTheEndOfTheFrame) {
    // The count is static and outlives a test, so it starts from zero here.
    Orchestrator::creations = 0;
    engine::SceneObject* first = engine::SceneObject::Create("first");
    auto* kept = first->AddComponent<Orchestrator>();
    engine::SceneObject* second = engine::SceneObject::Create("second");
    second->AddComponent<Orchestrator>();
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::SceneObject> secondRef(second);

    EXPECT_EQ(Orchestrator::Instance(), kept);
    // The duplicate ran the rest of its creation code and is still there until the frame ends.
    EXPECT_EQ(Orchestrator::creations, 2);
    EXPECT_TRUE(secondRef);
    engine::Loop::RunFrame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Orchestrator::Instance(), kept);
}

TEST_F(SingleInstance, AfterItsSceneIsGoneTheNextOneRegisters) {
    engine::SceneObject::Create("old")->AddComponent<Orchestrator>();
    // Destroying the registered component must also clear the registration, or the next one would
    // be treated as a duplicate.
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
    EXPECT_EQ(Orchestrator::Instance(), nullptr);
    auto* next = engine::SceneObject::Create("new")->AddComponent<Orchestrator>();
    EXPECT_EQ(Orchestrator::Instance(), next);
}

class Recorder : public Varnel::ObjectGlobalInfoBase {
public:
    int activations = 0;
    // The count lives outside the component because it is read after the object is destroyed. It
    // must be set before the first deactivation, which dereferences it without a check.
    int* deactivations = nullptr;
    void Activate() override { ++activations; }
    void Deactivate() override { ++*deactivations; }
};

using GlobalInfo = Scenes;

TEST_F(GlobalInfo, DeactivateRunsOnceHoweverTheObjectGoes) {
    struct Case {
        const char* name;
        bool deactivateFirst;
        bool reactivate;
        int expected;
    };
    // In the third case SetDeactive gives 1, SetActive arms the hook again and the destruction
    // gives 2. In the second, the destruction finds the object already deactivated and adds
    // nothing.
    for (const Case& c : {Case{"destroyed alive", false, false, 1}, Case{"deactivated then destroyed", true, false, 1},
                          Case{"deactivated, activated, destroyed", true, true, 2}}) {
        SCOPED_TRACE(c.name);
        int deactivations = 0;
        engine::SceneObject* object = engine::SceneObject::Create("info");
        auto* info = object->AddComponent<Recorder>();
        info->deactivations = &deactivations;
        EXPECT_EQ(info->myTransform.Get(), object->transform());
        if (c.deactivateFirst) info->SetDeactive();
        if (c.reactivate) info->SetActive();
        engine::SceneObject::DestroyImmediate(object);
        EXPECT_EQ(deactivations, c.expected);
    }
}

// Frames of a fixed length, with the real clock under the test's control.
class Collector : public Scenes {
protected:
    void SetUp() override {
        Scenes::SetUp();
        // Undoes the fixed 0.1 s of the base fixture, so that the frame length follows the clock
        // set next.
        engine::Loop::SetFixedFrameTime(0);
        engine::Loop::SetClock({[this] { return now_; }});
        collector_ = engine::SceneObject::Create("camera")->AddComponent<Varnel::RenderTimeCollector>();
    }
    void Frame(double seconds) {
        now_ += seconds;
        engine::Loop::RunFrame();
    }
    double now_ = 0;
    Varnel::RenderTimeCollector* collector_ = nullptr;
};

TEST_F(Collector, CountsNothingDuringTheStartDelayThenMeasuresEachSecond) {
    for (int i = 0; i < 9; ++i) Frame(0.1);
    EXPECT_EQ(collector_->framesFPS, 0);
    EXPECT_EQ(collector_->fps, 0);
    // The delay is used up on the tenth frame; from then on frames count.
    for (int i = 0; i < 11; ++i) Frame(0.1);
    // Of these eleven frames the first ends the delay and the other ten fill one second, so 10
    // frames / 1 s = 10. The closed measurement also sets the running count back to 0.
    EXPECT_NEAR(collector_->fps, 10.0f, 0.01f);
    EXPECT_EQ(collector_->framesFPS, 0);

    // The level manager's hold: nothing counts until the delay is set again.
    collector_->startDelay = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 30; ++i) Frame(0.1);
    EXPECT_EQ(collector_->framesFPS, 0);
}

TEST_F(Collector, RenderTimeIsMeasuredBetweenCullingAndTheEndOfRendering) {
    Frame(0.1);  // the clock's first reading sets the start
    collector_->startDelay = 0;
    // One measured render. The clock has to move between the two calls, and the frame has to run
    // before the closing one, so that the loop has read the new time.
    auto render = [&](double ms) {
        collector_->OnPreCull();
        now_ += ms / 1000.0;
        engine::Loop::RunFrame();  // the real clock moves with the frame
        collector_->EndOfFrame();
    };
    render(4);
    render(0.5);  // below 1 ms: filtered out
    render(8);
    // The 4 and 8 ms renders count and average 6. Had the 0.5 ms one been kept, the lowest would
    // be 0.5 and the average about 4.17.
    EXPECT_EQ(collector_->framesRenderTime, 2);
    EXPECT_NEAR(collector_->renderTimeLowest, 4, 0.01);
    EXPECT_NEAR(collector_->renderTimeHigh, 8, 0.01);
    EXPECT_NEAR(collector_->avgRenderTime, 6, 0.01);
    // An end without a start measures nothing.
    collector_->EndOfFrame();
    EXPECT_EQ(collector_->framesRenderTime, 2);

    // Two samples do not make a full batch, so this still gives -1 although the running average is
    // already 6.
    EXPECT_EQ(collector_->getAvgRenderTime(), -1);
    // 58 more renders bring the batch to 60, which moves its average to the list: (4 + 8 + 116) /
    // 60, about 2.13 ms. The count then restarts at 0 and the lowest at 200, above every sample
    // used here, so a new one can replace it.
    for (int i = 0; i < 58; ++i) render(2);
    ASSERT_EQ(collector_->listRenderTime.size(), 1u);
    EXPECT_NEAR(collector_->listRenderTime[0], (4 + 8 + 58 * 2) / 60.0, 0.01);
    EXPECT_EQ(collector_->framesRenderTime, 0);
    EXPECT_EQ(collector_->renderTimeLowest, 200);
}

TEST_F(Collector, ACameraOnTheObjectDrivesTheMeasuring) {
    engine::SceneObject* object = engine::SceneObject::Create("rendering camera");
    object->AddComponent<engine::Camera>();
    auto* onCamera = object->AddComponent<Varnel::RenderTimeCollector>();
    onCamera->startDelay = 0;
    // The test's clock stands still while a frame renders, so the filter for results below 1 ms
    // would drop the sample.
    onCamera->tryFilterBadResults = false;
    Frame(0.1);
    EXPECT_GT(onCamera->framesRenderTime, 0);
}

TEST(PerfCounterTest, ReadsWholeMillisecondsSecondsAndMicroseconds) {
    std::int64_t ticks = 0;
    engine::Stopwatch::SetTimeSource([&] { return ticks; });
    Varnel::PerfCounter counter;
    // A tick is 100 ns, so 256789 ticks are 25678 whole microseconds and 25 whole milliseconds.
    // The float readings are built from the whole milliseconds, hence 25.0 and 0.025 with the
    // fraction gone.
    ticks = 25'678'9;  // 25.6789 ms
    EXPECT_EQ(counter.millis(), 25);
    EXPECT_EQ(counter.millisf(), 25.0f);
    EXPECT_FLOAT_EQ(counter.seconds(), 0.025f);
    EXPECT_EQ(counter.micros(), 25678);
    counter.Reset();
    EXPECT_EQ(counter.millis(), 0);
    // The time source refers to the local tick variable, so it is removed before that variable
    // goes out of scope.
    engine::Stopwatch::SetTimeSource(nullptr);
}

}  // namespace
