// The shared game helpers: collider measures, the position transition and the slow motion, on
// 0.1 s frames.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routines/Routines.h"
#include "scenes/GameUtil.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::GameUtil;

using GameUtilTest = scenestest::ScenesTest;

// The height is the world position of the box's top, not its size in y; the length is its reach
// along z as seen from above. A collider that is missing or of another shape gives -1 for both.
TEST_F(GameUtilTest, BoxMeasuresAndTheirErrors) {
    auto* o = engine::SceneObject::Create("Ramp");
    o->transform()->setPosition({0, 2, 0});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->setSize({2, 1, 4});
    box->setCenter({0, 0.5f, 0});
    // Object at y 2, centre 0.5 above it and half of the size 1 on top: 2 + 0.5 + 0.5 = 3.
    EXPECT_FLOAT_EQ(GameUtil::GetBoxColliderHeight(box), 3.0f);
    EXPECT_FLOAT_EQ(GameUtil::GetBoxColliderLength(box), 4.0f);
    o->transform()->setLocalEulerAngles({30, 0, 0});
    // Tilting by 30 degrees shortens the level reach to 4 x cos 30, about 3.46.
    EXPECT_NEAR(GameUtil::GetBoxColliderLength(box), 4.0f * 0.8660254f, 1e-4f) << "tilted about x";

    auto* ball = engine::SceneObject::Create("Ball")->AddComponent<engine::SphereCollider>();
    for (const engine::Collider* c : {static_cast<const engine::Collider*>(ball), static_cast<const engine::Collider*>(nullptr)}) {
        SCOPED_TRACE(c ? "sphere" : "none");
        EXPECT_EQ(GameUtil::GetBoxColliderHeight(c), -1.0f);
        EXPECT_EQ(GameUtil::GetBoxColliderLength(c), -1.0f);
    }
    EXPECT_TRUE(Logged(engine::LogType::Error, "Collider is null or not a BoxCollider"));
}

// A tween must not move anything in the call itself, must leave unchanged axes at 0 on the way and
// must end exactly on the target. A very small distance or duration puts the object there at once
// instead.
TEST_F(GameUtilTest, TransitionTweensOnlyWhatChangesAndJumpsWhenShort) {
    struct Case {
        const char* what;
        glm::vec3 to;
        float duration;
        bool atOnce;
    };
    const Case cases[] = {
        {"only z", {0, 0, 4}, 0.4f, false},    {"only x", {4, 0, 0}, 0.4f, false},
        {"x and y", {4, 4, 0}, 0.4f, false},   {"0.05 m away", {0.05f, 0, 0}, 0.4f, true},
        {"0.005 s long", {4, 4, 4}, 0.005f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* t = engine::SceneObject::Create("Mover")->transform();
        GameUtil::TransitionToPosition(t, c.to, c.duration);
        if (c.atOnce) {
            EXPECT_EQ(t->position(), c.to);
            continue;
        }
        EXPECT_EQ(t->position(), glm::vec3(0.0f));
        // Something else moving an untouched axis meanwhile keeps its move when one axis tweens.
        Frames(1);
        const glm::vec3 mid = t->position();
        for (int i = 0; i < 3; ++i) {
            if (c.to[i] == 0.0f) {
                EXPECT_EQ(mid[i], 0.0f);
            }
        }
        // With the frame above this makes 0.5 s, just past the 0.4 s of the tween.
        Frames(4);
        EXPECT_EQ(t->position(), c.to);
        engine::SceneObject::Destroy(t->gameObject());
    }
}

// Only z is tweened, so the step of 1 in x made halfway has to survive to the end; a tween that
// wrote the whole position would take it back to 0.
TEST_F(GameUtilTest, TransitionOfOneAxisLeavesTheOthersFree) {
    auto* t = engine::SceneObject::Create("Mover")->transform();
    GameUtil::TransitionToPosition(t, {0, 0, 4}, 0.4f);
    Frames(1);
    t->setPosition(t->position() + glm::vec3(1, 0, 0));  // a lane change meanwhile
    Frames(4);
    EXPECT_EQ(t->position(), glm::vec3(1, 0, 4));
}

// A delayed call in game time. A free function: a coroutine lambda's captures die with the lambda.
engine::Routine SetAfterGameTime(float seconds, bool* flag) {
    // The flag is written after the wait, so the variable it points to must live until then.
    co_await engine::WaitForSeconds(seconds);
    *flag = true;
}

class SlowMotion : public scenestest::ScenesTest {
protected:
    static float Scale() { return engine::Time::timeScale(); }
};

TEST_F(SlowMotion, FallsLinearlyInRealTimeThenGivesTheTimeScaleBack) {
    // A value other than 1 shows that the earlier scale is restored and not simply set to normal
    // speed.
    engine::Time::setTimeScale(0.8f);
    GameUtil::PlaySlowMotion(0.5f, 0.5f, 0.0f);
    EXPECT_TRUE(GameUtil::SlowMotionHandle.IsValid());
    // The first step runs in the call, with this frame's time already counted.
    EXPECT_NEAR(Scale(), 0.4f, 1e-5f);
    // From 0.5 to 0 in 0.5 s makes 0.1 less per frame. The last steps would never come if the time
    // were measured in game time, which slows down with the scale.
    const float expected[] = {0.3f, 0.2f, 0.1f, 0.0f};
    for (float e : expected) {
        Frames(1);
        EXPECT_NEAR(Scale(), e, 1e-5f);
    }
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 0.8f) << "back to the scale from before, not stuck at 0";
    EXPECT_FALSE(GameUtil::SlowMotionHandle.IsValid());

    // A delayed call in game time still fires afterwards.
    bool fired = false;
    engine::RoutineScheduler::Shared().Start(SetAfterGameTime(0.3f, &fired));
    // At scale 0.8 a frame adds 0.08 s of game time, so the 0.3 s have passed by the fourth of
    // these five frames.
    Frames(5);
    EXPECT_TRUE(fired);
}

TEST_F(SlowMotion, ANewerCallReplacesTheRunningOne) {
    GameUtil::PlaySlowMotion(1.0f, 0.5f, 0.0f);
    Frames(3);
    // Copied, because the next call puts its own handle into the shared variable.
    const engine::RoutineHandle first = GameUtil::SlowMotionHandle;
    GameUtil::PlaySlowMotion(0.2f, 0.0f, 0.5f);
    EXPECT_FALSE(first.IsValid());
    EXPECT_NE(GameUtil::SlowMotionHandle, first);
    // Starts from its own scale (0 raised to 0.01) and rises.
    EXPECT_NEAR(Scale(), 0.01f + 0.5f * (0.5f - 0.01f), 1e-5f);
    Frames(1);
    EXPECT_NEAR(Scale(), 0.5f, 1e-5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the scale from before the first one";
}

// Two frames make 0.2 s and three make 0.3 s, so the 0.25 s end within the third.
TEST_F(SlowMotion, ObjectsGoOffAfterGameTime) {
    auto* o = engine::SceneObject::Create("Weapon");
    GameUtil::DisableObjectAfterDuration(o, 0.25f);
    Frames(2);
    EXPECT_TRUE(o->activeSelf());
    Frames(1);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
