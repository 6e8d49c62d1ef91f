// The default runner's moves on flat ground: lane changes and their turn-back, jumps by speed step,
// slides and rolls, drops and glides, ground and landing, lane snapping, stopping and dying, and the
// routines' allocations in steady running.
#include <cmath>

#include "tests/runner/GeneralRunnerRig.h"
#include "tests/support/AllocationCounterScope.h"

namespace runnertest {
namespace {

// Drives one runner through single moves and compares its position, state and timing with values
// worked out by hand. The tests request a move or place the runner, then step frames of 0.01 s; a
// lane change or jump is only taken by its routine in a later frame, so at least one frame passes
// before the result is read. RunUntil tests its condition before each step and returns in the
// first frame where it holds, and that frame becomes the start for measuring times and distances.
// Tolerances of about one frame follow from this stepping.
class GeneralRunnerMoves : public GeneralRunnerRig {};

TEST_F(GeneralRunnerMoves, LaneChangeReachesTheLaneExactlyAtTheTunedDuration) {
    ASSERT_EQ(runner->CurrentLane, LANE::Middle);
    runner->MoveRight(1);
    Frame();  // the routine takes the request
    const float start = engine::Time::time();
    ASSERT_TRUE(runner->LaneChangeInProgress);
    // The position is tested before each step, so the frame that completes 0.3 s is left to the
    // exact comparison after the loop. The curve is linear: at 0.15 s the runner is at 1.25 m.
    while (engine::Time::time() - start < kLaneChange) {
        EXPECT_LT(Pos().x, kLaneWidth) << "arrived early, after " << engine::Time::time() - start << " s";
        Frame();
    }
    EXPECT_FLOAT_EQ(Pos().x, kLaneWidth);
    EXPECT_EQ(runner->CurrentLane, LANE::Right);
    Frames(2);
    EXPECT_FALSE(runner->LaneChangeInProgress);
    EXPECT_EQ(runner->PreviousLane, LANE::Right);
    EXPECT_EQ(Stat(STAT::CountSwipeRight), 1);
}

TEST_F(GeneralRunnerMoves, TurningBackHalfWayReturnsOverFortyPercentOfTheTime) {
    runner->MoveRight(1);
    Frame();
    // The margin of 1e-4 s keeps a rounded sum of frame times just below 0.15 s from adding a
    // sixteenth frame.
    const float start = engine::Time::time();
    while (engine::Time::time() - start < kLaneChange / 2 - 1e-4f) Frame();
    ASSERT_NEAR(Pos().x, kLaneWidth / 2, 0.01f);

    runner->MoveLeft(1);
    Frame();  // the change is interrupted and the return taken in the same frame
    const float back = engine::Time::time();
    // The lane switches back as soon as the return starts, while x is still near half way.
    ASSERT_EQ(runner->CurrentLane, LANE::Middle);
    // 0.4 of 0.3 s is 0.12 s: twelve frames back for a way that took fifteen out.
    while (engine::Time::time() - back < 0.4f * kLaneChange - 1e-4f) {
        EXPECT_GT(Pos().x, 0.0f) << "back early, after " << engine::Time::time() - back << " s";
        Frame();
    }
    EXPECT_FLOAT_EQ(Pos().x, 0.0f);
    Frames(3);
    EXPECT_FALSE(runner->LaneChangeInProgress);
    EXPECT_EQ(runner->CurrentLane, LANE::Middle);
}

TEST_F(GeneralRunnerMoves, SwipesOnlyMoveTowardsALaneThatExists) {
    struct Case {
        LANE from;
        bool right;
        LANE to;
        bool counted;
    };
    // Outward swipes from the two edge lanes are refused and leave no trace in the statistics.
    // Middle to the right is covered by the first test.
    const Case cases[] = {
        {LANE::Right, true, LANE::Right, false},
        {LANE::Left, false, LANE::Left, false},
        {LANE::Left, true, LANE::Middle, true},
        {LANE::Right, false, LANE::Middle, true},
        {LANE::Middle, false, LANE::Left, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << static_cast<int>(c.from) << (c.right ? " right" : " left"));
        // Lane and x are set together and have to agree, because a position near another lane
        // changes CurrentLane by itself in the next frame.
        runner->WarpToLane(c.from, 0);
        Place({Brivo::LevelManager::GetLaneXPos(c.from, 1), 0, Pos().z});
        Frames(3);
        ASSERT_EQ(runner->CurrentLane, c.from);
        // The count runs on across the cases, so only the difference from this value tells what
        // one swipe added.
        const std::int32_t before = Stat(c.right ? STAT::CountSwipeRight : STAT::CountSwipeLeft);
        if (c.right)
            runner->MoveRight(1);
        else
            runner->MoveLeft(1);
        // Read before any frame runs, since the routine takes the request in the next one.
        EXPECT_EQ(runner->LaneChangeRequestPending, c.counted);
        EXPECT_EQ(Stat(c.right ? STAT::CountSwipeRight : STAT::CountSwipeLeft) - before, c.counted ? 1 : 0);
        Frames(40);
        EXPECT_EQ(runner->CurrentLane, c.to);
        EXPECT_FLOAT_EQ(Pos().x, Brivo::LevelManager::GetLaneXPos(c.to, 1));
    }
}

TEST_F(GeneralRunnerMoves, LaneChangeHopsOnTheGroundOnly) {
    runner->MoveRight(1);
    float top = 0;
    for (int i = 0; i < 40; ++i) {
        Frame();
        top = std::max(top, Pos().y);
    }
    // The arc peaks half way, at 0.15 s, and changes by 0.5 / 15 = 0.033 m per frame there, so a
    // sample one frame off the peak still passes.
    EXPECT_NEAR(top, tuning->BasicRunnerSettings.LaneChangeJumpHeight, 0.05f);
    EXPECT_FLOAT_EQ(Pos().y, 0.0f);

    // The same change started in the air rises no higher than the jump itself.
    runner->Jump(1);
    ASSERT_TRUE(RunUntil([&] { return runner->JumpInProgress; }));
    runner->MoveLeft(1);
    Frame();
    EXPECT_TRUE(runner->LaneChangeInProgress);
    EXPECT_FALSE(runner->LaneChangeJumpOn);
}

TEST_F(GeneralRunnerMoves, JumpLengthGrowsFromFiveToTenMetresOverTheSpeedSteps) {
    struct Case {
        int step;
        float length;
    };
    // With five speed steps the index runs from 0 to 4, so these cases are the two ends of the
    // range.
    for (const Case c : {Case{0, 5.0f}, Case{4, 10.0f}}) {
        SCOPED_TRACE(::testing::Message() << "speed step " << c.step);
        SetSpeedStep(c.step);
        runner->CheckSettings();
        runner->Jump(1);
        ASSERT_TRUE(RunUntil([&] { return runner->JumpInProgress; }));
        const float takeOff = Pos().z;
        float top = 0;
        // The condition also records the height: RunUntil calls it once per frame, the frame that
        // ends the jump included.
        ASSERT_TRUE(RunUntil([&] {
            top = std::max(top, Pos().y);
            return !runner->JumpInProgress;
        }));
        const float frameLength = runner->TargetMovementSpeed() * kFrame;
        // Take-off and landing are both seen only at whole frames, so the measured length may be
        // off by the metres run in about one frame.
        EXPECT_NEAR(Pos().z - takeOff, c.length, 1.5f * frameLength);
        EXPECT_NEAR(top, tuning->BasicRunnerSettings.JumpHeight + 0.2f, 0.1f);
        Frames(2);
        EXPECT_EQ(runner->MovementState, MS::Running);
        EXPECT_FLOAT_EQ(Pos().y, 0.0f);
    }
}

TEST_F(GeneralRunnerMoves, JumpSwipedInTheAirStartsOnLanding) {
    // The runner starts 0.05 m above the box top and the box ends at z 3, so running on takes it
    // into a drop without any jump.
    Box(0, 2.0f, -1, 3);
    Place({0, 2.05f, 0});
    ASSERT_TRUE(RunUntil([&] { return runner->MovementState == MS::Dropping; }));
    runner->Jump(1);
    Frame();
    EXPECT_FALSE(runner->JumpInProgress);
    // The request is kept through the fall instead of being dropped or starting a second jump in
    // the air.
    EXPECT_TRUE(runner->JumpRequestPending);
    ASSERT_TRUE(RunUntil([&] { return runner->MovementState != MS::Dropping; }));
    // Landed in this frame: the routine takes the pending jump in the next.
    Frame();
    EXPECT_TRUE(runner->JumpInProgress);
    EXPECT_EQ(runner->MovementState, MS::Jumping);
}

TEST_F(GeneralRunnerMoves, SlideLastsTheSlideClip) {
    // The duration is set by hand and has to be in place before the slide starts.
    runner->SlideAnimLength = 0.75f;
    runner->Slide(1);
    ASSERT_TRUE(RunUntil([&] { return runner->MovementState == MS::Sliding; }));
    const float start = engine::Time::time();
    // The low capsule is half as high as the standing one; the swap has to be undone when the
    // slide ends.
    EXPECT_EQ(runner->ActiveCollider.Get(), runner->SlideCollider.Get());
    ASSERT_TRUE(RunUntil([&] { return runner->MovementState != MS::Sliding; }));
    EXPECT_NEAR(engine::Time::time() - start, 0.75f, kFrame + 1e-4f);
    EXPECT_EQ(runner->MovementState, MS::Running);
    EXPECT_EQ(runner->ActiveCollider.Get(), runner->StandCollider.Get());
    EXPECT_EQ(Stat(STAT::CountSlide), 1);
}

TEST_F(GeneralRunnerMoves, SwipeDownInAJumpFallsFastAndRolls) {
    runner->Jump(1);
    // More than 1 m of height is needed for the measurement below: three frames at 30 m/s use 0.9
    // m, so the measured frame still ends above the ground.
    ASSERT_TRUE(RunUntil([&] { return runner->JumpInProgress && Pos().y > 1.0f; }));
    runner->Slide(1);
    // In the air the swipe changes the state within the call itself, before any frame runs.
    EXPECT_EQ(runner->MovementState, MS::QuickLanding);
    Frames(2);
    const float y0 = Pos().y;
    Frame();
    EXPECT_NEAR(y0 - Pos().y, 30 * kFrame, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return runner->MovementState == MS::Rolling; }, 100));
    const float start = engine::Time::time();
    EXPECT_FLOAT_EQ(Pos().y, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return runner->MovementState != MS::Rolling; }));
    EXPECT_NEAR(engine::Time::time() - start, runner->RollDuration, kFrame + 1e-4f);
    EXPECT_NEAR(runner->RollDuration, tuning->BasicRunnerSettings.QuickLandingRollDistance / 20.0f, 1e-5f);
}

