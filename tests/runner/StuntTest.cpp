// Ramps under the default runner and its stunts.
#include <cmath>
#include <cstdio>

#include "core/utils/LaneAsset.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "game/RegisterGameTypes.h"
#include "level/building/LevelTrigger.h"
#include "level/collectables/Collectable.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "level/objects/LaneObject.h"
#include "runmodes/MoveTowardsTarget.h"
#include "tests/runner/GeneralRunnerRig.h"
#include "tests/playerdata/LogCapture.h"

namespace runnertest {
namespace {

using SS = ::Enums::StuntState;
using Area = ::Enums::InStuntAreaState;

class Stunts : public GeneralRunnerRig {
protected:
    void SetUp() override {
        GeneralRunnerRig::SetUp();
        auto& s = tuning->stuntVehicleSettings;
        s.stuntRampCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        s.stuntJumpCurve = Arc();
    }
    // A ramp as authored: a slab `length` long in its local y and 0.2 m thin in its local z, laid down
    // to the slope by a tilt of 90 - slope degrees about x (its slope is scale z x 90 - Euler x), its
    // foot on the ground at z0.
    engine::BoxCollider* Ramp(float x, float z0, float length, float slopeDegrees) {
        engine::SceneObject* o = engine::SceneObject::Create("Ramp");
        o->setLayer(Brivo::GameConstant::layer_Ramp);
        const float a = glm::radians(slopeDegrees);
        o->transform()->setPosition({x, level->CurrentGroundY() + length / 2 * std::sin(a) - 0.1f * std::cos(a),
                                     z0 + length / 2 * std::cos(a) + 0.1f * std::sin(a)});
        o->transform()->setRotation(glm::quat(glm::radians(glm::vec3(90 - slopeDegrees, 0, 0))));
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setSize({1.0f, length, 0.2f});
        return box;
    }

    // A coin on the collectable layer with its lane object.
    Brivo::LaneObject* Coin(glm::vec3 at) {
        engine::SceneObject* o = engine::SceneObject::Create("Coin");
        o->setLayer(Brivo::GameConstant::layer_Collectable);
        o->transform()->setPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setSize({0.5f, 0.5f, 0.5f});
        auto* lane = o->AddComponent<Brivo::LaneObject>();
        lane->MyCollider = box;
        lane->MyColliderHolder = o->transform();
        lane->CustomShape = true;
        o->AddComponent<Brivo::Collectable>()->CollectableType = Brivo::Enums::LaneObjectType::Collectable_Coin;
        return lane;
    }
    // Frames until the scooter sequence is over.
    bool RunStuntToTheEnd() {
        return RunUntil([&] { return !runner->StuntFlyHandle.IsValid() && !runner->StuntRoutineHandle.IsValid(); }, 2000);
    }

