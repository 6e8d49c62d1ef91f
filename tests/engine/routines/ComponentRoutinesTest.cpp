/*
 * Checks how a routine's life is tied to the component that owns it: it ends when the owner is
 * destroyed or its object goes inactive, and runs on when the owner is merely disabled. The tests
 * start an endless counting coroutine on a Host, run frames, and then compare the step count, the
 * handle's validity and a flag that reports the coroutine's destruction. Where the moment within a
 * frame matters, a Driver acts from its Update, ahead of that frame's routine step. The last two
 * tests cover refused starts and stopping by owner.
 */
#include <functional>

#include "RoutineFixture.h"

namespace engine {
namespace {

using test::DestroyFlag;
using test::RoutineTest;

class Host : public Component {};

// Runs an action from its Update in one chosen frame.
class Driver : public Component {
public:
    // Matches no frame until a test sets it, as frames do not count below zero.
    std::int64_t frame = -1;
    std::function<void()> action;
    void Update() override {
        if (Time::frameCount() == frame && action) action();
    }
};

// Adds one step per frame and never finishes by itself. The flag lives in the coroutine's frame,
// so it reports when that frame is destroyed, not merely left suspended. Both arguments refer to
// the caller's variables, which must outlive the routine.
Routine CountSteps(int& steps, bool* destroyed) {
    DestroyFlag flag(destroyed);
    for (;;) {
        co_await nullptr;
        ++steps;
    }
}

// One thing that can happen to the owner, and whether its routine should survive it.
struct OwnerFate {
    const char* name;
    std::function<void(SceneObject* parent, SceneObject* object, Host* host)> act;
    bool keepsRunning;
};

TEST_F(RoutineTest, AnOwnedRoutineEndsWithoutAStepWhenItsOwnerDiesOrGoesInactive) {
    const std::vector<OwnerFate> fates = {
        {"object destroyed (deferred)", [](auto*, SceneObject* o, Host*) { SceneObject::Destroy(o); }, false},
        {"object destroyed at once", [](auto*, SceneObject* o, Host*) { SceneObject::DestroyImmediate(o); }, false},
        {"owner component destroyed", [](auto*, auto*, Host* h) { SceneObject::Destroy(h); }, false},
        {"parent destroyed", [](SceneObject* p, auto*, Host*) { SceneObject::Destroy(p); }, false},
        {"object deactivated", [](auto*, SceneObject* o, Host*) { o->SetActive(false); }, false},
        {"parent deactivated", [](SceneObject* p, auto*, Host*) { p->SetActive(false); }, false},
        {"deactivated and reactivated before the step",
         [](auto*, SceneObject* o, Host*) {
             o->SetActive(false);
             o->SetActive(true);  // a pooled object parked and taken again in one frame
         },
         false},
        {"owner disabled only", [](auto*, auto*, Host* h) { h->setEnabled(false); }, true},
    };
    for (const OwnerFate& fate : fates) {
        SCOPED_TRACE(fate.name);
        // Every case starts from an empty scene and a restarted loop, because the driver waits for
        // an absolute frame number.
        SceneManager::ResetAll();
        Loop::ResetForTests();
        Loop::SetFixedFrameTime(0.1);
        SceneObject* parent = SceneObject::Create("Parent");
        SceneObject* object = SceneObject::Create("Host");
        object->transform()->SetParent(parent->transform());
        Host* host = object->AddComponent<Host>();
        auto* driver = SceneObject::Create("Driver")->AddComponent<Driver>();
        driver->frame = 3;
        driver->action = [&] { fate.act(parent, object, host); };

        int steps = 0;
        bool destroyed = false;
        const RoutineHandle handle = StartRoutine(host, CountSteps(steps, &destroyed));
        RunFrames(2);
        ASSERT_EQ(steps, 2);
        RunFrames(3);  // the fate strikes in frame 3's Update, before that frame's step
        // Two steps were taken before the fate. A surviving routine adds one in each of frames 3,
        // 4 and 5; a stopped one does not even get the step of frame 3.
        EXPECT_EQ(steps, fate.keepsRunning ? 5 : 2);
        EXPECT_EQ(handle.IsValid(), fate.keepsRunning);
        EXPECT_EQ(destroyed, !fate.keepsRunning);
        // The disabled owner's routine is still running here and refers to steps and destroyed,
        // which end with this pass of the loop.
        RoutineScheduler::StopEverywhere();
    }
}

TEST_F(RoutineTest, AReactivatedOwnerDoesNotBringItsRoutineBack) {
    SceneObject* object = SceneObject::Create("Host");
    Host* host = object->AddComponent<Host>();
    int steps = 0;
    bool destroyed = false;
    const RoutineHandle handle = StartRoutine(host, CountSteps(steps, &destroyed));
    RunFrames(1);
    // Unlike the parked object above, this one stays inactive for a whole frame before it returns.
    // The count remains at the single step taken before.
    object->SetActive(false);
    RunFrames(1);
    object->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(RoutineTest, AnOwnerThatIsAlreadyInactiveOrGoneStartsNothing) {
    SceneObject* object = SceneObject::Create("Sleeper");
    Host* host = object->AddComponent<Host>();
    object->SetActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    EXPECT_FALSE(StartRoutine(host, MakeRoutine(body)).IsValid());
    EXPECT_EQ(Count(LogType::Error, "'Sleeper' is inactive"), 1u);

    // Taken while the component still exists, so the scheduler is handed a reference to something
    // destroyed since, instead of a raw pointer.
    Ref<Component> gone = host;
    SceneObject::DestroyImmediate(object);
    EXPECT_FALSE(RoutineScheduler::Shared().Start(MakeRoutine(body), gone).IsValid());
    EXPECT_EQ(Count(LogType::Error, "owner is destroyed"), 1u);
    // Neither refused start may run any of the body, not even up to its first suspension.
    EXPECT_FALSE(ran);
}

TEST_F(RoutineTest, ComponentRoutinesAreStoppedPerOwnerAndNotByTheSharedScheduler) {
    Host* first = SceneObject::Create("First")->AddComponent<Host>();
    Host* second = SceneObject::Create("Second")->AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    bool da = false, db = false, dc = false;
    const RoutineHandle ha = StartRoutine(first, CountSteps(a, &da));
    const RoutineHandle hb = StartRoutine(first, CountSteps(b, &db));
    const RoutineHandle hc = StartRoutine(second, CountSteps(c, &dc));

    // Routines owned by a component are neither counted nor stopped here; the three steps after
    // the next frame prove they still run.
    EXPECT_EQ(RoutineScheduler::Shared().StopAll(), 0u);
    EXPECT_FALSE(StopRoutine(second, ha));  // not its routine
    RunFrames(1);
    EXPECT_EQ(a + b + c, 3);

    EXPECT_TRUE(StopRoutine(first, ha));
    // A second stop finds nothing and reports false. That leaves one routine for StopAllRoutines
    // to count, and the second owner's goes on alone to two steps.
    EXPECT_FALSE(StopRoutine(first, ha));
    EXPECT_EQ(StopAllRoutines(first), 1u);
    RunFrames(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    EXPECT_FALSE(hb.IsValid());
    EXPECT_TRUE(hc.IsValid());
}

}  // namespace
}  // namespace engine