TEST_F(GeneralRunnerMoves, HoldGlidesOnlyOnceTheJumpDescends) {
    auto* input = engine::SceneObject::Create("Input")->AddComponent<Brivo::InputActions>();
    Brivo::InputActions::instance = input;
    // Holds are switched on here so that a refused hold can only come from the state of the jump.
    input->ProcessHolds = true;

    runner->Jump(1);
    ASSERT_TRUE(RunUntil([&] { return runner->JumpInProgress && runner->Movement.y > 0; }));
    EXPECT_FALSE(runner->Hold());
    EXPECT_EQ(runner->MovementState, MS::Jumping);
    EXPECT_FALSE(runner->GlideInProgress);

    // A negative JumpAngle marks the descending part; from here the same hold ends the jump and
    // turns it into a gliding drop.
    ASSERT_TRUE(RunUntil([&] { return runner->JumpAngle < 0; }));
    EXPECT_TRUE(runner->Hold());
    EXPECT_EQ(runner->MovementState, MS::Dropping);
    EXPECT_TRUE(runner->GlideInProgress);
    Frames(2);
    const float y0 = Pos().y;
    Frame();
    // Gliding sinks at 2 m/s, 0.02 m per frame; after the release the drop returns to 10 m/s, 0.1
    // m per frame.
    EXPECT_NEAR(y0 - Pos().y, 2 * kFrame, 1e-4f);

    runner->Release();
    Frame();
    const float y1 = Pos().y;
    Frame();
    EXPECT_NEAR(y1 - Pos().y, 10 * kFrame, 1e-4f);
    // The pointer is static and would otherwise carry this input over into the tests that follow.
    Brivo::InputActions::instance = nullptr;
}