    struct StuntAreaObjects {
        engine::BoxCollider* box = nullptr;
        LaneAsset* lane = nullptr;
        engine::SceneObject* scooter = nullptr;
        engine::BoxCollider* marker = nullptr;
    };
    // A stunt lane with its trigger box from z0 to z1 and the scooter the trigger loaded.
    StuntAreaObjects StuntArea(float x, float z0, float z1, bool scooterLoaded) {
        StuntAreaObjects a;
        engine::SceneObject* laneObject = engine::SceneObject::Create("StuntLane");
        laneObject->transform()->setPosition({x, 0, z0});
        a.lane = laneObject->AddComponent<LaneAsset>();
        a.lane->LaneType = ::Enums::LaneType::Stunt;
        engine::SceneObject* trigger = engine::SceneObject::Create("StuntTrigger");
        trigger->setLayer(Brivo::GameConstant::layer_StuntTrigger);
        trigger->transform()->SetParent(laneObject->transform(), false);
        trigger->transform()->setPosition({x, 1, (z0 + z1) / 2});
        a.box = trigger->AddComponent<engine::BoxCollider>();
        a.box->setSize({2.5f, 2, z1 - z0});
        engine::SceneObject* marker = engine::SceneObject::Create("Marker");
        marker->transform()->SetParent(trigger->transform(), false);
        a.marker = marker->AddComponent<engine::BoxCollider>();
        engine::SceneObject* holder = engine::SceneObject::Create("Holder");
        holder->transform()->SetParent(trigger->transform(), false);
        engine::SceneObject* slot = engine::SceneObject::Create("Slot");
        slot->transform()->SetParent(holder->transform(), false);
        a.scooter = engine::SceneObject::Create("Scooter");
        a.scooter->transform()->SetParent(slot->transform(), false);
        a.scooter->setLayer(scooterLoaded ? Brivo::GameConstant::layer_MainCharacter : Brivo::GameConstant::layer_Default);
        return a;
    }
};

// The climb of a ramp of `length` metres takes length / speed seconds whatever its slope, rises by
// tan(slope) per metre forward, and ends at the ramp's top.
TEST_F(Stunts, RampIsClimbedAlongItsSlopeAndLeftAtItsTop) {
    struct Case {
        float slope;
        int speedStep;
    };
    for (const Case c : {Case{15, 0}, Case{20, 0}, Case{30, 0}, Case{20, 4}}) {
        SCOPED_TRACE(c.slope);
        SCOPED_TRACE(c.speedStep);
        SetSpeedStep(c.speedStep);
        const float z0 = Pos().z + 5;
        constexpr float kLength = 10;
        engine::BoxCollider* ramp = Ramp(0, z0, kLength, c.slope);
        const float speed = runner->CurrentMovementSpeed();
        ASSERT_TRUE(RunUntil([&] { return runner->IsOnRamp; }, 200));
        const float start = engine::Time::time();
        EXPECT_EQ(runner->MovementState, MS::ClimbingRamp);
        EXPECT_NEAR(runner->rampEnterPosZ, z0, 0.5f);
        // Frame by frame the gap before the ramp's surface makes the rise uneven; over the climb it
        // follows the slope.
        const glm::vec3 first = Pos();
        glm::vec3 last = first;
        while (runner->IsOnRamp) {
            last = Pos();
            Frame();
        }
        EXPECT_NEAR((last.y - first.y) / (last.z - first.z), std::tan(glm::radians(c.slope)), 0.01f);
        EXPECT_NEAR(engine::Time::time() - start, kLength / speed, 1.5f * kFrame);
        EXPECT_GE(Pos().y, ramp->bounds().max().y) << "left at the top";
        EXPECT_FALSE(runner->rampCollider.Get());
        engine::SceneObject::DestroyImmediate(ramp->gameObject());
        ASSERT_TRUE(RunUntil([&] { return runner->MovementState == MS::Running; }, 300));
    }
}

TEST_F(Stunts, RampSlopeComesFromScaleZAndEulerXAndASteeperStepIsNotBent) {
    struct Case {
        float scaleZ;
        float eulerX;
        float slope;
    };
    for (const Case c : {Case{1, 70, 20}, Case{0.25f, 0, 22.5f}, Case{1, 90, 0}, Case{0.5f, 15, 30}}) {
        SCOPED_TRACE(c.eulerX);
        engine::SceneObject* o = engine::SceneObject::Create("Slope");
        o->transform()->setLocalScale({1, 1, c.scaleZ});
        o->transform()->setLocalRotation(glm::quat(glm::radians(glm::vec3(c.eulerX, 0, 0))));
        const glm::vec3 r = Brivo::BaseMovementController::RampSlope(*o->transform());
        EXPECT_NEAR(std::atan2(r.y, r.z), glm::radians(c.slope), 1e-4f);
        EXPECT_NEAR(r.x, 0.0f, 1e-6f);
        engine::SceneObject::DestroyImmediate(o);
    }

    // A step already rising at 45 degrees meets a 20 degree ramp.
    engine::BoxCollider* ramp = Ramp(0, Pos().z + 1, 10, 20);
    engine::RaycastHit hit;
    hit.collider = ramp;
    hit.distance = 0.5f;
    runner->Movement = {0, 0.3f, 0.3f};
    runner->CalculateRampMovement(hit);
    EXPECT_EQ(runner->Movement, glm::vec3(0, 0.3f, 0.3f));
    EXPECT_EQ(runner->rampCollider.Get(), ramp);
    // A flat step is bent after the 0.1 m gap before the ramp.
    runner->Movement = {0.1f, 0, 1};
    runner->CalculateRampMovement(hit);
    const float a = glm::radians(20.0f);
    const float rest = 1 - 0.4f;
    EXPECT_FLOAT_EQ(runner->Movement.x, 0.1f);
    EXPECT_NEAR(runner->Movement.y, rest * std::sin(a), 1e-3f);
    EXPECT_NEAR(runner->Movement.z, 0.4f + rest * std::cos(a), 1e-3f);
}

// During a lane change only the ramp of the lane moved into is climbed; the one being left still
// bends that frame's step but is not entered.
TEST_F(Stunts, LaneChangeClimbsOnlyTheRampOfTheTargetLane) {
    struct Case {
        const char* what;
        float rampX;
        bool climbed;
    };
    for (const Case c : {Case{"ramp in the lane moved into", kLaneWidth, true}, Case{"ramp in the lane left", 0, false}}) {
        SCOPED_TRACE(c.what);
        Place({0, 0, Pos().z});
        runner->CurrentLane = runner->RequestedLane = runner->PreviousLane = LANE::Middle;
        const float z0 = Pos().z + 2.6f;
        engine::BoxCollider* ramp = Ramp(c.rampX, z0, 10, 20);
        runner->MoveRight(1);
        bool bent = false;
        bool entered = false;
        for (int i = 0; i < 40 && !entered; ++i) {
            const float y = Pos().y;
            Frame();
            bent = bent || Pos().y > y;
            entered = runner->IsOnRamp;
        }
        EXPECT_EQ(entered, c.climbed);
        if (c.climbed) {
            // Set onto the ramp's line, then that frame's share of the lane change.
            EXPECT_NEAR(Pos().x, c.rampX, kLaneWidth * kFrame / kLaneChange + 1e-3f);
            EXPECT_EQ(runner->MovementState, MS::ClimbingRamp);
        } else {
            EXPECT_TRUE(bent) << "the refused ramp still bends the step";
            EXPECT_NE(runner->MovementState, MS::ClimbingRamp);
        }
        ASSERT_TRUE(RunUntil([&] { return !runner->LaneChangeInProgress && !runner->IsOnRamp && runner->MovementState == MS::Running; }, 400));
        engine::SceneObject::DestroyImmediate(ramp->gameObject());
        runner->WarpToLane(LANE::Middle, 0);
    }
}

// A ramp that goes from under the character (broken, or its block put away) must not leave it
// climbing for ever: the next ramp would keep the old one's height.
TEST_F(Stunts, RampThatVanishesUnderTheCharacterIsLeft) {
    for (const bool destroyed : {true, false}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "deactivated");
        engine::BoxCollider* ramp = Ramp(0, Pos().z + 0.5f, 10, 20);
        ASSERT_TRUE(RunUntil([&] { return runner->IsOnRamp; }, 50));
        if (destroyed)
            engine::SceneObject::DestroyImmediate(ramp->gameObject());
        else
            ramp->gameObject()->SetActive(false);
        Frame();
        EXPECT_FALSE(runner->IsOnRamp);
        EXPECT_EQ(runner->rampHeight, 0.0f);
        ASSERT_TRUE(RunUntil([&] { return runner->MovementState == MS::Running; }, 100));
        if (!destroyed) engine::SceneObject::DestroyImmediate(ramp->gameObject());
    }
}

TEST_F(Stunts, FallingCharacterThatMeetsARampIsRescued) {
    Place({0, 1.0f, Pos().z});
    runner->DropDownDeath();
    player->Invoke("ShowContinueRunPanel", 1.0f);
    ASSERT_EQ(runner->MovementState, MS::FreeFalling);
    ASSERT_TRUE(runner->DropToDeathHandle.IsValid());
    Ramp(0, Pos().z + 0.5f, 10, 20);
    ASSERT_TRUE(RunUntil([&] { return runner->MovementState != MS::FreeFalling; }, 100));

    EXPECT_EQ(runner->MovementState, MS::ClimbingRamp);
    EXPECT_EQ(runner->ControlState, Brivo::BaseMovementObject::CONTROLSTATE::FullControl);
    EXPECT_FALSE(player->IsInvoking("ShowContinueRunPanel")) << "the revive offer must not open";
    EXPECT_FALSE(runner->DropToDeathHandle.IsValid());
    EXPECT_FALSE(runner->SlowDownHandle.IsValid());
    EXPECT_TRUE(runner->IsOnRamp) << "then enters the ramp it met";
    const float y = Pos().y;
    Frames(5);
    EXPECT_GT(Pos().y, y) << "and climbs it";
}

TEST_F(Stunts, ScooterSequenceGoesThroughItsStatesAndEndsOnTheGround) {
    const float z0 = Pos().z;
    StuntAreaObjects a = StuntArea(0, z0, z0 + 30, true);
    const auto& s = tuning->stuntVehicleSettings;
    runner->HandleTrigger_StuntTrigger(a.box, nullptr);
    EXPECT_EQ(runner->InStuntArea, Area::Yes);
    EXPECT_FLOAT_EQ(runner->StuntAreaEnd, z0 + 30);
    EXPECT_FLOAT_EQ(runner->StuntAreaEndLate, z0 + 60);
    EXPECT_FALSE(a.box->enabled());
    EXPECT_FALSE(a.marker->enabled());
    EXPECT_EQ(player->currentVehicleType, Brivo::VehicleType::Scooter);
    ASSERT_TRUE(runner->StuntFlyHandle.IsValid());

    std::vector<SS> phases{runner->StuntState};
    std::vector<float> since{engine::Time::time()};
    float trickStartZ = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (runner->StuntState != phases.back()) {
                if (runner->StuntState == SS::PerformingStunt) trickStartZ = Pos().z;
                phases.push_back(runner->StuntState);
                since.push_back(engine::Time::time());
            }
            if (runner->StuntState == SS::OnStuntRamp) {
                // On the virtual ramp the height follows the ramp curve (linear here).
                const float t = (Pos().z - z0) / s.stuntRampLength;
                if (t > 0 && t < 1) {
                    EXPECT_NEAR(Pos().y, t * s.stuntRampHeight, 0.3f);
                }
            }
            return !runner->StuntFlyHandle.IsValid();
        },
        1500));
    EXPECT_EQ(phases, (std::vector<SS>{SS::OnStuntRamp, SS::PerformingStunt, SS::StuntFly, SS::None}));
    ASSERT_EQ(since.size(), 4u);
    EXPECT_GE(trickStartZ, z0 + s.stuntRampLength) << "the take-off is at the ramp's end";
    // The trick's 1.667 s, its first frame's wait and the sequence's frame to see it done.
    EXPECT_NEAR(since[2] - since[1], 1.667f + 2 * kFrame, kFrame) << "one trick";
    EXPECT_GE(since[3] - since[2], s.stuntFlyDuration);

    EXPECT_EQ(a.lane->used, 1) << "the area counts as taken";
    EXPECT_EQ(runner->InStuntArea, Area::No);
    EXPECT_EQ(player->currentVehicleType, Brivo::VehicleType::None);
    EXPECT_FLOAT_EQ(runner->SpeedUpModifier, 1.0f);
    EXPECT_LE(Pos().y, 0.01f) << "landed";
    EXPECT_TRUE(runner->stuntCoins.empty());
}

