// The shared game helpers: collider measures, the position transition, the sprite filling the
// view, the current mission, child swapping, delayed deactivation and destruction and the slow
// motion, on 0.1 s frames.
#include <chrono>
#include <memory>
#include <string>

#include "app/resources/ResLoad.h"
#include "app/root/Main.h"
#include "app/root/MainBase.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/data/RuntimeStatisticsData.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routines/Routines.h"
#include "level/tools/GameUtil.h"
#include "tests/scenes/ScenesTestSupport.h"
#include "tests/support/PlayerDataTablesScope.h"
#include "tests/support/RunHostScope.h"

namespace {

using Brivo::GameUtil;

using GameUtilTest = scenestest::ScenesTest;

TEST_F(GameUtilTest, BoxMeasuresAndTheirErrors) {
    auto* o = engine::SceneObject::Create("Ramp");
    o->transform()->setPosition({0, 2, 0});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->setSize({2, 1, 4});
    box->setCenter({0, 0.5f, 0});
    // The height is the level of the box's top in the world, not its size: 2 for the object, 0.5
    // for the centre and half of the size 1 add up to 3.
    EXPECT_FLOAT_EQ(GameUtil::GetBoxColliderHeight(box), 3.0f);
    struct Tilt {
        float degrees;
        float factor;
    };
    // The factor is the cosine of the tilt about x, so 30 degrees turns the length 4 into about
    // 3.464, and the sign of the tilt makes no difference. At 90 degrees nothing is left; the
    // tolerance is there because a float cosine seldom lands on exactly 0.
    for (const Tilt& t : {Tilt{0, 1}, Tilt{30, 0.8660254f}, Tilt{-30, 0.8660254f}, Tilt{90, 0}}) {
        SCOPED_TRACE(t.degrees);
        o->transform()->setLocalEulerAngles({t.degrees, 0, 0});
        EXPECT_NEAR(GameUtil::GetBoxColliderLength(box), 4.0f * t.factor, 1e-4f);
        EXPECT_NEAR(GameUtil::GetBoxColliderWidth(box), 2.0f * t.factor, 1e-4f) << "the width shortens alike";
    }

    auto* ball = engine::SceneObject::Create("Ball")->AddComponent<engine::SphereCollider>();
    // A collider of another shape and no collider at all end the same way, with -1 from all three
    // measures. The casts give both list entries one type, without which the braced list would not
    // compile.
    for (const engine::Collider* c : {static_cast<const engine::Collider*>(ball), static_cast<const engine::Collider*>(nullptr)}) {
        SCOPED_TRACE(c ? "sphere" : "none");
        EXPECT_EQ(GameUtil::GetBoxColliderHeight(c), -1.0f);
        EXPECT_EQ(GameUtil::GetBoxColliderLength(c), -1.0f);
        EXPECT_EQ(GameUtil::GetBoxColliderWidth(c), -1.0f);
    }
    EXPECT_TRUE(Logged(engine::LogType::Error, "Collider is null or not a BoxCollider"));
}

TEST_F(GameUtilTest, TransitionTweensOnlyWhatChangesAndJumpsWhenShort) {
    struct Case {
        const char* what;
        glm::vec3 to;
        float duration;
        bool atOnce;
    };
    // The mover starts at the origin, so a 0 in the target marks an axis with no way to go. The
    // last two rows skip the tween, one because the distance is too small and one because the time
    // is too short, even though its distance is not.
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
        // A tweened move leaves the position alone during the call itself; the jumps above have
        // already arrived by now.
        EXPECT_EQ(t->position(), glm::vec3(0.0f));
        // Something else moving an untouched axis meanwhile keeps its move when one axis tweens.
        Frames(1);
        const glm::vec3 mid = t->position();
        for (int i = 0; i < 3; ++i) {
            if (c.to[i] == 0.0f) {
                EXPECT_EQ(mid[i], 0.0f);
            }
        }
        // With the frame before, this makes 0.5 s against a tween of 0.4 s. The comparison after
        // it is exact, so the tween has to end on the target itself and not on a rounded last
        // step.
        Frames(4);
        EXPECT_EQ(t->position(), c.to);
        engine::SceneObject::Destroy(t->gameObject());
    }
}