TEST_F(GeneralRunnerMoves, AHitInTheAirBlocksGlidingUntilTheNextLanding) {
    auto* input = engine::SceneObject::Create("Input")->AddComponent<Brivo::InputActions>();
    Brivo::InputActions::instance = input;
    input->ProcessHolds = true;

    runner->Jump(1);
    ASSERT_TRUE(RunUntil([&] { return runner->JumpInProgress && Pos().y > 1.0f; }));
    // Invulnerable: the hit costs nothing, so the run goes on.
    player->SetInvulnerable(true, 0);
    runner->HeadOnCollision(nullptr);
    EXPECT_FALSE(runner->CanStartGlide);
    ASSERT_TRUE(RunUntil([&] { return runner->MovementState == MS::Dropping; }, 100));
    // The runner is dropping and holds are on, so the refusal comes from CanStartGlide, which
    // landing sets again.
    EXPECT_FALSE(runner->Hold());
    EXPECT_FALSE(runner->GlideInProgress);

    ASSERT_TRUE(RunUntil([&] { return runner->MovementState == MS::Running; }, 200));
    EXPECT_TRUE(runner->CanStartGlide);
    Brivo::InputActions::instance = nullptr;
}

TEST_F(GeneralRunnerMoves, RunningOffAnEdgeDropsToTheGround) {
    Box(0, 2.0f, -1, 3);
    Place({0, 2.05f, 0});
    Frame();
    EXPECT_TRUE(runner->OnHighGround);
    EXPECT_EQ(runner->MovementState, MS::Running);
    // The box ends at z 3, so the runner is now 0.2 m past the edge and has to be falling.
    ASSERT_TRUE(RunUntil([&] { return Pos().z > 3.2f; }));
    EXPECT_EQ(runner->MovementState, MS::Dropping);
    EXPECT_TRUE(runner->DropInProgress);
    Frame();
    const float y0 = Pos().y;
    Frame();
    // An ordinary drop falls at 10 m/s. From 2.05 m that takes about 21 frames, well within the
    // limit below.
    EXPECT_NEAR(y0 - Pos().y, 10 * kFrame, 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return !runner->DropInProgress; }, 100));
    EXPECT_EQ(runner->MovementState, MS::Running);
    EXPECT_FLOAT_EQ(Pos().y, 0.0f);
}