// The flight takes its tuned time plus one frame: the fraction is taken before the frame's time is
// added. Measured on a binary-exact frame so the frame count is exact.
TEST_F(Stunts, FlightLastsItsDurationAndOneFrame) {
    constexpr double kExactFrame = 1.0 / 64;
    engine::Loop::SetFixedFrameTime(kExactFrame);
    std::vector<int> flightFrames;
    for (const float duration : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(duration);
        tuning->stuntVehicleSettings.stuntFlyDuration = duration;
        const float z0 = Pos().z;
        StuntAreaObjects a = StuntArea(0, z0, z0 + 30, true);
        runner->HandleTrigger_StuntTrigger(a.box, nullptr);
        ASSERT_TRUE(RunUntil([&] { return runner->StuntState == SS::StuntFly; }, 1000));
        int frames = 0;
        while (runner->StuntState == SS::StuntFly && frames < 1000) {
            Frame();
            ++frames;
        }
        flightFrames.push_back(frames);
        ASSERT_TRUE(RunUntil([&] { return !runner->StuntFlyHandle.IsValid(); }, 1000));
        engine::SceneObject::DestroyImmediate(a.lane->gameObject());
    }
    // Past the motor's load and set-up (the same each time), the flight is duration / frame + 1.
    const int setUp = flightFrames[0] - static_cast<int>(0.5 / kExactFrame) - 1;
    EXPECT_GE(setUp, 1) << "the trail's frame";
    EXPECT_EQ(flightFrames[1], setUp + static_cast<int>(1.0 / kExactFrame) + 1);
    EXPECT_EQ(flightFrames[2], setUp + static_cast<int>(2.0 / kExactFrame) + 1);
}