// The tween may write only the axis it moves. If it wrote whole positions, the sideways step of 1
// made after the first frame would be gone again by the end, with x back at 0.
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
    // The flag is written through a plain pointer once the wait is over, so the bool must outlive
    // the routine. The caller keeps it on its stack and runs the frames before it returns.
    co_await engine::WaitForSeconds(seconds);
    *flag = true;
}

class SlowMotion : public scenestest::ScenesTest {
protected:
    static float Scale() { return engine::Time::timeScale(); }
};

TEST_F(SlowMotion, FallsLinearlyInRealTimeThenGivesTheTimeScaleBack) {
    // Starting from 0.8 makes a return to the earlier scale differ from a plain reset to 1.
    engine::Time::setTimeScale(0.8f);
    GameUtil::PlaySlowMotion(0.5f, 0.5f, 0.0f);
    EXPECT_TRUE(GameUtil::SlowMotionHandle.IsValid());
    // The first step runs in the call, with this frame's time already counted.
    EXPECT_NEAR(Scale(), 0.4f, 1e-5f);
    // Each 0.1 s frame is a fifth of the 0.5 s and takes 0.1 off the scale. Measured in game time
    // the steps would shrink along with the scale, and it would never arrive at 0.
    const float expected[] = {0.3f, 0.2f, 0.1f, 0.0f};
    for (float e : expected) {
        Frames(1);
        EXPECT_NEAR(Scale(), e, 1e-5f);
    }
    // The end value stands for one whole frame. The frame after it restores the scale and ends the
    // routine, which is why the handle turns invalid here as well.
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 0.8f) << "back to the scale from before, not stuck at 0";
    EXPECT_FALSE(GameUtil::SlowMotionHandle.IsValid());

    // A delayed call in game time still fires afterwards.
    bool fired = false;
    // At a scale of 0.8 a frame adds 0.08 s of game time, so 0.3 s are over in the fourth frame
    // and five are enough. Had the scale stayed at 0, this wait would never end.
    engine::RoutineScheduler::Shared().Start(SetAfterGameTime(0.3f, &fired));
    Frames(5);
    EXPECT_TRUE(fired);
}

TEST_F(SlowMotion, ANewerCallReplacesTheRunningOne) {
    GameUtil::PlaySlowMotion(1.0f, 0.5f, 0.0f);
    Frames(3);
    // The handle is copied because the next call puts its own in the shared place. The copy
    // turning invalid shows that the first routine was stopped and does not go on writing the time
    // scale beside the second.
    const engine::RoutineHandle first = GameUtil::SlowMotionHandle;
    GameUtil::PlaySlowMotion(0.2f, 0.0f, 0.5f);
    EXPECT_FALSE(first.IsValid());
    EXPECT_NE(GameUtil::SlowMotionHandle, first);
    // Starts from its own scale (0 raised to 0.01) and rises.
    EXPECT_NEAR(Scale(), 0.01f + 0.5f * (0.5f - 0.01f), 1e-5f);
    // The call took the first half of the 0.2 s and this frame takes the other, so the scale
    // reaches its end value of 0.5 before it is handed back.
    Frames(1);
    EXPECT_NEAR(Scale(), 0.5f, 1e-5f);
    // The first motion had brought the scale down to about 0.3 when it was replaced. A second call
    // that saved that value as the one to restore would leave the game slow for good.
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the scale from before the first one";
}