TEST_F(GeneralRunnerMoves, FallingLandsOnAnObstacleRightBelowOnly) {
    for (const float obstacleX : {0.0f, kLaneWidth}) {
        SCOPED_TRACE(::testing::Message() << "obstacle at x " << obstacleX);
        const float z = Pos().z;
        // The box is 1 m wide. Centred on the next lane it covers x 2.0 to 3.0 and leaves the
        // runner at x 0 to fall past it to the ground; centred on 0 it catches the runner 0.05 m
        // above its top.
        engine::BoxCollider* box = Box(obstacleX, 1.0f, z + 1, z + 40);
        Place({0, 4.0f, z});
        Frame();
        ASSERT_EQ(runner->MovementState, MS::Dropping);
        ASSERT_TRUE(RunUntil([&] { return !runner->DropInProgress; }, 200));
        Frames(30);
        if (obstacleX == 0.0f)
            EXPECT_NEAR(Pos().y, 1.05f, 0.01f);
        else
            EXPECT_FLOAT_EQ(Pos().y, 0.0f);
        EXPECT_EQ(runner->MovementState, MS::Running);
        // The box goes at once and the runner is put on flat ground further ahead, so the second
        // case meets only its own obstacle.
        engine::SceneObject::DestroyImmediate(box->gameObject());
        Place({0, 0, Pos().z + 20});
        Frames(3);
    }
}

