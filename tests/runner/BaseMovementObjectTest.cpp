// The kinematic mover: the frame protocol, hit dispatch order, the road-ahead hold, the counters
// and the speed model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "level/collectables/Collectable.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/runner/MoverRig.h"
#include "tests/support/AllocationCounterScope.h"

namespace movertest {
namespace {

using Brivo::BaseMovementObject;
using Brivo::GameConstant;

// Keeps the events in their recorded order with duplicates intact, so a test can compare one kind
// of event exactly and ignore the others.
std::vector<std::string> Only(const std::vector<std::string>& events, const std::string& prefix) {
    std::vector<std::string> out;
    // With a start position of 0, rfind can match only at the front, so "enter:" buried inside a
    // collider's name does not count.
    for (const auto& e : events)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

TEST(HitSortKey, TriggersFirstThenByDistanceTiesByIndex) {
    struct Hit {
        float distance;
        bool trigger;
        int index;
    };
    // Index order is the physics query's; the keys alone must give the dispatch order.
    const std::vector<Hit> hits = {
        {3.0f, true, 0}, {1.0f, false, 1}, {2.0f, true, 2}, {1.0f, false, 3}, {2.0f, true, 4},
        {0.0f, true, 5}, {0.0005f, false, 6}, {9000.0f, false, 7}, {9500.0f, false, 8}, {0.0f, false, 9},
    };
    std::vector<std::int32_t> keys;
    // The position in the list equals the hit's index field, which lets the sorted positions below
    // be read directly as hit indices.
    for (const Hit& h : hits) keys.push_back(BaseMovementObject::HitSortKey(h.distance, h.trigger, h.index));
    std::vector<int> order(hits.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // std::sort is not stable, but that does not matter here: the index is part of each key, so no
    // two keys are equal and the order is fully determined.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)]; });
    // Triggers by distance (the two at 2 m by index), then the rest; 0.5 mm rounds to 0 and ties
    // with the hit at 0 by index; beyond 8.4 km every distance ties, by index.
    EXPECT_EQ(order, (std::vector<int>{5, 2, 4, 0, 6, 9, 1, 3, 7, 8}));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        // The low byte carries the index back out of the key, so a sweep can hold at most 256
        // distinguishable hits. The cast to unsigned keeps the mask well defined for the negative
        // keys of triggers.
        EXPECT_EQ(static_cast<std::uint32_t>(keys[i]) & 0xFFu, static_cast<std::uint32_t>(hits[i].index));
        // A trigger's key is negative, so a plain ascending sort of signed integers puts every
        // trigger ahead of every solid hit, whatever the distances.
        EXPECT_EQ(keys[i] < 0, hits[i].trigger);
    }
}

using Mover = MoverRig;

// All four boxes lie within the 5 m that one frame of the rig covers, so a single sweep meets them
// together. The farthest, the trigger at 4 m, is dispatched first; then the obstacle at 2 m ends
// the dispatch, and the second obstacle at 2.6 m and the coin at 3 m are never reached.
TEST_F(Mover, TriggerFarAwayComesFirstAndOneObstacleStopsTheRestOfTheSweep) {
    Box("Obstacle", GameConstant::layer_Obstacle, {0, 1, 2});
    Box("Obstacle2", GameConstant::layer_Obstacle, {0, 1, 2.6f});
    engine::BoxCollider* coin = Box("Coin", GameConstant::layer_Collectable, {0, 1, 3});
    coin->gameObject()->AddComponent<Brivo::Collectable>()->CollectableType = Brivo::Enums::LaneObjectType::Collectable_Coin;
    Box("Trigger", GameConstant::layer_Trigger, {0, 1, 4}, {1, 2, 1}, true);
    engine::Loop::RunFrame();

    EXPECT_EQ(Only(mode->events, "enter:"), (std::vector<std::string>{"enter:Trigger", "enter:Obstacle"}));
    // The two kinds of collision are added up, so the test demands exactly one report without
    // depending on whether it is classed as head-on or side.
    const auto collisions = Only(mode->events, "head-on:").size() + Only(mode->events, "side:").size();
    EXPECT_EQ(collisions, 1u);
    EXPECT_TRUE(coin->gameObject()->activeSelf()) << "the coin behind the obstacle is not collected that frame";
    EXPECT_EQ(level->currentLevelGetCoinNum, 0);
}

TEST_F(Mover, ATriggerRaisingTheLatchKeepsEveryOtherHitOfTheSweep) {
    Box("Obstacle", GameConstant::layer_Obstacle, {0, 1, 2});
    Box("Trigger", GameConstant::layer_Trigger, {0, 1, 4}, {1, 2, 1}, true);
    // As the default runner does while it enters a junction.
    mode->CollidedOnThisFrame = 1000;
    engine::Loop::RunFrame();
    // The obstacle at 2 m is nearer than the trigger at 4 m, so its missing enter event shows both
    // that the trigger had its turn first and that the latch drops the solid hit after it.
    EXPECT_EQ(Only(mode->events, "enter:"), (std::vector<std::string>{"enter:Trigger"}));
}

TEST_F(Mover, ATouchedColliderIsEnteredOnceStaysAndExitsOnce) {
    engine::Loop::SetFixedFrameTime(0.05);  // 1 m a frame
    Box("Zone", GameConstant::layer_Trigger, {0, 1, 8}, {1, 2, 6}, true);
    // The zone is 6 m deep around z = 8, so it spans 5 to 11. Sixteen frames of 1 m carry the
    // character well past the far face, which leaves room for the exit event.
    Frames(16);
    const auto& e = mode->events;
    // Must be an ASSERT: front() and back() on an empty vector are undefined behaviour.
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.front(), "enter:Zone");
    // The counts are needed besides the first and last event, because leaving and re-entering
    // halfway would go unnoticed by front() and back().
    EXPECT_EQ(std::count(e.begin(), e.end(), "enter:Zone"), 1);
    EXPECT_EQ(std::count(e.begin(), e.end(), "exit:Zone"), 1);
    EXPECT_EQ(e.back(), "exit:Zone");
    EXPECT_GE(std::count(e.begin(), e.end(), "stay:Zone"), 5);
}

TEST_F(Mover, StandingStillEntersNothingAhead) {
    // Both ends of the speed range are zeroed, so the speed steps have nothing to climb to and the
    // forward step is 0 m.
    mode->settings.MovementSpeed = 0;
    mode->settings.MaxMovementSpeed = 0;
    // A slab 1 cm thick, from 0.90 to 0.91 m ahead: close enough that a sweep reaching beyond the
    // actual step would touch it.
    Box("Trigger", GameConstant::layer_Trigger, {0, 1, 0.905f}, {1, 2, 0.01f}, true);
    Frames(3);
    EXPECT_TRUE(mode->events.empty());
}

TEST_F(Mover, ForwardStepIsCappedAtFiveMetresAFrame) {
    struct Case {
        double frame;
        float z;
    };
    // At 20 m/s the three frames ask for 1 m, 5 m and 10 m: below the cap, exactly on it, and cut
    // down to 5.
    for (const Case c : {Case{0.05, 1.0f}, Case{0.25, 5.0f}, Case{0.5, 5.0f}}) {
        SCOPED_TRACE(c.frame);
        // Back to the origin for each case, so that Z() is the length of this one step and not a
        // running total.
        playerObject->transform()->setPosition({0, 0, 0});
        engine::Loop::SetFixedFrameTime(c.frame);
        engine::Loop::RunFrame();
        EXPECT_NEAR(Z(), c.z, 1e-5f);
    }
}

TEST_F(Mover, OnlyTheMovementBitMovesTheCharacter) {
    struct Case {
        CONTROLSTATE state;
        bool moves;
    };
    // A non-zero displacement from the mode is needed to show that the states without the movement
    // bit hold back this part too, and not just the forward run.
    mode->extraMovement = {0.5f, 0.25f, 0};
    for (const Case c : {Case{CONTROLSTATE::FullControl, true}, Case{CONTROLSTATE::MovementControl, true},
                         Case{CONTROLSTATE::InputControl, false}, Case{CONTROLSTATE::AnimationControl, false},
                         Case{CONTROLSTATE::NoControl, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        playerObject->transform()->setPosition({0, 0, 0});
        mode->ControlState = c.state;
        engine::Loop::RunFrame();
        const glm::vec3 p = playerObject->transform()->position();
        if (c.moves) {
            EXPECT_NEAR(p.z, 5.0f, 1e-5f);
            EXPECT_NEAR(p.x, 0.5f, 1e-5f);
        } else {
            // Exact comparison is intended: the position was just reset to zero and not even a
            // tiny step may be added to it.
            EXPECT_EQ(p, glm::vec3(0.0f)) << "a mode's displacement is not applied either";
        }
    }
}

TEST_F(Mover, ZeroForwardMultiplierStopsForwardMotionAndCounting) {
    mode->extraMovement = {0.5f, 0, 0};
    // Only the z factor is zero. The sideways 0.5 m a frame still applies and adds up to 2 m over
    // four frames.
    mode->MovementMultiplier = {1, 1, 0};
    // The level's counter is compared with its value before the frames, so the test does not rely
    // on where it starts.
    const std::int32_t counter = level->checkPlayerPosDistanceCounter;
    Frames(4);
    const glm::vec3 p = playerObject->transform()->position();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(Stat(RUNTIMESTAT::FreeRunDistanceRunned), 0);
    EXPECT_EQ(level->checkPlayerPosDistanceCounter, counter);
    EXPECT_EQ(mode->DistanceTravelledCounter, 0.0f);
}

// The limit is relative to the ground and not to zero: with the ground at 3, a drop of 100 m in
// one frame ends at 3 - 20 = -17.
TEST_F(Mover, NeverFallsMoreThanTwentyMetresBelowTheGround) {
    level->SetGroundYPos(3);
    mode->extraMovement = {0, -100, 0};
    engine::Loop::RunFrame();
    EXPECT_FLOAT_EQ(playerObject->transform()->position().y, -17.0f);
}

TEST_F(Mover, ShortRoadAheadHoldsTheCharacterUnderTheOverlayUntilTrackArrives) {
    mode->extraMovement = {0.5f, 0.25f, 0};
    SetRoadEnd(30);  // 30 m ahead, the level wants 50
    engine::Loop::RunFrame();
    glm::vec3 p = playerObject->transform()->position();
    EXPECT_TRUE(loading->transparentLoadingScreenVisible);
    EXPECT_EQ(loading->loadingScreenReason, Varnel::Base::LoadingScreenReason::NotEnoughDistanceAvailable);
    EXPECT_EQ(p.z, 0.0f);
    // The mode asked for 0.25 m upwards, so a y of 0 shows that the hold suppresses vertical
    // movement along with the forward run.
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_NEAR(p.x, 0.5f, 1e-5f) << "lateral moves still apply";

    // Still short while the overlay shows: the level generation is pushed on instead.
    const std::int32_t counter = level->checkPlayerPosDistanceCounter;
    engine::Loop::RunFrame();
    // The character did not advance, so these 20 come from the hold itself and not from distance
    // run. They appear on the second short frame, when the overlay is already up.
    EXPECT_EQ(level->checkPlayerPosDistanceCounter, counter + 20);
    EXPECT_EQ(playerObject->transform()->position().z, 0.0f);
    // Neither distance nor run time accumulates during the hold, so waiting for track does not
    // change the run's statistics.
    EXPECT_EQ(Stat(RUNTIMESTAT::FreeRunDistanceRunned), 0);
    EXPECT_EQ(mode->RunDurationCounter, 0.0f);

    SetRoadEnd(1000);
    // One frame is enough both to drop the overlay and to run the full 5 m; no extra frame is
    // spent on the release.
    engine::Loop::RunFrame();
    EXPECT_FALSE(loading->transparentLoadingScreenVisible);
    EXPECT_NEAR(Z(), 5.0f, 1e-5f);
    EXPECT_EQ(Stat(RUNTIMESTAT::FreeRunDistanceRunned), 5);
}

// Ten frames of 1.25 m make 12.5 m: 12 whole metres go to the statistic and 0.5 stays in the
// mode's counter. Ten frames also last 0.625 s, which is no full second yet; six more make exactly
// 1 s.
TEST_F(Mover, DistanceAndSecondsReachTheRunStatisticsByPlayMode) {
    struct Case {
        Brivo::PLAYMODE mode;
        Brivo::Enums::MissionType mission;
        RUNTIMESTAT counted;
    };
    for (const Case c : {Case{Brivo::PLAYMODE::free_run, Brivo::Enums::MissionType::None, RUNTIMESTAT::FreeRunDistanceRunned},
                         Case{Brivo::PLAYMODE::mission, Brivo::Enums::MissionType::Run, RUNTIMESTAT::MissionDistanceRan},
                         Case{Brivo::PLAYMODE::None, Brivo::Enums::MissionType::None, RUNTIMESTAT::None}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Created anew in each pass, so the check for the message sees only what this play mode
        // logged.
        testing_support::LogCapture modeLog;
        root->runtimeStatisticsDataValues->SaveAndClearRuntimeStatistics(true, false);
        root->runtimeStatisticsDataValues->PlayMode = c.mode;
        root->runtimeStatisticsDataValues->MissionType = c.mission;
        const std::int32_t counter = level->checkPlayerPosDistanceCounter;
        // 0.0625 is a power of two, so the sums of time and distance are exact in floating point
        // and the counter can be compared with 0 after one second.
        engine::Loop::SetFixedFrameTime(0.0625);  // 1.25 m a frame
        Frames(10);
        if (c.counted != RUNTIMESTAT::None) {
            EXPECT_EQ(Stat(c.counted), 12);
        }
        // Adding both distance statistics catches metres booked under the wrong mode or under both
        // at once.
        EXPECT_EQ(Stat(RUNTIMESTAT::FreeRunDistanceRunned) + Stat(RUNTIMESTAT::MissionDistanceRan), c.counted != RUNTIMESTAT::None ? 12 : 0);
        EXPECT_EQ(modeLog.Has("Unknow PlayMode. Distance not added."), c.counted == RUNTIMESTAT::None);
        // The level generation moves on in every play mode.
        EXPECT_EQ(level->checkPlayerPosDistanceCounter - counter, 12);
        EXPECT_FLOAT_EQ(mode->DistanceTravelledCounter, 0.5f);
        EXPECT_EQ(Stat(RUNTIMESTAT::SecondsRunned), 0);
        Frames(6);
        EXPECT_EQ(Stat(RUNTIMESTAT::SecondsRunned), 1);
        EXPECT_EQ(mode->RunDurationCounter, 0.0f);
        // Clears the carried fraction so the next mode also starts from zero. RunDurationCounter
        // needs no reset, as it was just checked to be 0.
        mode->DistanceTravelledCounter = 0;
    }
}

// The speed climbs from 20 to 40 in four equal steps of 5. SpeedUpModifier is part of
// TargetMovementSpeed, while GeneralSpeedModifier shows up only in the distance actually moved.
TEST_F(Mover, SpeedStepsRunFromTheRecordsSpeedToItsMaximum) {
    engine::Loop::SetFixedFrameTime(0.05);
    mode->SpeedUpModifier = 1.5f;
    mode->GeneralSpeedModifier = 0.5f;
    const float expected[] = {20, 25, 30, 35, 40};
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        Varnel::RuntimeStatisticsBase::Set(RUNTIMESTAT::SpeedIncreaseCount, step);
        EXPECT_FLOAT_EQ(mode->BaseMovementSpeed(), expected[step]);
        EXPECT_FLOAT_EQ(mode->SpeedIncreased(), expected[step] - 20);
        EXPECT_FLOAT_EQ(mode->TargetMovementSpeed(), expected[step] * 1.5f);
        EXPECT_FLOAT_EQ(mode->SpeedModifiedMult(), expected[step] / 20);
        const float z = Z();
        engine::Loop::RunFrame();
        // Both modifiers apply to the motion: 1.5 * 0.5 = 0.75. At step 0 that is 20 * 0.75 * 0.05
        // = 0.75 m and at step 4 it is 1.5 m, both well under the cap of 5 m a frame.
        EXPECT_NEAR(Z() - z, expected[step] * 0.75f * 0.05f, 1e-4f);
    }
}

TEST(MovementSettings, RepeatedOverridesScaleTheAuthoredSpeedOnly) {
    Brivo::BaseMovementObject::BaseMovementSettings s;
    EXPECT_FLOAT_EQ(s.MovementSpeedMult(), 1.0f);
    s.OverrideMovementSpeed(1.5f);
    // The factor applies to the original speed, so repeating it leaves 20 * 1.5 = 30 and does not
    // compound to 45.
    s.OverrideMovementSpeed(1.5f);
    s.OverrideMaxMovementSpeed(2.0f);
    s.OverrideMaxMovementSpeed(2.0f);
    EXPECT_FLOAT_EQ(s.MovementSpeed, 30.0f);
    EXPECT_FLOAT_EQ(s.MaxMovementSpeed, 80.0f);
    EXPECT_FLOAT_EQ(s.MovementSpeedMult(), 1.5f);
    s.OverrideMovementSpeedAbs(25);
    // The absolute override to 25 changed the current speed but not the original, so the factor
    // gives 20 * 0.5 = 10 and not 12.5.
    s.OverrideMovementSpeed(0.5f);
    EXPECT_FLOAT_EQ(s.OrigMovementSpeed, 20.0f);
    EXPECT_FLOAT_EQ(s.MovementSpeed, 10.0f);
    s.OverrideMaxMovementSpeedAbs(50);
    EXPECT_FLOAT_EQ(s.OrigMaxMovementSpeed, 40.0f);
    EXPECT_FLOAT_EQ(s.MaxMovementSpeed, 50.0f);
}

TEST_F(Mover, CapsuleOutsideItsAxesKeepsTheLastAxisAndSaysSo) {
    stand->setDirection(2);
    mode->SetActiveCollider(stand);
    stand->setDirection(5);
    // The same collider is handed over again after its direction changed; 5 is no valid axis, so
    // the z axis taken from direction 2 has to survive.
    mode->SetActiveCollider(stand);
    EXPECT_EQ(mode->CapsuleDirection, glm::vec3(0, 0, 1));
    EXPECT_TRUE(log.Has("Capsule collider had a direction outside of range [0:2] -> 5"));
}

TEST_F(Mover, SteadyFramesAllocateNothing) {
    engine::Loop::SetFixedFrameTime(0.05);
    // Every frame touches the zone, so the sweep, the dispatch and the counters all run.
    Box("Zone", GameConstant::layer_Trigger, {0, 1, 500}, {1, 2, 1000}, true);
    // Recording events builds strings and grows a vector, which would allocate on every frame.
    // Without it the stays counter still proves that the zone was dispatched.
    mode->record = false;
    // Warm-up frames: the first touch of the zone and any buffers that grow on first use fall
    // outside the counted part.
    Frames(5);
    allocation_counter::CountedAllocations counted;
    // Calls the mover directly and not through the loop, so work done by the engine's own frame is
    // not counted.
    for (int i = 0; i < 200; ++i) {
        mode->Update();
        mode->LateUpdate();
    }
    EXPECT_EQ(counted.Count(), 0);
    // Guards against an empty success: a mover that did nothing would allocate nothing either.
    EXPECT_GT(Stat(RUNTIMESTAT::FreeRunDistanceRunned), 0);
    EXPECT_GE(mode->stays, 200);
}

}  // namespace
}  // namespace movertest
