// The mission's chase target on the fixed clock: the lead it keeps while the player covers the
// goal distance of a 100 m run mission (goal + 20 m = 120 m to close), caught once the goal is
// run, falling behind after; progress by distance run or by z, frozen while the meters are
// paused; its lane change, jump and slide routines and what excludes them; the renderers it
// hides; the autopilot it carries, off until the run switches it on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "runmodes/AutopilotController.h"
#include "runmodes/MissionObject.h"
#include "tests/runmodes/chase/ChaseRig.h"

namespace {

using chasetest::ChaseRig;
using LANE = ::Enums::LANE;
using MissionType = Brivo::Enums::MissionType;

// An empty subclass gives these tests their own suite name; the parameterised tests below need a
// separate fixture because they also carry a parameter.
class ChaseTarget : public ChaseRig {};

// `metresRun` counts from the start of the run, not from the previous row, so rows have to be in
// ascending order: the rig only runs forward.
struct LeadCase {
    float metresRun;
    float lead;
    bool reached;
};

TEST_F(ChaseTarget, StartsFiftyMetresAheadAndIsCaughtOnceTheGoalDistanceIsRun) {
    Brivo::MissionObject* target = MakeTarget();
    ASSERT_TRUE(target->hasBeenInitialized);
    // The 100 is the first entry of the rig mission's `targetMax`.
    EXPECT_FLOAT_EQ(target->distToTravelMax, 120) << "goal 100 m + 20";
    // lead = 50 x (120 - run) / 120; reached when less than 20 m are left, i.e. past the goal.
    const std::vector<LeadCase> cases = {
        {0, 50, false},
        {60, 25, false},
        {100, 50.0f * 20 / 120, false},
        {100.5f, 50.0f * 19.5f / 120, true},
        {150, -12.5f, true},
    };
    for (const LeadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.metresRun << " m run");
        // One target serves all rows, so only the difference is run: 0, 60, 40, 0.5 and 49.5 m. A
        // difference of 0 takes no step at all, so the first row checks the state right after the
        // starting frame.
        Run(c.metresRun - target->totalDistanceRan);
        EXPECT_FLOAT_EQ(target->totalDistanceRan, c.metresRun);
        EXPECT_FLOAT_EQ(target->distToTravel, 120 - c.metresRun) << "the progress it reports";
        EXPECT_NEAR(target->Lead(), c.lead, 1e-3f);
        // At 100 m exactly 20 m are left, which is not yet less than 20; half a metre more leaves
        // 19.5 and counts as reached. The half-metre steps are exact in float, so rounding cannot
        // tip the 100 m row over.
        EXPECT_EQ(target->isReached, c.reached);
    }
}

struct ProgressCase {
    const char* name;
    MissionType missionType;
    bool running;      // the player runs the 60 m, else it is put there
    bool metersPaused;
    float lead;
};

class ChaseProgress : public ChaseRig, public ::testing::WithParamInterface<ProgressCase> {};

// Counted progress of 60 m gives a lead of 50 x 60 / 120 = 25; progress that is not counted leaves
// it at 50.
TEST_P(ChaseProgress, ARunMissionCountsTheDistanceRunOthersThePlayersZ) {
    const ProgressCase& c = GetParam();
    // Both settings are made before `MakeTarget`, whose frame starts the target, so they hold from
    // its first frame on.
    stats->MissionType = c.missionType;
    energy->paused = c.metersPaused;
    Brivo::MissionObject* target = MakeTarget();
    if (c.running) {
        Run(60);
    } else {
        player->transform()->setPosition({0, 0, 60});
        // A zero step sets the runner's movement to nothing, so the 60 m show in the player's z
        // alone.
        Step(0);
    }
    EXPECT_NEAR(target->Lead(), c.lead, 1e-3f);
}

