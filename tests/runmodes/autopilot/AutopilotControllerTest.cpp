// The autopilot on the fixed clock: the AI trigger boxes it sweeps into and what each asks of the
// runner or of a chase target; the lane check on the look-ahead grid, only on every third frame,
// that leaves a lane blocked by something too tall or by a hole and times a jump over a bar at the
// feet or a slide under one at the head, and a jump off a roof's end over bars the drop from it would
// meet; the doubled game speed, given back once the sequence
// store is full and never touched when it only follows triggers; the sequence store's order and
// replacement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/enums/GLOBALTYPE.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "runmodes/AutopilotController.h"
#include "runmodes/MissionObject.h"
#include "tests/runmodes/chase/ChaseRig.h"

namespace {

using chasetest::ChaseRig;
using Brivo::ActionSequence;
using Brivo::AutopilotAction;
using Brivo::AutopilotController;
using Brivo::Enums::GLOBALTYPE;
using LANE = ::Enums::LANE;

class Autopilot : public ChaseRig {
protected:
    AutopilotController* Start() {
        player->StartAutopilot();
        Step(0);
        return player->gameObject()->GetComponent<AutopilotController>();
    }
    void PutInLane(LANE lane) {
        runner->CurrentLane = lane;
        player->transform()->setPosition({static_cast<float>(lane) * chasetest::kLaneWidth, 0, PlayerZ()});
    }
    static ActionSequence Sequence(float score) {
        ActionSequence s;
        s.score = score;
        s.distances = std::make_shared<ActionSequence::Distances>();
        s.autopilotActions = std::make_shared<std::vector<AutopilotAction>>();
        return s;
    }
};

TEST_F(Autopilot, TheFacadeAddsItOnceAndTakesItAway) {
    AutopilotController* autopilot = Start();
    ASSERT_NE(autopilot, nullptr);
    EXPECT_EQ(autopilot->_generalRunner.Get(), runner);
    EXPECT_EQ(autopilot->capsuleCollider.Get(), runner->StandCollider.Get());
    player->StartAutopilot();
    Step(0);
    EXPECT_EQ(player->gameObject()->GetComponents<AutopilotController>().size(), 1u);
    player->StopAutopilot();
    Step(0);
    EXPECT_EQ(player->gameObject()->GetComponent<AutopilotController>(), nullptr);
}

struct TriggerCase {
    const char* name;
    GLOBALTYPE trigger;
    LANE lane;
    const char* call;  // recorded by the runner, empty for none
    bool laneChange;
    LANE requested;
};

class AiTriggers : public Autopilot, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(AiTriggers, TheBoxMetThisFrameDecidesWhatTheRunnerDoes) {
    const TriggerCase& c = GetParam();
    AutopilotController* autopilot = Start();
    autopilot->onlyFollowTriggers = true;
    PutInLane(c.lane);
    Trigger(c.trigger, static_cast<int>(c.lane), 0.6f, 1.6f);
    runner->Clear();
    runner->Movement = {0, 0, 1};
    Frame();
    EXPECT_EQ(autopilot->HitCount, 1);
    if (*c.call) {
        EXPECT_EQ(runner->Count(c.call), 1);
    } else {
        EXPECT_TRUE(runner->calls.empty());
    }
    EXPECT_EQ(runner->LaneChangeRequestPending, c.laneChange);
    if (c.laneChange) {
        EXPECT_EQ(runner->RequestedLane, c.requested);
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "following triggers only, the game speed is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AiTriggers,
    ::testing::Values(TriggerCase{"Jump", GLOBALTYPE::AI_Jump_Trigger, LANE::Middle, "jump 1000", false, LANE::Middle},
                      TriggerCase{"Slide", GLOBALTYPE::AI_Slide_Trigger, LANE::Middle, "slide 1000", false, LANE::Middle},
                      TriggerCase{"LeftFromMiddle", GLOBALTYPE::AI_Left_Trigger, LANE::Middle, "", true, LANE::Left},
                      TriggerCase{"RightFromMiddle", GLOBALTYPE::AI_Right_Trigger, LANE::Middle, "", true, LANE::Right},
                      TriggerCase{"LeftFromRight", GLOBALTYPE::AI_Left_Trigger, LANE::Right, "", true, LANE::Middle},
                      // An outer lane asks for itself again: no change.
                      TriggerCase{"LeftFromLeft", GLOBALTYPE::AI_Left_Trigger, LANE::Left, "", false, LANE::Left},
                      TriggerCase{"RightFromRight", GLOBALTYPE::AI_Right_Trigger, LANE::Right, "", false, LANE::Right},
                      TriggerCase{"OtherTriggersAreIgnored", GLOBALTYPE::CameraLookUpTrigger, LANE::Middle, "", false,
                                  LANE::Middle}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Autopilot, OnAChaseTargetTheTriggersMoveTheTarget) {
    Brivo::MissionObject* target = MakeTarget(true);
    AutopilotController* autopilot = target->autopilot.Get();
    ASSERT_NE(autopilot, nullptr);
    EXPECT_EQ(autopilot->missionObject.Get(), target);
    EXPECT_FALSE(autopilot->_generalRunner);
    autopilot->setEnabled(true);
    autopilot->onlyFollowTriggers = true;
    const float z = target->transform()->position().z;
    Trigger(GLOBALTYPE::AI_Left_Trigger, 0, z + 0.1f, z + 1.1f);
    runner->Clear();
    runner->Movement = {0, 0, 0.5f};
    Frame();
    EXPECT_TRUE(target->LaneChangeInProgress);
    EXPECT_TRUE(runner->calls.empty()) << "the player's runner is not driven";
}

TEST_F(Autopilot, LeavesALaneBlockedByATallBoxOnlyOnItsCheckFrames) {
    AutopilotController* autopilot = Start();
    Obstacle(0, 30, 42, 5);
    BuildGrid();
    std::int64_t requestFrame = -1;
    for (int i = 0; i < 120 && requestFrame < 0; ++i) {
        Step(0.5f);
        if (runner->LaneChangeRequestPending) requestFrame = engine::Time::frameCount();
    }
    ASSERT_GE(requestFrame, 0) << "no lane change before the box";
    EXPECT_EQ(requestFrame % autopilot->interval, 0);
    EXPECT_NE(runner->RequestedLane, LANE::Middle);
    EXPECT_LT(PlayerZ(), 30 - 5) << "early enough for the change to fit";
    EXPECT_FALSE(runner->Count("jump 1000") || runner->Count("slide 1000"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2) << "the autopilot doubles the game speed";
}

struct BarCase {
    const char* name;
    float bottom, height;
    const char* move;
    const char* other;
};

class Bars : public Autopilot, public ::testing::WithParamInterface<BarCase> {};

TEST_P(Bars, ABarAcrossTheLanesIsJumpedOrSlidUnderWhenItIsWithinWhatTheMoveClears) {
    const BarCase& c = GetParam();
    AutopilotController* autopilot = Start();
    constexpr float kBar = 20;
    constexpr float kDepth = 0.6f;
    for (int lane = -1; lane <= 1; ++lane) Obstacle(lane, kBar, kBar + kDepth, c.height, c.bottom);
    BuildGrid();
    const AutopilotController::PendingMove kind =
        std::string(c.move) == "jump 1000" ? AutopilotController::PendingMove::Jump : AutopilotController::PendingMove::Slide;
    const float lead = AutopilotController::MoveLeadDistance(*runner, kind, kDepth);
    const auto probe = [&] { return PlayerZ() + 0.52f + 0.4f; };
    float firedAt = -1;
    constexpr float kStep = 0.25f;
    for (int i = 0; i < 120 && firedAt < 0; ++i) {
        Step(kStep);
        if (runner->Count(c.move)) firedAt = kBar - probe();
    }
    ASSERT_GE(firedAt, 0) << "no move before the bar";
    // In the frame whose step brings the bar nearest to the lead.
    EXPECT_LE(firedAt, lead + kStep / 2 + 1e-3f);
    EXPECT_GT(firedAt, lead - kStep / 2 - 1e-3f);
    EXPECT_EQ(runner->Count(c.other), 0);
    EXPECT_FALSE(runner->LaneChangeRequestPending) << "no lane is freer";
    EXPECT_EQ(autopilot->pendingRow, std::string(c.move) == "jump 1000" ? 0 : 1) << "the row the bar blocks";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Bars,
                         ::testing::Values(BarCase{"LowBarIsJumped", 0, 1, "jump 1000", "slide 1000"},
                                           BarCase{"HighBarIsSlidUnder", 1.3f, 1.5f, "slide 1000", "jump 1000"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Autopilot, AHoleInTheLaneIsLeftNotJumped) {
    Start();
    // As the track lays a hole: a trigger box reaching a little above the road over the gap.
    engine::SceneObject* hole = Box(Brivo::GameConstant::layer_Trigger, 0, 25, 31, 1.5f, -1.25f);
    hole->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    hole->AddComponent<Brivo::LevelTrigger>()->GlobalType = GLOBALTYPE::Hole;
    BuildGrid();
    for (int i = 0; i < 120 && !runner->LaneChangeRequestPending; ++i) Step(0.5f);
    EXPECT_TRUE(runner->LaneChangeRequestPending) << "no lane change before the hole";
    EXPECT_LT(PlayerZ(), 25);
    EXPECT_EQ(runner->Count("jump 1000"), 0);
}

struct RoofCase {
    const char* name;
    float startZ, y;
    float holeZ;  // where the holes past the roof start
    bool onHighGround;
    Brivo::BaseMovementController::MOVEMENTSTATE state;
};

class OffARoof : public Autopilot, public ::testing::WithParamInterface<RoofCase> {};

// Wagons close the three lanes and carry a roof from z 30 to 42; past it holes lie in the left and
// middle lanes (as a hole opens the next block), the right lane runs on. Running on the roof or
// dropping off it, the runner heads into the free lane before it lands in a hole.
TEST_P(OffARoof, TheRunnerLeavesForTheLaneFreeWhereItLands) {
    const RoofCase& c = GetParam();
    Start();
    for (int lane = -1; lane <= 1; ++lane) Obstacle(lane, 30, 42, 5);
    for (const int lane : {-1, 0}) {
        engine::SceneObject* hole = Box(Brivo::GameConstant::layer_Trigger, lane, c.holeZ, c.holeZ + 6, 1.5f, -1.25f);
        hole->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
        hole->AddComponent<Brivo::LevelTrigger>()->GlobalType = GLOBALTYPE::Hole;
    }
    player->transform()->setPosition({0, c.y, c.startZ});
    runner->OnHighGround = c.onHighGround;
    runner->MovementState = c.state;
    BuildGrid();
    runner->Clear();
    float requestedAt = -1;
    for (int i = 0; i < 60 && requestedAt < 0; ++i) {
        Step(0.5f);
        if (runner->LaneChangeRequestPending) requestedAt = PlayerZ();
    }
    ASSERT_GE(requestedAt, 0) << "stayed in the lane with the hole";
    EXPECT_EQ(runner->RequestedLane, LANE::Right);
    // The change takes 0.27 s: at 30 m/s it is done 8 m on, before the hole.
    EXPECT_LT(requestedAt, c.holeZ - 8);
    EXPECT_EQ(runner->Count("slide 1000"), 0) << "a slide on the roof keeps the runner from steering";
    EXPECT_EQ(runner->Count("jump 1000"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffARoof,
    ::testing::Values(RoofCase{"RunningOnTheRoof", 31, 5, 47, true, Brivo::BaseMovementController::MOVEMENTSTATE::Running},
                      RoofCase{"DroppingOffTheRoof", 42.5f, 3, 57, false, Brivo::BaseMovementController::MOVEMENTSTATE::Dropping}),
    [](const auto& p) { return std::string(p.param.name); });

struct RoofEndCase {
    const char* name;
    float barZ, barHeight;  // across the three lanes past the roof's end at z 42
    bool jumpsOff;
};

class AtARoofsEnd : public Autopilot, public ::testing::WithParamInterface<RoofEndCase> {};

// Wagons close the three lanes and carry a roof from z 30 to 42, 5 m up. Dropping off it at 30 m/s
// the runner reaches the road 15 m on and cannot jump until then: a bar the drop meets is cleared
// only by a jump off the roof's end, in its last frames there. A bar past the drop is jumped from
// the road, and what stands as high as the roof is no bar.
TEST_P(AtARoofsEnd, TheRunnerJumpsOffTheRoofOverTheBarsItsDropWouldMeet) {
    const RoofEndCase& c = GetParam();
    Start();
    for (int lane = -1; lane <= 1; ++lane) {
        Obstacle(lane, 30, 42, 5);
        Obstacle(lane, c.barZ, c.barZ + 0.6f, c.barHeight);
    }
    player->transform()->setPosition({0, 5, 31});
    runner->OnHighGround = true;
    runner->MovementState = Brivo::BaseMovementController::MOVEMENTSTATE::Running;
    BuildGrid();
    runner->Clear();
    float jumpedAt = -1;
    while (PlayerZ() < 42 && jumpedAt < 0) {
        Step(0.5f);
        if (runner->Count("jump 1000")) jumpedAt = PlayerZ();
    }
    if (c.jumpsOff) {
        ASSERT_GE(jumpedAt, 0) << "dropped off the roof into the bars";
        // The probe runs 0.92 m ahead: the take-off comes on the roof, a step or two before its end.
        EXPECT_LT(jumpedAt, 42 - 0.92f);
        EXPECT_GT(jumpedAt, 42 - 0.92f - 3 * 0.5f) << "so early the jump lands back on the roof";
    } else {
        EXPECT_LT(jumpedAt, 0) << "jumped off the roof at z " << jumpedAt;
    }
    EXPECT_FALSE(runner->LaneChangeRequestPending) << "the three lanes are alike";
    EXPECT_EQ(runner->Count("slide 1000"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtARoofsEnd,
                         ::testing::Values(RoofEndCase{"LowBarsTheDropMeets", 50.5f, 1, true},
                                           RoofEndCase{"LowBarsPastTheDrop", 75, 1, false},
                                           RoofEndCase{"AWallAsHighAsTheRoof", 50.5f, 5, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Autopilot, AFreeLaneAheadAsksForNothing) {
    Start();
    Obstacle(0, 80, 82, 5);
    BuildGrid();
    runner->Clear();
    Run(20);
    EXPECT_TRUE(runner->calls.empty());
    EXPECT_FALSE(runner->LaneChangeRequestPending);
}

TEST_F(Autopilot, AFullSequenceStoreGivesTheGameSpeedBackOnce) {
    AutopilotController* autopilot = Start();
    Run(3);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 2);
    for (int i = 0; i < AutopilotController::maxActionSequences; ++i) autopilot->actionSequences.push_back(Sequence(1));
    Run(3);
    EXPECT_TRUE(autopilot->done);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    autopilot->actionSequences.clear();
    Run(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the store was full once";
}

TEST_F(Autopilot, TheStoreKeepsTheBestFirstAndDropsFailedOnes) {
    AutopilotController* autopilot = Start();
    autopilot->AddNewActionSequence(Sequence(2));
    autopilot->AddNewActionSequence(Sequence(5));
    autopilot->AddNewActionSequence(Sequence(-1));
    ActionSequence bad = Sequence(9);
    bad.isBad = true;
    autopilot->AddNewActionSequence(bad);
    ASSERT_EQ(autopilot->actionSequences.size(), 2u);
    EXPECT_FLOAT_EQ(autopilot->actionSequences[0].score, 5);
    EXPECT_FLOAT_EQ(autopilot->actionSequences[1].score, 2);

    // One already stored is not stored twice, and goes when its score turned negative.
    const ActionSequence stored = autopilot->actionSequences[0];
    autopilot->AddNewActionSequence(stored);
    EXPECT_EQ(autopilot->actionSequences.size(), 2u);
    ActionSequence failing = Sequence(-3);
    autopilot->actionSequences.push_back(failing);
    autopilot->AddNewActionSequence(failing);
    EXPECT_EQ(autopilot->actionSequences.size(), 2u);
}

TEST_F(Autopilot, AFullStoreReplacesTheLastWorseSequenceButNeverTheBest) {
    AutopilotController* autopilot = Start();
    for (int i = 0; i < AutopilotController::maxActionSequences; ++i)
        autopilot->AddNewActionSequence(Sequence(static_cast<float>(AutopilotController::maxActionSequences - i)));
    ASSERT_EQ(autopilot->actionSequences.size(), static_cast<std::size_t>(AutopilotController::maxActionSequences));
    autopilot->AddNewActionSequence(Sequence(50.5f));
    EXPECT_EQ(autopilot->actionSequences.size(), static_cast<std::size_t>(AutopilotController::maxActionSequences));
    EXPECT_FLOAT_EQ(autopilot->actionSequences.back().score, 2) << "the worst (1) went";
    EXPECT_FLOAT_EQ(autopilot->actionSequences[50].score, 50.5f);
    // Only the best is worse than this one: index 0 is never scanned, so it is not stored.
    for (auto& s : autopilot->actionSequences) s.score = s.score == 100 ? 0.5f : 1000;
    autopilot->AddNewActionSequence(Sequence(1));
    EXPECT_EQ(std::count_if(autopilot->actionSequences.begin(), autopilot->actionSequences.end(),
                            [](const ActionSequence& s) { return s.score == 1; }),
              0);
}

struct RightLaneCase {
    const char* name;
    float obstacleZ;  // a tall box in the right lane from here
    AutopilotAction first;
};

class RightLaneSequence : public Autopilot, public ::testing::WithParamInterface<RightLaneCase> {};

// Left is not counted from the right lane, so a new sequence goes left only when its own lane is
// the best one left, whatever the middle lane holds.
TEST_P(RightLaneSequence, ANewSequenceNeverGoesLeftByTheLeftDistance) {
    const RightLaneCase& c = GetParam();
    AutopilotController* autopilot = Start();
    PutInLane(LANE::Right);
    Obstacle(1, c.obstacleZ, c.obstacleZ + 12, 5);
    BuildGrid();
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        engine::Random::InitState(seed);
        const ActionSequence s = autopilot->GetNextSequence(AutopilotController::minSafeDistance);
        ASSERT_TRUE(s.autopilotActions && s.distances);
        ASSERT_FALSE(s.autopilotActions->empty());
        EXPECT_FLOAT_EQ((*s.distances)[0], -1);
        EXPECT_EQ(s.autopilotActions->front(), c.first);
        EXPECT_LE(s.autopilotActions->size(), 3u) << "a move, up or down, and at most one random action";
        EXPECT_EQ(s.currentLane, LANE::Right);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RightLaneSequence,
                         ::testing::Values(RightLaneCase{"OwnLaneShortJumps", 3, AutopilotAction::InputUp},
                                           RightLaneCase{"OwnLaneBestGoesLeft", 8, AutopilotAction::InputLeft}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