TEST_F(Stunts, TakeOffPullsTheCoinsBelowUpToFlightHeightAndLandingCollectsTheRest) {
    const float z0 = Pos().z;
    const auto& s = tuning->stuntVehicleSettings;
    const float takeOff = z0 + s.stuntRampLength;
    const float flyY = s.stuntFlyHeight;
    std::vector<Brivo::LaneObject*> below;
    // In the character's lane, where it flies through them once it is up at flight height.
    for (const float ahead : {12.0f, 14.0f, 16.0f, 18.0f}) below.push_back(Coin({0, 0.5f, takeOff + 1 + ahead}));
    Brivo::LaneObject* outOfRange = Coin({kLaneWidth, 0.5f, takeOff + s.coinCheckRange + 15});
    Brivo::LaneObject* above = Coin({-kLaneWidth, flyY + 1, takeOff + 6});
    StuntAreaObjects a = StuntArea(0, z0, z0 + 30, true);
    runner->HandleTrigger_StuntTrigger(a.box, nullptr);

    ASSERT_TRUE(RunUntil([&] { return runner->StuntState == SS::PerformingStunt; }, 500));
    ASSERT_EQ(runner->stuntCoins.size(), below.size()) << "every coin below flight height within range";
    for (std::size_t i = 0; i < below.size(); ++i) {
        EXPECT_EQ(runner->stuntCoins[i].laneObj.Get(), below[i]);
        ASSERT_TRUE(below[i]->moveTowardsTarget);
        EXPECT_TRUE(below[i]->moveTowardsTarget->isMovingTowardsTarget());
        EXPECT_FLOAT_EQ(below[i]->moveTowardsTarget->targetPosition.y, flyY + 0.1f);
    }
    EXPECT_FALSE(outOfRange->moveTowardsTarget);
    EXPECT_FALSE(above->moveTowardsTarget);
    // Nearer coins start faster: after a few frames they are higher.
    Frames(10);
    EXPECT_GT(below[0]->transform()->position().y, below[3]->transform()->position().y);
    EXPECT_GT(below[0]->transform()->position().y, 0.5f);

    const int coinsBefore = level->currentLevelGetCoinNum;
    ASSERT_TRUE(RunStuntToTheEnd());
    Frames(20);
    EXPECT_TRUE(runner->stuntCoins.empty());
    EXPECT_GE(level->currentLevelGetCoinNum - coinsBefore, static_cast<int>(below.size()))
        << "pulled coins are collected in the air or fly to the character after landing";
}