// The paused row also brings the player to z 60, so its lead of 50 shows that z does not stand in
// for the halted count. The names become part of the test names, where gtest takes no spaces.
INSTANTIATE_TEST_SUITE_P(Missions, ChaseProgress,
                         ::testing::Values(ProgressCase{"RunMissionRun", MissionType::Run, true, false, 25},
                                           ProgressCase{"RunMissionPutThere", MissionType::Run, false, false, 50},
                                           ProgressCase{"RunMissionWhileMetersPaused", MissionType::Run, true, true, 50},
                                           ProgressCase{"CollectMissionPutThere", MissionType::Collect_Cup, false, false, 25},
                                           ProgressCase{"CollectMissionRun", MissionType::Collect_Cup, true, false, 25}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChaseTarget, ALaneChangeSteersAcrossInTwiceTheRunnersTimeAndIgnoresRequestsMeanwhile) {
    Brivo::MissionObject* target = MakeTarget();
    target->ChangeLane(LANE::Middle);
    // The player stands still in this test; a zero step just lets a frame of time pass.
    Step(0);
    EXPECT_FALSE(target->LaneChangeInProgress) << "the lane it runs in already";

    const float duration = target->settings.LaneChangeDuration * 2;
    target->ChangeLane(LANE::Left);
    Step(0);
    EXPECT_TRUE(target->LaneChangeInProgress);
    target->ChangeLane(LANE::Right);  // ignored while the change runs
    float elapsed = 0;
    // Stops at the first frame past half time, when x must lie strictly between the two lanes.
    while (elapsed < duration / 2) {
        Step(0);
        elapsed += engine::Time::deltaTime();
    }
    EXPECT_LT(target->transform()->position().x, 0);
    EXPECT_GT(target->transform()->position().x, -chasetest::kLaneWidth);
    EXPECT_EQ(target->currentLane, LANE::Middle) << "until the change ends";
    // The limit of 120 frames, 2 s, keeps a change that never ends from hanging the test. Ending
    // in the left lane also shows that the request for the right one was not queued.
    for (int i = 0; i < 120 && target->LaneChangeInProgress; ++i) Step(0);
    EXPECT_FALSE(target->LaneChangeInProgress);
    EXPECT_EQ(target->currentLane, LANE::Left);
    EXPECT_FLOAT_EQ(target->transform()->position().x, -chasetest::kLaneWidth);
}

TEST_F(ChaseTarget, AJumpRisesAndComesBackToItsStartHeightAndExcludesASlide) {
    Brivo::MissionObject* target = MakeTarget();
    const float startY = target->transform()->position().y;
    target->Jump(0);
    Step(0.5f);
    ASSERT_TRUE(target->JumpInProgress);
    // Asked for only once the jump is known to run; the loop then checks every frame, so a slide
    // that starts late is noticed too.
    target->Slide(0);
    float top = startY;
    for (int i = 0; i < 240 && target->JumpInProgress; ++i) {
        EXPECT_FALSE(target->SlideInProgress) << "a slide does not start during a jump";
        Step(0.5f);
        top = std::max(top, target->transform()->position().y);
    }
    EXPECT_FALSE(target->JumpInProgress);
    // The height is sampled once a frame and can miss the very peak, so the check asks only for
    // more than 1.0 times the jump height.
    EXPECT_GT(top, startY + target->settings.JumpHeight) << "1.2 times the runner's jump height";
    EXPECT_NEAR(target->transform()->position().y, startY, 1e-4f);
}

TEST_F(ChaseTarget, ASlideLastsItsDistanceAtTheRunnersSpeedAndExcludesAJump) {
    Brivo::MissionObject* target = MakeTarget();
    target->Slide(0);
    Step(0);
    ASSERT_TRUE(target->SlideInProgress);
    target->Jump(0);
    Step(0);
    EXPECT_FALSE(target->JumpInProgress);
    // The player does not move here, so the slide has to end by time, not by ground covered.
    const float duration = target->settings.SlideDistance / runner->TargetMovementSpeed();
    float elapsed = 0;
    while (target->SlideInProgress && elapsed < 2 * duration) {
        Step(0);
        elapsed += engine::Time::deltaTime();
    }
    EXPECT_FALSE(target->SlideInProgress);
    // Two frames have passed before `elapsed` starts counting and the end falls on a frame
    // boundary, hence the three frames of tolerance.
    EXPECT_NEAR(elapsed, duration, 3 * engine::Time::deltaTime());
}

TEST_F(ChaseTarget, OnHighGroundItDoesNotJump) {
    Brivo::MissionObject* target = MakeTarget();
    target->OnHighGround = true;
    target->Jump(0);
    // One frame is enough to tell: in the jump test above the jump is in progress after a single
    // step.
    Step(0);
    EXPECT_FALSE(target->JumpInProgress);
}

TEST_F(ChaseTarget, ItsRenderersAreSwitchedOffAndOnAndItsAutopilotStartsOff) {
    engine::SceneObject* o = engine::SceneObject::Create("ChaseTarget");
    // Built by hand instead of with `MakeTarget`, so that the child with the renderer is in place
    // before the object goes active and its starting frame runs.
    o->SetActive(false);
    auto* target = o->AddComponent<Brivo::MissionObject>();
    auto* autopilot = o->AddComponent<Brivo::AutopilotController>();
    engine::SceneObject* body = engine::SceneObject::Create("Body");
    body->transform()->SetParent(o->transform(), false);
    auto* renderer = body->AddComponent<engine::MeshRenderer>();
    o->SetActive(true);
    Step(0);
    EXPECT_FALSE(autopilot->enabled()) << "the level start switches it on";
    EXPECT_EQ(target->autopilot.Get(), autopilot);
    // Off comes first: otherwise the check for on could pass with a renderer that was never
    // touched.
    target->EnableVisuals(false);
    EXPECT_FALSE(renderer->enabled());
    target->EnableVisuals(true);
    EXPECT_TRUE(renderer->enabled());
}

}  // namespace
