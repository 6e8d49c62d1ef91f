/*
 * Drives the wall runner through a tunnel frame by frame and compares lane, side, position,
 * camera, pose, counters and log with values worked out by hand. Each test first calls
 * EnterWallRun, which leaves the character on a wall with full control; from there it swipes, puts
 * a trigger box ahead or calls the controller directly, then steps frames until a flag changes. A
 * start at x 0 or in the right lane leads to the right wall, a start in the left lane to the left
 * wall, so the case tables choose the wall through startX. Swipes act when a frame runs, so tests
 * step at least one frame before they look at a jump.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "tests/runmodes/wallrun/WallRunRig.h"

namespace wallruntest {
namespace {

using Side = WallClimber::Side;

// Signed angle about the z axis in radians. It is read from the player's own transform, not from
// the Visuals child, whose offset is checked separately.
float Roll(const glm::quat& q) { return glm::roll(q); }

// --- entering the tunnel ---

struct EntryCase {
    // Used as the test's suffix by the generator at the instantiation, so it may hold only
    // letters, digits and underscores and must be unique within its suite. The same goes for the
    // other case tables.
    const char* name;
    float startX;
    LANE lane;
    float wallX;
    // Expected local offset of the Visuals child. Only x depends on the wall: -0.018 on the right
    // one, mirrored to 0.018 on the left; y and z are shared.
    glm::vec3 visuals;
    // 54 degrees either way. A positive angle, on the right wall, turns the body's up axis towards
    // negative x, which is away from that wall and towards the middle of the tunnel.
    float roll;
};

// A separate fixture for each case type: TEST_P needs the parameter interface, while WallRunRig
// itself stays without one so that the plain TEST_F tests can use it directly.
class WallRunEntry : public WallRunRig, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(WallRunEntry, TriggerSwitchesToTheWallOfTheSideTheCharacterRunsOn) {
    const EntryCase& c = GetParam();
    EnterWallRun(c.startX);

    EXPECT_EQ(level->CurrentGameMode, Mode::WallRun);
    EXPECT_TRUE(wall->enabled());
    EXPECT_FALSE(runner->enabled());
    EXPECT_FALSE(shadow->activeSelf()) << "the shadow is hidden on the walls";
    // Only a mid-wall section opens the middle lane, so a fresh entry must start with two lanes,
    // left and right.
    EXPECT_FALSE(wall->allowTwoSides);
    EXPECT_EQ(wall->CurrentLane, c.lane);
    EXPECT_NEAR(Pos().x, c.wallX, 1e-3f);
    EXPECT_NEAR(Pos().y, kWallY, 1e-3f);
    EXPECT_TRUE(OnCamera(c.lane == LANE::Right ? cameras->WallRunRight : cameras->WallRunLeft));
    const glm::vec3 v = player->Visuals.Get()->localPosition();
    EXPECT_NEAR(v.x, c.visuals.x, 1e-5f);
    EXPECT_NEAR(v.y, c.visuals.y, 1e-5f);
    EXPECT_NEAR(v.z, c.visuals.z, 1e-5f);

    // The body eases into its roll towards the wall.
    Frames(200);
    EXPECT_NEAR(Roll(player->transform()->localRotation()), c.roll, 1e-3f);
}

// The middle lane is the tie: x 0 is equally far from both walls, and the right one must win.
INSTANTIATE_TEST_SUITE_P(Sides, WallRunEntry,
                         ::testing::Values(EntryCase{"middle_lane_goes_right", 0, LANE::Right, kWallX, {-0.018f, 0.2f, 0.1f}, 0.9424778f},
                                           EntryCase{"right_lane", kLaneWidth, LANE::Right, kWallX, {-0.018f, 0.2f, 0.1f}, 0.9424778f},
                                           EntryCase{"left_lane", -kLaneWidth, LANE::Left, -kWallX, {0.018f, 0.2f, 0.1f}, -0.9424778f}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- swipes across the tunnel ---

struct AcrossCase {
    const char* name;
    float startX;
    bool swipeLeft;
    LANE to;
    // The counter that must grow by exactly one for the swipe. It is compared with its value
    // before the swipe, so what it held earlier does not matter.
    STAT counted;
};

class WallRunAcross : public WallRunRig, public ::testing::WithParamInterface<AcrossCase> {};

TEST_P(WallRunAcross, SwipeJumpsToTheOtherWallAlongTheArcInTheTuningsTime) {
    const AcrossCase& c = GetParam();
    EnterWallRun(c.startX);
    const float xs = Pos().x;
    const float xe = c.to == LANE::Left ? -kWallX : kWallX;
    const std::int32_t before = Stat(c.counted);

    c.swipeLeft ? SwipeLeft() : SwipeRight();
    // The swipe is taken up inside this frame, so the clock read just after it gives the jump's
    // starting time.
    Frame();
    ASSERT_TRUE(wall->LaneChangeInProgress);
    const float start = engine::Time::time();
    EXPECT_EQ(wall->CurrentLane, c.to) << "the new lane, camera and pose are taken at once";
    EXPECT_TRUE(OnCamera(c.to == LANE::Right ? cameras->WallRunRight : cameras->WallRunLeft));

    // Half way: in the middle of the tunnel at the top of the 2 m arc.
    Frames(50);
    // The way across is 2 x 5.2711 = 10.54 m in 1 s, or about 0.105 m a frame, so 0.12 allows the
    // sample to be one frame off the middle. In height the arc climbs 2 m in half a second, 0.04 m
    // a frame, hence 0.05 below.
    EXPECT_NEAR(Pos().x, (xs + xe) / 2, 0.12f);
    EXPECT_NEAR(Pos().y, kWallY + 2, 0.05f);

    ASSERT_TRUE(RunUntil([&] { return !wall->LaneChangeInProgress; }, 200));
    const float took = engine::Time::time() - start;
    EXPECT_GE(took, 1.0f - 1e-3f);
    // The jump can end only on a frame, so it may run up to one 10 ms frame past its full second
    // but never finish early.
    EXPECT_LE(took, 1.0f + kFrame + 1e-3f);
    EXPECT_NEAR(Pos().x, xe, 1e-3f);
    // Compared with the runner's own value, because kWallY is rounded to four decimals; the next
    // line ties the two together.
    EXPECT_FLOAT_EQ(Pos().y, wall->RunYPosition) << "a lane change ends exactly at the running height";
    EXPECT_NEAR(wall->RunYPosition, kWallY, 1e-4f);
    // Nothing of the arc's vertical movement may be left over, or the character would drift off
    // the running height after landing.
    EXPECT_EQ(wall->Movement.y, 0.0f);
    EXPECT_EQ(wall->CurrentSide, c.to == LANE::Left ? Side::LeftSide : Side::RightSide);
    EXPECT_EQ(Stat(c.counted), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Directions, WallRunAcross,
                         ::testing::Values(AcrossCase{"right_wall_swipe_left", 0, true, LANE::Left, STAT::CountSwipeLeft},
                                           AcrossCase{"left_wall_swipe_right", -kLaneWidth, false, LANE::Right, STAT::CountSwipeRight}),
                         [](const auto& param) { return std::string(param.param.name); });

struct StayCase {
    const char* name;
    float startX;
    float dx, dy;
    ::Enums::SWIPETYPE gesture;
    // Expected growth of the jump counter: an up swipe adds one although the character stays where
    // it is, a swipe towards its own wall adds none.
    std::int32_t jumps;
};

class WallRunStay : public WallRunRig, public ::testing::WithParamInterface<StayCase> {};

TEST_P(WallRunStay, SwipeTowardsTheOwnWallOrUpMovesNothing) {
    const StayCase& c = GetParam();
    EnterWallRun(c.startX);
    const float x = Pos().x;
    const std::int32_t jumps = Stat(STAT::CountJump), lefts = Stat(STAT::CountSwipeLeft), rights = Stat(STAT::CountSwipeRight);
    // The gesture is still recognised and remembered when it has no effect, so the return value
    // and lastSwipeType are checked apart from the movement.
    EXPECT_EQ(player->HandleSwipeInput(c.dx, c.dy), c.gesture);
    EXPECT_EQ(player->lastSwipeType, c.gesture);
    Frames(60);
    EXPECT_FALSE(wall->LaneChangeInProgress);
    EXPECT_NEAR(Pos().x, x, 1e-4f);
    EXPECT_NEAR(Pos().y, kWallY, 1e-4f);
    EXPECT_EQ(Stat(STAT::CountJump) - jumps, c.jumps);
    EXPECT_EQ(Stat(STAT::CountSwipeLeft), lefts);
    EXPECT_EQ(Stat(STAT::CountSwipeRight), rights);
}

// An up swipe is an up swipe: it counts as one, never as a left swipe.
INSTANTIATE_TEST_SUITE_P(Gestures, WallRunStay,
                         ::testing::Values(StayCase{"right_wall_swipe_right", 0, 100, 0, ::Enums::SWIPETYPE::Right, 0},
                                           StayCase{"left_wall_swipe_left", -kLaneWidth, -100, 0, ::Enums::SWIPETYPE::Left, 0},
                                           StayCase{"right_wall_swipe_up", 0, 0, 100, ::Enums::SWIPETYPE::Up, 1},
                                           StayCase{"left_wall_swipe_up", -kLaneWidth, 0, 100, ::Enums::SWIPETYPE::Up, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- a swipe back turns the jump round ---

struct ReversalCase {
    const char* name;
    // What the player does while the character is on its way back: 0 nothing, -1 left, +1 right.
    int furtherSwipe;
    LANE finalLane;
};

class WallRunReversal : public WallRunRig, public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(WallRunReversal, SwipeBackReturnsInTheTimeAlreadySpent) {
    const ReversalCase& c = GetParam();
    EnterWallRun(0);
    SwipeLeft();
    Frame();
    const float start = engine::Time::time();
    Frames(30);
    // 30 frames of 10 ms give 0.3 s, so x is about 5.27 - 0.3 x 10.54 = 2.11. That lies between
    // the two bounds below: well off the start wall but not yet past the middle.
    const float spent = engine::Time::time() - start;
    const float x = Pos().x;
    ASSERT_LT(x, kWallX - 1);
    ASSERT_GT(x, 0);

    SwipeRight();
    Frame();
    // Read after the frame that turns the jump round. That frame already moves the character back,
    // so the time measured from here may differ from the time spent by one frame.
    const float turned = engine::Time::time();
    EXPECT_EQ(wall->CurrentLane, LANE::Right) << "lane, side and camera switch back at once";
    EXPECT_EQ(wall->CurrentSide, Side::RightSide);
    EXPECT_TRUE(OnCamera(cameras->WallRunRight));
    EXPECT_GT(Pos().x, x) << "back along the same path";

    if (c.furtherSwipe != 0) {
        // The swipe to the right points at the wall the character is already returning to, so it
        // must be neither queued nor counted.
        const std::int32_t rights = Stat(STAT::CountSwipeRight);
        c.furtherSwipe < 0 ? SwipeLeft() : SwipeRight();
        if (c.furtherSwipe > 0) {
            EXPECT_EQ(Stat(STAT::CountSwipeRight), rights) << "towards the start wall: nothing";
        }
    }
    // A queued swipe starts in the frame the way back ends.
    ASSERT_TRUE(RunUntil([&] { return !wall->LaneChangeInProgress || wall->CurrentLane == LANE::Left; }, 100));
    // The wait above also stops when the lane becomes Left. With a queued swipe the next jump
    // starts in the frame the way back ends, so no frame would show the flag down, and waiting on
    // the flag alone would run on to the far wall.
    EXPECT_NEAR(engine::Time::time() - turned, spent, kFrame + 1e-3f);
    // Holds for the queued swipe too: its jump has begun by now but has not yet moved the
    // character.
    EXPECT_NEAR(Pos().x, kWallX, 1e-3f) << "back on the start wall first";
    EXPECT_EQ(wall->LaneChangeInProgress, c.finalLane == LANE::Left);
    ASSERT_TRUE(RunUntil([&] { return !wall->LaneChangeInProgress; }, 200));
    EXPECT_EQ(wall->CurrentLane, c.finalLane);
    EXPECT_NEAR(Pos().x, c.finalLane == LANE::Left ? -kWallX : kWallX, 1e-3f);
    EXPECT_FLOAT_EQ(Pos().y, wall->RunYPosition);
}

INSTANTIATE_TEST_SUITE_P(Further, WallRunReversal,
                         ::testing::Values(ReversalCase{"none", 0, LANE::Right}, ReversalCase{"towards_start_wall", 1, LANE::Right},
                                           ReversalCase{"towards_first_target", -1, LANE::Left}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- mid-wall sections ---

TEST_F(WallRunRig, MidWallSectionOpensTheMiddleLaneWithItsShorterJump) {
    EnterWallRun(0);
    Trigger(GT::GameModeChanger, Pos().z + 3, Mode::WallRunMidWall);
    ASSERT_TRUE(RunUntil([&] { return wall->allowTwoSides; }, 100));
    EXPECT_EQ(level->CurrentGameMode, Mode::WallRun) << "the section is the wall runner's own business";

    SwipeLeft();
    Frame();
    const float start = engine::Time::time();
    EXPECT_EQ(wall->CurrentLane, LANE::Middle);
    EXPECT_TRUE(OnCamera(cameras->WallRunRight)) << "the side's camera stays in a section";
    ASSERT_TRUE(RunUntil([&] { return !wall->LaneChangeInProgress; }, 100));
    const float took = engine::Time::time() - start;
    // The middle lane uses the section's own duration of half a second instead of the full second
    // between the outer walls, again with one frame of slack at the end.
    EXPECT_GE(took, 0.5f - 1e-3f);
    EXPECT_LE(took, 0.5f + kFrame + 1e-3f);
    EXPECT_NEAR(Pos().x, kMidWallX, 1e-3f) << "the right face of the middle wall";
    EXPECT_FLOAT_EQ(Pos().y, wall->RunYPosition);
    const glm::vec3 v = player->Visuals.Get()->localPosition();
    // The same sign as on the left outer wall, although the camera is still the right one: the
    // pose follows the wall the character touches, the camera follows the side of the tunnel.
    EXPECT_NEAR(v.x, 0.018f, 1e-5f) << "the middle wall is on the character's left";

    // Towards the face it stands on: counted, nothing moves.
    const std::int32_t lefts = Stat(STAT::CountSwipeLeft);
    // Unlike a swipe towards an outer wall, which leaves the counters alone, this one is counted
    // even though it leads nowhere.
    SwipeLeft();
    Frames(20);
    EXPECT_EQ(Stat(STAT::CountSwipeLeft), lefts + 1);
    EXPECT_FALSE(wall->LaneChangeInProgress);
    EXPECT_NEAR(Pos().x, kMidWallX, 1e-3f);

    SwipeRight();
    // Two waits are needed. No jump is under way yet, so waiting only for the flag to be down
    // would succeed at once, before the swipe had been taken up.
    ASSERT_TRUE(RunUntil([&] { return wall->LaneChangeInProgress; }, 5));
    ASSERT_TRUE(RunUntil([&] { return !wall->LaneChangeInProgress; }, 100));
    EXPECT_EQ(wall->CurrentLane, LANE::Right);
    EXPECT_NEAR(Pos().x, kWallX, 1e-3f);
}

struct CloseCase {
    const char* name;
    // True closes the section while the character is still flying to the middle, false after it
    // has landed there. The two end on different walls: a landed character goes back to its own
    // side, a flying one carries on to the opposite wall.
    bool duringTheChange;
    LANE wall;
};

class WallRunSectionClose : public WallRunRig, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WallRunSectionClose, ClosingTheSectionSendsTheCharacterOutOfTheMiddle) {
    const CloseCase& c = GetParam();
    EnterWallRun(0);
    Trigger(GT::GameModeChanger, Pos().z + 3, Mode::WallRunMidWall);
    ASSERT_TRUE(RunUntil([&] { return wall->allowTwoSides; }, 100));
    SwipeLeft();
    Frame();
    if (!c.duringTheChange) {
        ASSERT_TRUE(RunUntil([&] { return !wall->LaneChangeInProgress; }, 100));
    }
    // The lane is taken when the jump starts, so this holds in both cases, even while the
    // character is still in the air.
    ASSERT_EQ(wall->CurrentLane, LANE::Middle);

    // Met in this frame's step.
    Trigger(GT::GameModeChanger, Pos().z + 0.5f, Mode::WallRun);
    ASSERT_TRUE(RunUntil([&] { return !wall->allowTwoSides; }, 5));
    // Lane and flag are checked together: for a character standing in the middle the flag is
    // already down when the section closes, so on its own it would end the wait too soon.
    ASSERT_TRUE(RunUntil([&] { return wall->CurrentLane == c.wall && !wall->LaneChangeInProgress; }, 300));
    EXPECT_NEAR(Pos().x, c.wall == LANE::Left ? -kWallX : kWallX, 1e-3f);
    EXPECT_FLOAT_EQ(Pos().y, wall->RunYPosition);
}

INSTANTIATE_TEST_SUITE_P(When, WallRunSectionClose,
                         ::testing::Values(CloseCase{"in_the_middle_to_the_wall_of_its_side", false, LANE::Right},
                                           CloseCase{"on_the_way_to_the_opposite_wall", true, LANE::Left}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- the end of the tunnel ---

struct ExitCase {
    const char* name;
    float startX;
    // The lane belongs to the wall the character leaves, not to the lane it came from: a start at
    // x 0 runs on the right wall and comes down in the right lane at 2.5.
    LANE lane;
};

class WallRunExit : public WallRunRig, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(WallRunExit, GameModeEndHandsBackToTheDefaultRunnerInALane) {
    const ExitCase& c = GetParam();
    EnterWallRun(c.startX);
    Frames(100);
    Trigger(GT::GameModeEnd, Pos().z + 4);
    ASSERT_TRUE(RunUntil([&] { return player->ActiveController.Get() == runner; }, 100));
    EXPECT_EQ(level->CurrentGameMode, Mode::Default);
    EXPECT_FALSE(wall->enabled());
    EXPECT_TRUE(runner->enabled());
    EXPECT_TRUE(shadow->activeSelf());

    // The default runner is active as soon as the mode ends but is still jumping down; lane and
    // position are settled only once it has full control.
    ASSERT_TRUE(RunUntil([&] { return runner->ControlState == CS::FullControl; }, 200)) << "the jump down ends";
    Frames(2);
    EXPECT_EQ(runner->CurrentLane, c.lane);
    EXPECT_NEAR(Pos().x, c.lane == LANE::Left ? -kLaneWidth : kLaneWidth, 1e-3f);
    EXPECT_NEAR(Pos().y, 0, 1e-3f);
    // Upright again once nothing moves on the wall.
    const glm::quat q = player->transform()->localRotation();
    // A quaternion and its negative describe the same rotation, so only the size of w counts: 1
    // means no rotation at all.
    EXPECT_NEAR(std::fabs(q.w), 1, 1e-5f);
    const engine::Transform* visuals = player->Visuals.Get();
    EXPECT_NEAR(glm::length(visuals->localPosition()), 0, 1e-6f);
    // With the wall pose gone, the visuals return to a zero offset and a pitch of 15 degrees.
    EXPECT_NEAR(glm::pitch(visuals->localRotation()), 0.2617994f, 1e-4f);

    // Swipes are the default runner's again.
    c.lane == LANE::Right ? SwipeLeft() : SwipeRight();
    ASSERT_TRUE(RunUntil([&] { return !runner->LaneChangeInProgress && runner->CurrentLane != c.lane; }, 100));
    EXPECT_FALSE(wall->LaneChangeInProgress);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallRunExit,
                         ::testing::Values(ExitCase{"from_right_wall", 0, LANE::Right}, ExitCase{"from_left_wall", -kLaneWidth, LANE::Left}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WallRunRig, ExitDuringAJumpAcrossStopsItAndStandsUp) {
    EnterWallRun(0);
    SwipeLeft();
    Frames(20);
    ASSERT_TRUE(wall->LaneChangeInProgress);
    // Ends the mode directly instead of through a trigger box, so that it falls 20 frames into a
    // jump of about 100, with the character clearly between the walls.
    level->EndGameMode(0);
    Frame();
    EXPECT_EQ(player->ActiveController.Get(), runner);
    Frames(3);
    EXPECT_FALSE(wall->LaneChangeInProgress) << "the jump across is stopped";
    EXPECT_NEAR(std::fabs(player->transform()->localRotation().w), 1, 1e-5f);
}

// --- the tunnel's triggers ---

TEST_F(WallRunRig, TunnelTriggersByType) {
    struct Case {
        const char* name;
        GT type;
        bool runEnding;
        // Text that must be logged exactly once, although the box is 1 m deep and the character
        // may be inside it for several frames.
        const char* error;  // nullptr: none
        bool endTriggerHit;
        Mode modeAfter;
    };
    const Case cases[] = {
        {"game-mode loader is not the tunnel's", GT::GameModeLoader, false, "Unhandled trigger hit GameModeLoader", false, Mode::WallRun},
        {"a hole is not either", GT::Hole, false, "Unhandled trigger hit Hole", false, Mode::WallRun},
        {"end trigger outside the run's end", GT::EndTrigger, false, nullptr, false, Mode::WallRun},
        {"end trigger at the run's end", GT::EndTrigger, true, nullptr, true, Mode::WallRun},
        {"game-mode end ignored at the run's end", GT::GameModeEnd, true, nullptr, false, Mode::WallRun},
    };
    // One run serves all the cases in turn. That works because none of them leaves the wall run; a
    // case that ended the mode would take the wall runner away from those after it.
    EnterWallRun(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The flag and the log carry over from the case before, so both are cleared before the
        // next box is placed.
        wall->EndTriggerHit = false;
        level->RunEnding = c.runEnding;
        Trigger(c.type, Pos().z + 2);
        Frames(30);
        // Reset only after the frames have run, because the box must be met while the flag is set:
        // the same GameModeEnd trigger hands back to the default runner when the run is not
        // ending.
        level->RunEnding = false;
        if (c.error) {
            EXPECT_EQ(log.Count(c.error), 1) << log.All();
        } else {
            EXPECT_EQ(log.Errors(), 0) << log.All();
        }
        EXPECT_EQ(wall->EndTriggerHit, c.endTriggerHit);
        EXPECT_EQ(level->CurrentGameMode, c.modeAfter);
    }
}

TEST_F(WallRunRig, MiddleLaneOutsideASectionIsRefusedWithAnError) {
    EnterWallRun(0);
    log.Clear();
    // Calls the controller directly, since outside a section a swipe leads to the opposite wall
    // and would never ask for the middle lane.
    wall->JumpToLane(LANE::Middle);
    Frames(10);
    EXPECT_EQ(log.Count("Trying to change lane to a lane that is not supported by this controller: Middle"), 1) << log.All();
    EXPECT_FALSE(wall->LaneChangeInProgress);
    EXPECT_EQ(wall->CurrentLane, LANE::Right);
}

// --- death on the way across ---

struct DeathCase {
    const char* name;
    int framesIntoTheJump;
    LANE lane;
};

class WallRunDeath : public WallRunRig, public ::testing::WithParamInterface<DeathCase> {};

// The lane already names the target wall while the character is in the air, so the early case has
// to switch lane and camera back. After 30 frames x is about 2.1, nearer the right wall; after 70
// it is about -2.1, nearer the left.
TEST_P(WallRunDeath, DeathDuringAJumpAcrossSnapsToTheNearerWall) {
    const DeathCase& c = GetParam();
    EnterWallRun(0);
    SwipeLeft();
    Frames(c.framesIntoTheJump);
    ASSERT_TRUE(wall->LaneChangeInProgress);
    wall->ChangeMovementState(Brivo::BaseMovementController::MOVEMENTSTATE::Dead);
    const float x = c.lane == LANE::Left ? -kWallX : kWallX;
    // No frame has run since the change of state, so the snap must happen within that call.
    EXPECT_EQ(wall->CurrentLane, c.lane);
    EXPECT_NEAR(Pos().x, x, 1e-4f);
    EXPECT_NEAR(Pos().y, kWallY, 1e-4f);
    EXPECT_TRUE(OnCamera(c.lane == LANE::Left ? cameras->WallRunLeft : cameras->WallRunRight));
    // A few more frames show that the jump has really stopped and does not pull the character off
    // the wall again.
    Frames(3);
    EXPECT_FALSE(wall->LaneChangeInProgress);
    EXPECT_NEAR(Pos().x, x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(When, WallRunDeath,
                         ::testing::Values(DeathCase{"early_back_on_the_start_wall", 30, LANE::Right},
                                           DeathCase{"late_on_the_target_wall", 70, LANE::Left}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace wallruntest