// After landing, the pulled coins still ahead fly to the character; those behind it, inactive, or
// whose pooled object was reused meanwhile are left alone.
TEST_F(Stunts, ReleaseSendsOnlyTheCoinsStillAheadToTheCharacter) {
    const float z = Pos().z;
    Brivo::LaneObject* ahead = Coin({kLaneWidth, 3, z + 6});
    Brivo::LaneObject* pulledBehind = Coin({kLaneWidth, 3, z + 8});
    Brivo::LaneObject* nowBehind = Coin({-kLaneWidth, 3, z - 2});
    Brivo::LaneObject* reused = Coin({-kLaneWidth, 3, z + 7});
    nowBehind->moveTowardsTarget = std::make_shared<Brivo::MoveTowardsTarget>(nowBehind->transform());
    using Entry = GeneralRunner::StuntCollectable;
    runner->stuntCoins = {
        Entry{ahead, ahead->transform()->position(), {}},
        Entry{pulledBehind, {kLaneWidth, 3, z - 5}, {}},
        Entry{nowBehind, {-kLaneWidth, 3, z + 4}, {}},
        // A reference made for an earlier use of the pooled object.
        Entry{reused, reused->transform()->position(), Varnel::Base::ObjectPool::ItemReference(7, nullptr)},
    };
    const int coinsBefore = level->currentLevelGetCoinNum;
    // A collected coin that came from no pool is destroyed: look at it through a reference.
    const engine::Ref<Brivo::LaneObject> aheadRef(ahead);
    runner->TryReleasingStuntCoins();
    EXPECT_TRUE(runner->stuntCoins.empty()) << "the release owns the list";
    Frames(60);

    EXPECT_EQ(level->currentLevelGetCoinNum - coinsBefore, 1);
    const Brivo::LaneObject* left = aheadRef.Get();
    EXPECT_FALSE(left && left->gameObject()->activeInHierarchy() && left->transform()->position().z > Pos().z) << "collected";
    EXPECT_EQ(pulledBehind->transform()->position(), glm::vec3(kLaneWidth, 3, z + 8));
    EXPECT_EQ(reused->transform()->position(), glm::vec3(-kLaneWidth, 3, z + 7));
    EXPECT_FALSE(nowBehind->moveTowardsTarget) << "its flight is cleared";
}