TEST_F(SlowMotion, ObjectsGoOffAfterGameTime) {
    auto* o = engine::SceneObject::Create("Weapon");
    // On 0.1 s frames the 0.25 s are not over after two frames (0.2) but are after the third
    // (0.3).
    GameUtil::DisableObjectAfterDuration(o, 0.25f);
    Frames(2);
    EXPECT_TRUE(o->activeSelf());
    Frames(1);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(SlowMotion, ObjectsGoAfterRealTimeEvenWhileTheGameStandsStill) {
    auto* slot = engine::SceneObject::Create("TeleportSlot");
    // The reference reads as null once the object is destroyed, while the plain pointer would
    // dangle, so the checks below go through the reference.
    const engine::Ref<engine::SceneObject> ref = slot;
    // With the scale at 0 game time does not advance, and only a wait in real time can end.
    engine::Time::setTimeScale(0.0f);
    GameUtil::DestroyObjUnscaledTime(slot, 0.25f);
    Frames(2);
    EXPECT_TRUE(ref.Get());
    Frames(1);
    EXPECT_FALSE(ref.Get()) << "gone within the frame, not at its end";

    // No wait at all: at the first step, in the call.
    auto* weapon = engine::SceneObject::Create("Weapon");
    // The scale is still 0 here, so this also shows that a zero duration needs no game time to
    // pass.
    GameUtil::DisableObjectAfterDuration(weapon, 0.0f);
    EXPECT_FALSE(weapon->activeSelf());
}

TEST_F(GameUtilTest, ValuesInRange) {
    struct Case {
        float a, b, range;
        bool in;
    };
    // The range includes its ends: 1 and 1.5 are exactly 0.5 apart and pass. It is the distance
    // that counts, so -1 and 1 need a range of 2, and a range of 0 still accepts equal values.
    for (const Case& c : {Case{1, 1.5f, 0.5f, true}, Case{1, 1.6f, 0.5f, false}, Case{-1, 1, 2, true}, Case{0, 0, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        EXPECT_EQ(GameUtil::ValuesInRangeOf(c.a, c.b, c.range), c.in);
    }
}

TEST_F(GameUtilTest, SwappingMovesEveryChildAcross) {
    engine::Transform* menuSlot = engine::SceneObject::Create("MenuSlot")->transform();
    engine::Transform* runSlot = engine::SceneObject::Create("RunSlot")->transform();
    runSlot->setPosition({10, 0, 0});
    engine::Transform* character = engine::SceneObject::Create("Character")->transform();
    engine::Transform* base = engine::SceneObject::Create("Base")->transform();
    character->SetParent(menuSlot, false);
    base->SetParent(menuSlot, false);
    base->setLocalPosition({0, 0, 2});

    // One slot is empty in each of the two calls, so the swap amounts to a move. The children keep
    // their order.
    GameUtil::SwapChildren(menuSlot, runSlot, true);
    EXPECT_EQ(menuSlot->childCount(), 0u);
    ASSERT_EQ(runSlot->childCount(), 2u);
    EXPECT_EQ(runSlot->GetChild(0), character);
    EXPECT_EQ(runSlot->GetChild(1), base);
    EXPECT_EQ(base->position(), glm::vec3(0, 0, 2)) << "world positions kept";

    // The run slot stands at x 10, so keeping the world position gave the base a local x of -10.
    // Carried back unchanged to the slot at the origin, that now shows as a world x of -10 too.
    GameUtil::SwapChildren(menuSlot, runSlot, false);
    ASSERT_EQ(menuSlot->childCount(), 2u);
    EXPECT_EQ(runSlot->childCount(), 0u);
    EXPECT_EQ(base->localPosition(), glm::vec3(-10, 0, 2)) << "local positions kept";
}

TEST_F(GameUtilTest, ASpriteFillsTheView) {
    engine::Screen::SetSize(1080, 1920, 0);
    // 200 x 100 pixels at 100 per unit: 2 x 1 units.
    auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(200, 100));
    ASSERT_TRUE(sprite);
    auto* backdrop = engine::SceneObject::Create("SpaceBackdrop")->AddComponent<engine::SpriteRenderer>();
    backdrop->sprite = sprite;
    backdrop->transform()->setPosition({0, 0, 20});
    auto* camera = engine::SceneObject::Create("ViewCamera")->AddComponent<engine::Camera>();
    camera->transform()->setPosition({0, 0, -10});
    // The run films with the camera its host names.
    struct FilmingHost : Brivo::RunHost {
        engine::Camera* filming = nullptr;
        engine::Camera* ActiveCamera() const override { return filming; }
    } host;
    host.filming = camera;
    // Declared after the host, so it is destroyed first and the host outlives its use.
    const runtest::RunHostScope hosted(host);

    struct Case {
        const char* name;
        bool orthographic;
        bool keepAspectRatio;
        glm::vec3 scale;
    };
    // Orthographic size 5: 10 units high, 10 / 1920 x 1080 = 5.625 wide. Perspective at 30 m with
    // 60 degrees: 30 x 1.2 x 2 x tan 30 = 41.569 high, times the camera's aspect wide.
    const float h = 30.0f * 1.2f * 2.0f * std::tan(glm::radians(30.0f));
    const Case cases[] = {
        {"orthographic", true, false, {5.625f / 2.0f, 10.0f, 1.0f}},
        {"orthographic, aspect kept: the narrow side grows", true, true, {20.0f, 10.0f, 1.0f}},
        {"perspective", false, false, {h * camera->aspect() / 2.0f, h, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->orthographic = c.orthographic;
        camera->orthographicSize = 5.0f;
        camera->fieldOfView = 60.0f;
        // The backdrop still carries the scale of the row before. The result has to come from the
        // sprite's own 2 x 1 units; measured on the scaled bounds, the later rows would come out
        // wrong.
        const glm::vec3 scale = GameUtil::ResizeSpriteToCameraView(backdrop, c.keepAspectRatio);
        EXPECT_NEAR(glm::distance(scale, c.scale), 0.0f, 1e-3f);
        EXPECT_EQ(backdrop->transform()->localScale(), scale);
    }
    host.filming = nullptr;
    // The last row left a large scale behind; from 1 an untouched scale is easy to tell.
    backdrop->transform()->setLocalScale(glm::vec3(1.0f));
    EXPECT_EQ(GameUtil::ResizeSpriteToCameraView(backdrop, false), glm::vec3(1.0f)) << "no camera, no change";
    // The screen size is global and would otherwise carry over into later tests.
    engine::Screen::ResetForTests();
}

TEST_F(GameUtilTest, TheCurrentMissionOnlyInAMissionRun) {
    engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<Brivo::ResLoad>();
    // The missions reach the run through the player's data, which a host of the test's own answers
    // from this registry: the registry's globals stay null.
    const runtest::PlayerDataTablesScope tables(*registry);
    registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
    // Only the second record has its goal set, so that goal can come from index 1 alone, and index
    // 2 is the first one past the list.
    registry->missionsAsset->Missions.resize(2);
    registry->missionsAsset->Missions[1].MissionGoal = Brivo::Enums::MissionGoal::Collect_Letters;
    auto* root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
    Brivo::RuntimeStatisticsData* stats = root->runtimeStatisticsDataValues;

    struct Case {
        const char* name;
        Brivo::Enums::MissionType type;
        std::int32_t index;
        bool mission;
        Brivo::Enums::MissionGoal goal;
    };
    // The goal is looked up by index whatever the mission type: a free run has no current mission
    // yet still reports the goal of the record at its index. Code that must know whether a mission
    // is running has to ask for the mission, not the goal.
    const Case cases[] = {
        {"a mission run", Brivo::Enums::MissionType::Collect_WordCard, 1, true, Brivo::Enums::MissionGoal::Collect_Letters},
        {"a free run keeps its index", Brivo::Enums::MissionType::None, 1, false, Brivo::Enums::MissionGoal::Collect_Letters},
        {"past the list", Brivo::Enums::MissionType::Run, 2, false, Brivo::Enums::MissionGoal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stats->MissionType = c.type;
        stats->CurrentMissionIndex = c.index;
        EXPECT_EQ(GameUtil::GetCurrentMission() != nullptr, c.mission);
        EXPECT_EQ(GameUtil::GetCurrentMissionGoal(), c.goal);
    }
    EXPECT_TRUE(Logged(engine::LogType::Error, "no mission at the run's mission index"));
}

TEST_F(GameUtilTest, TheTimeSpanCountsTicksFrom1970) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // A tick is 100 ns, so 1e7 of them make a second. The clock is read twice and the first
    // reading is cut to whole seconds, which the margin of 2 s covers.
    EXPECT_NEAR(static_cast<double>(GameUtil::GetCurrentTimeSpan()) / 1e7, static_cast<double>(now.count()), 2.0);
}

}  // namespace