TEST_F(GeneralRunnerMoves, SidewaysDriftIsRemovedTheNextFrame) {
    Place({0.4f, 0, Pos().z});
    Frame();
    EXPECT_FLOAT_EQ(Pos().x, 0.0f);
    EXPECT_EQ(runner->CurrentLane, LANE::Middle);
    // 1.9 m is nearer to the right lane than to the middle, the border being 1.25 m, so the runner
    // snaps outward and CurrentLane follows the position.
    Place({kLaneWidth - 0.6f, 0, Pos().z});
    Frame();
    EXPECT_FLOAT_EQ(Pos().x, kLaneWidth);
    EXPECT_EQ(runner->CurrentLane, LANE::Right);
}

TEST_F(GeneralRunnerMoves, SlowDownStopsExactlyAfterATenthOfASecond) {
    // Both starting values have to reach zero after the same time: the duration does not depend on
    // the speed at the start.
    for (const float startModifier : {1.0f, 1.7f}) {
        SCOPED_TRACE(::testing::Message() << "from " << startModifier);
        runner->SpeedUpModifier = startModifier;
        runner->TargetReached();
        const float start = engine::Time::time();
        while (engine::Time::time() - start < 0.1f - 1e-4f) {
            Frame();
            // The frame that reaches 0.1 s is left out, as the modifier may already be zero there.
            if (engine::Time::time() - start < 0.1f - 1e-4f) {
                EXPECT_GT(runner->SpeedUpModifier, 0.0f);
            }
        }
        Frame();
        EXPECT_EQ(runner->SpeedUpModifier, 0.0f);
        EXPECT_FALSE(runner->SlowDownHandle.IsValid());
        // Control is given back by hand so that the second case starts with full control.
        runner->ControlState = Brivo::BaseMovementObject::CONTROLSTATE::FullControl;
    }
}

TEST_F(GeneralRunnerMoves, DropDeathFallsFasterEverySecondAndAReviveStopsIt) {
    runner->DropDownDeath();
    EXPECT_EQ(runner->MovementState, MS::FreeFalling);
    const float y0 = Pos().y;
    // One second of falling, and the flat ground does not stop it. Summing the speed frame by
    // frame gives 3.98 or 4.02 m, depending on which end of the frame is used, so 0.05 m covers
    // both.
    Frames(100);
    // 2 m/s growing by 4 m/s each second: 2 t + 2 t² after t seconds.
    EXPECT_NEAR(y0 - Pos().y, 4.0f, 0.05f);
    runner->RunContinued();
    const float y1 = Pos().y;
    Frames(10);
    // The revive stops the fall where it is and does not lift the runner back up.
    EXPECT_FLOAT_EQ(Pos().y, y1);
    EXPECT_FALSE(runner->DropToDeathHandle.IsValid());
}

// Whole frames of steady running, and within them the routines' steps alone (counted from the end
// of the per-frame hooks to the end of the routines phase).
TEST_F(GeneralRunnerMoves, SteadyRunningAllocatesNothing) {
    long routineAllocations = 0;
    long before = 0;
    const auto start = engine::Loop::AddPhaseHandler(
        engine::FramePhase::Update, [&] { before = allocation_counter::allocations.load(); }, 1 << 20);
    const auto stop = engine::Loop::AddPhaseHandler(
        engine::FramePhase::Routines, [&] { routineAllocations += allocation_counter::allocations.load() - before; },
        1 << 20);
    // Warm-up frames keep one-time allocations out of the count, which is why the sum is reset
    // after them.
    Frames(20);
    routineAllocations = 0;
    {
        allocation_counter::CountedAllocations counted;
        Frames(200);
        EXPECT_EQ(routineAllocations, 0);
        EXPECT_EQ(counted.Count(), 0);
    }
    // Both handlers hold references to locals of this test, so they have to be removed before it
    // returns.
    engine::Loop::RemovePhaseHandler(start);
    engine::Loop::RemovePhaseHandler(stop);
}

}  // namespace
}  // namespace runnertest