TEST_F(Stunts, StuntTriggerIsEnteredOnlyAheadOutsideAnAreaWithItsScooterLoaded) {
    struct Case {
        const char* what;
        float startAhead;
        bool scooterLoaded;
        bool alreadyInArea;
        bool entered;
        bool collidersOff;
    };
    const Case cases[] = {
        {"ready", 0, true, false, true, true},
        {"scooter still loading", 0, false, false, false, true},
        {"already passed", -40, true, false, false, false},
        {"inside another area", 0, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float z0 = Pos().z + c.startAhead;
        StuntAreaObjects a = StuntArea(0, z0, z0 + 30, c.scooterLoaded);
        runner->InStuntArea = c.alreadyInArea ? Area::Yes : Area::No;
        runner->HandleTrigger_StuntTrigger(a.box, nullptr);
        EXPECT_EQ(runner->StuntFlyHandle.IsValid(), c.entered);
        EXPECT_EQ(runner->InStuntArea, c.entered || c.alreadyInArea ? Area::Yes : Area::No);
        EXPECT_EQ(player->currentVehicleType, c.entered ? Brivo::VehicleType::Scooter : Brivo::VehicleType::None);
        EXPECT_EQ(a.box->enabled(), !c.collidersOff);
        EXPECT_EQ(a.marker->enabled(), !c.collidersOff);
        if (c.entered) {
            EXPECT_EQ(runner->currentStuntTrigger.Get(), a.lane);
            ASSERT_TRUE(RunStuntToTheEnd());
        }
        runner->InStuntArea = Area::No;
        engine::SceneObject::DestroyImmediate(a.lane->gameObject());
    }
}

// An area entered without a stunt (a second area met while a trick ran) that the character runs
// through: past its end it waits for a late jump until the late end, then counts as missed; a
// late jump ends it at once.
TEST_F(Stunts, AreaPassedWithoutAStuntWaitsForALateJumpThenExpires) {
    for (const bool lateJump : {false, true}) {
        SCOPED_TRACE(lateJump);
        testing_support::LogCapture errors;
        const float z0 = Pos().z;
        StuntAreaObjects a = StuntArea(0, z0, z0 + 10, true);
        runner->InStuntArea = Area::Yes;
        runner->StuntAreaStart = z0;
        runner->StuntAreaEnd = z0 + 10;
        runner->StuntAreaEndLate = z0 + 20;
        runner->StuntAreaX = 0;
        runner->currentStuntTrigger = a.lane;

        ASSERT_TRUE(RunUntil([&] { return runner->InStuntArea != Area::Yes; }, 200));
        EXPECT_EQ(runner->InStuntArea, Area::WaitingForLateAnalytics);
        EXPECT_GE(Pos().z, z0 + 10);
        EXPECT_EQ(a.lane->used, 0) << "a late jump may still take it";
        if (lateJump) {
            ASSERT_TRUE(RunUntil([&] { return Pos().z >= z0 + 14; }, 100));
            runner->Jump(1);
            Frame();
            EXPECT_EQ(runner->InStuntArea, Area::No);
            EXPECT_LT(Pos().z, z0 + 20);
        } else {
            ASSERT_TRUE(RunUntil([&] { return runner->InStuntArea == Area::No; }, 200));
            EXPECT_GE(Pos().z, z0 + 20);
        }
        EXPECT_EQ(a.lane->used, 1);
        EXPECT_EQ(runner->StuntState, SS::None);
        EXPECT_FALSE(errors.Has("unexpected stunt timing")) << "a jump in the late half times at 100 or more";
        RunUntil([&] { return runner->MovementState == MS::Running; }, 300);
        engine::SceneObject::DestroyImmediate(a.lane->gameObject());
    }
}

TEST_F(Stunts, StuntEndTriggerMidFlightEndsEverythingAndLandsQuickly) {
    const float z0 = Pos().z;
    StuntAreaObjects a = StuntArea(0, z0, z0 + 30, true);
    runner->HandleTrigger_StuntTrigger(a.box, nullptr);
    ASSERT_TRUE(RunUntil([&] { return runner->StuntState == SS::StuntFly; }, 1000));
    Frames(5);
    runner->HandleTrigger_StuntEndTrigger();

    EXPECT_EQ(runner->StuntState, SS::None);
    EXPECT_EQ(runner->InStuntArea, Area::No);
    EXPECT_FALSE(runner->StuntFlyHandle.IsValid());
    EXPECT_FALSE(runner->StuntRoutineHandle.IsValid());
    EXPECT_TRUE(runner->destroyObstaclesOnLanding);
    EXPECT_EQ(runner->MovementState, MS::QuickLanding);
    EXPECT_EQ(player->currentVehicleType, Brivo::VehicleType::None);
    EXPECT_FLOAT_EQ(runner->SpeedUpModifier, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return Pos().y <= 0.01f; }, 500)) << "comes down";
    // Another end trigger with no stunt running changes nothing.
    runner->HandleTrigger_StuntEndTrigger();
    EXPECT_NE(runner->MovementState, MS::QuickLanding);
}

// The trick draws from the character's stunt list; with nothing to draw from it is reported and the
// trick still flies, so the sequence goes on.
TEST_F(Stunts, TrickWithoutADrawableStuntIsReportedAndStillFlies) {
    struct Case {
        const char* what;
        bool table;
        int stunts;
        const char* logged;
    };
    const Case cases[] = {
        {"no character table", false, 0, "No stunts listed for character"},
        {"empty stunt list", true, 0, "No stunts listed for character"},
        {"only locked stunts", true, 3, "No stunts unlocked for character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::LogCapture errors;
        registry->characterInfoAsset.reset();
        if (c.table) {
            auto info = std::make_shared<Brivo::CharacterInfoAsset>();
            Brivo::CharacterInfoAsset::CharacterInfo character;
            character.Character = Brivo::Enums::Character::Yolvar;
            for (int i = 0; i < c.stunts; ++i) {
                Brivo::CharacterInfoAsset::Stunt stunt;
                stunt.StuntType = static_cast<Brivo::StuntType>(i + 1);
                character.Stunts.push_back(stunt);
            }
            info->Characters.push_back(character);
            registry->characterInfoAsset = info;
        }
        player->currentCharacter = Brivo::Enums::Character::Yolvar;
        const float z0 = Pos().z;
        StuntAreaObjects a = StuntArea(0, z0, z0 + 30, true);
        runner->HandleTrigger_StuntTrigger(a.box, nullptr);
        ASSERT_TRUE(RunUntil([&] { return runner->StuntState == SS::StuntFly; }, 1000));
        EXPECT_TRUE(errors.Has(c.logged));
        ASSERT_TRUE(RunStuntToTheEnd());
        engine::SceneObject::DestroyImmediate(a.lane->gameObject());
    }
    registry->characterInfoAsset.reset();
}

// The authored stunt lane start and scooter fit what the runner reads: the trigger box with its
// type and layer under the stunt lane, the scooter placed on it as the trigger's own load places it.
TEST_F(Stunts, AuthoredStuntLaneAndScooterStartTheSequence) {
    Brivo::RegisterGameTypes();
    UseGameContent();
    std::string error;
    auto lanePart = engine::AssetStore::Load<engine::TemplateAsset>("Prefabs/LaneParts/MiniScene_MiniTown/08.prefab", &error);
    ASSERT_TRUE(lanePart) << error;
    auto scooter = engine::AssetStore::Load<engine::TemplateAsset>("Vehicles/Scooter.prefab", &error);
    ASSERT_TRUE(scooter) << error;
    for (const char* key : {"Vehicles/Scooter_Motor.prefab", "Misc/Stunt_Jump_Tip.prefab", "Misc/Stunt_Jump_Arrow.prefab"}) {
        SCOPED_TRACE(key);
        auto other = engine::AssetStore::Load<engine::TemplateAsset>(key, &error);
        EXPECT_TRUE(other && other->root()) << error;
    }

    engine::SceneObject* lane = lanePart->Instantiate(glm::vec3(0, 0, Pos().z), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(lane);
    const LaneAsset* asset = lane->GetComponent<LaneAsset>();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->LaneType, ::Enums::LaneType::Stunt);
    Brivo::LevelTrigger* trigger = lane->GetComponentInChildren<Brivo::LevelTrigger>(true);
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->GlobalType, Brivo::Enums::GLOBALTYPE::StuntTrigger);
    EXPECT_EQ(trigger->gameObject()->layer(), Brivo::GameConstant::layer_StuntTrigger);
    auto* box = trigger->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(trigger->transform()->childCount(), 1u) << "the loaded scooter becomes the second child";
    engine::SceneObject* placed = scooter->Instantiate(trigger->transform(), false);
    ASSERT_TRUE(placed);
    // The rider's body: the holder's first child's first child.
    const engine::Transform* mount = placed->transform()->GetChild(0);
    const engine::Transform* body = mount ? mount->GetChild(0) : nullptr;
    ASSERT_TRUE(body);
    EXPECT_EQ(body->gameObject()->layer(), Brivo::GameConstant::layer_MainCharacter);

    runner->HandleTrigger_StuntTrigger(box, nullptr);
    EXPECT_EQ(runner->InStuntArea, Area::Yes);
    EXPECT_EQ(runner->currentStuntTrigger.Get(), asset);
    EXPECT_TRUE(runner->StuntFlyHandle.IsValid());
    EXPECT_TRUE(RunStuntToTheEnd());
}

}  // namespace
}  // namespace runnertest
