// The movement controller base: obstacle, ramp and collectable hits, landing and lane warps, the
// giant mode's collider, revive and end of run, the transition jump and the deferred start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/routines/ComponentRoutines.h"
#include "level/EnergyController.h"
#include "level/collectables/Collectable.h"
#include "runmodes/skills/BroosterSkill.h"
#include "tests/runner/MoverRig.h"

namespace movertest {
namespace {

using Brivo::GameConstant;
using LANE = ::Enums::LANE;
using MOVEMENTSTATE = Brivo::BaseMovementController::MOVEMENTSTATE;
using UPDATE_STATUS = Brivo::BaseMovementController::UPDATE_STATUS;

using Controller = MoverRig;

// Counts the recorded events that start with head-on: or side:, since rfind with position 0
// matches at the beginning only. Other events the mode records are left out.
int Collisions(const RecordingMode& mode) {
    return static_cast<int>(std::count_if(mode.events.begin(), mode.events.end(), [](const std::string& e) {
        return e.rfind("head-on:", 0) == 0 || e.rfind("side:", 0) == 0;
    }));
}

// Places two obstacles within one frame's forward step of 5 m, so a single sweep meets both and
// has to choose.
TEST_F(Controller, TwoObstaclesInOneSweepProcessOnlyTheNearerAndStopShortOfIt) {
    struct Case {
        float nearZ;
        const char* what;
    };
    // Front faces at 1.5 m and 0.45 m: the second hit lies within the 0.1 m gap.
    for (const Case c : {Case{2.0f, "ahead"}, Case{0.95f, "within the gap"}}) {
        SCOPED_TRACE(c.what);
        // Recorded events and distances add up over frames, so each case starts with empty lists.
        mode->events.clear();
        mode->enterDistances.clear();
        playerObject->transform()->setPosition({0, 0, 0});
        // The hit shortens the sideways part of the step, so there must be one to measure.
        mode->extraMovement = {0.5f, 0, 0};
        engine::BoxCollider* nearBox = Box("Near", GameConstant::layer_Obstacle, {0, 1, c.nearZ}, {6, 2, 1});
        // Its front is 1.5 m behind the near one's, still inside the 5 m step; without the rule
        // for the nearer hit it would be reported too.
        engine::BoxCollider* farBox = Box("Far", GameConstant::layer_Obstacle, {0, 1, c.nearZ + 1.5f}, {6, 2, 1});
        engine::Loop::RunFrame();

        ASSERT_EQ(mode->enterDistances.size(), 1u);
        EXPECT_EQ(Collisions(*mode), 1);
        // Either classification is accepted for the near box, but exactly one of them, and not
        // both.
        EXPECT_TRUE(std::count(mode->events.begin(), mode->events.end(), "head-on:Near") +
                        std::count(mode->events.begin(), mode->events.end(), "side:Near") ==
                    1);
        // The sweep runs along the whole step, 0.5 m sideways and 5 m forward, so the sideways
        // share of the direction is about 0.0995.
        const glm::vec3 n = glm::normalize(glm::vec3(0.5f, 0, 5));
        // The character stops 0.1 m short of the hit. At a distance of 1.1 m, 1.0 m remains and x
        // moves by 0.0995 m. Below 0.1 m the difference would be negative and push the character
        // back, so it is held at 0.
        const float d = std::max(mode->enterDistances[0] - 0.1f, 0.0f);
        EXPECT_NEAR(mode->Movement.x, n.x * d, 1e-4f);
        EXPECT_EQ(mode->Movement.z, 5.0f) << "the forward part is not shortened";
        EXPECT_NEAR(playerObject->transform()->position().x, n.x * d, 1e-4f);
        // Left standing, these boxes would be met again by the next case's sweep.
        engine::SceneObject::DestroyImmediate(nearBox->gameObject());
        engine::SceneObject::DestroyImmediate(farBox->gameObject());
    }
}

// Breaking needs both conditions: the giant mode and an obstacle with break points. The second and
// third cases take away one each and must end in an ordinary collision.
TEST_F(Controller, GiantModeBreaksThroughObstaclesWithBreakPoints) {
    struct Case {
        std::int32_t breakPoint;
        bool giant;
        bool breaks;
    };
    for (const Case c : {Case{2, true, true}, Case{0, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(c.breakPoint);
        SCOPED_TRACE(c.giant);
        // The first case raises both counters to 2 and the later ones expect 0, so the counts have
        // to start afresh.
        root->runtimeStatisticsDataValues->SaveAndClearRuntimeStatistics(true, false);
        mode->events.clear();
        playerObject->transform()->setPosition({0, 0, 0});
        mode->extraMovement = {0.5f, 0, 0};
        // A static flag, so it is switched off again directly after the frame and does not carry
        // over to the next case or test.
        Varnel::Skills::BroosterSkill::BroosterActive = c.giant;
        engine::BoxCollider* box = Box("Wall", GameConstant::layer_Obstacle, {0, 1, 2}, {6, 2, 1});
        // Box has put a LaneObject on the wall, which is why it can be dereferenced here.
        box->gameObject()->GetComponent<Brivo::LaneObject>()->BreakPoint = c.breakPoint;
        engine::Loop::RunFrame();
        Varnel::Skills::BroosterSkill::BroosterActive = false;

        EXPECT_EQ(Collisions(*mode), c.breaks ? 0 : 1);
        // The counters grow by the obstacle's break points, not by one for each obstacle: one wall
        // with 2 points counts 2.
        EXPECT_EQ(Stat(RUNTIMESTAT::CountBreakPoints), c.breaks ? 2 : 0);
        EXPECT_EQ(Stat(RUNTIMESTAT::CountMissionItemCollected), c.breaks ? 2 : 0);
        if (c.breaks) {
            EXPECT_FLOAT_EQ(mode->Movement.x, 0.5f) << "nothing shortens the step";
        } else {
            EXPECT_LT(mode->Movement.x, 0.5f);
        }
        engine::SceneObject::DestroyImmediate(box->gameObject());
    }
}

// The limits differ: a power of 0 still spares the character, -1 does not, while a life of 0 kills
// whatever the power is.
TEST_F(Controller, EnergyDeathNeedsBothPowerAndLifeToBeSpared) {
    struct Case {
        std::int32_t power;
        float life;
        bool dies;
    };
    auto* energy = engine::SceneObject::Create("Energy")->AddComponent<Brivo::EnergyController>();
    level->energyController = energy;
    for (const Case c : {Case{1, 1, false}, Case{0, 1, false}, Case{1, 0, true}, Case{-1, 1, true}, Case{-1, 0, true}}) {
        SCOPED_TRACE(c.power);
        SCOPED_TRACE(c.life);
        // A death in the case before leaves the state at Dead and the energy paused, so both are
        // set back.
        mode->MovementState = MOVEMENTSTATE::Running;
        energy->paused = false;
        energy->runtimeEnergies[static_cast<std::size_t>(Brivo::EnergyType::Power)].curValueInt = c.power;
        // Power is read from the energy controller but life from the run's base statistics, so
        // both places have to be filled.
        root->RuntimeStatisticsBaseValues->SetFloatValue(RUNTIMESTAT::CountLifeRemain, c.life);
        // The return value, the movement state and the paused meter must agree: death stops the
        // energy, and a spared character changes nothing.
        EXPECT_EQ(mode->CheckCollisionEnergyDeath(), c.dies);
        EXPECT_EQ(mode->MovementState == MOVEMENTSTATE::Dead, c.dies);
        EXPECT_EQ(energy->paused, c.dies);
    }
}

TEST_F(Controller, MissionEnergyDeathWhenTheTimedMeterRunsOut) {
    auto* energy = engine::SceneObject::Create("Energy")->AddComponent<Brivo::EnergyController>();
    level->energyController = energy;
    energy->paused = false;
    auto& timed = energy->runtimeEnergies[static_cast<std::size_t>(Brivo::EnergyType::Mission_Refill_Timed)];
    // Reaching the losing amount is enough. With 0 as the limit, 0.5 keeps the character running
    // and 0 ends the run, unlike power, where 0 is still spared.
    timed.loseGameAmount = 0;
    timed.curValueFloat = 0.5f;
    mode->CheckMissionEnergyDeath();
    EXPECT_EQ(mode->MovementState, MOVEMENTSTATE::Running);
    timed.curValueFloat = 0;
    mode->CheckMissionEnergyDeath();
    EXPECT_EQ(mode->MovementState, MOVEMENTSTATE::Dead);
    EXPECT_TRUE(energy->paused);
}

TEST_F(Controller, StartingBlockRaisesTheSpeedOnlyWhileTheLevelHasStepsToGive) {
    // One step to give: the first call uses it and counts one speed increase. The second must
    // leave both numbers alone, so the remaining steps do not fall below 0.
    level->nextStartBlockIncreasesSpeedPlayer = 1;
    mode->CheckStartingBlockSpeedup();
    EXPECT_EQ(level->nextStartBlockIncreasesSpeedPlayer, 0);
    EXPECT_EQ(Stat(RUNTIMESTAT::SpeedIncreaseCount), 1);
    mode->CheckStartingBlockSpeedup();
    EXPECT_EQ(level->nextStartBlockIncreasesSpeedPlayer, 0);
    EXPECT_EQ(Stat(RUNTIMESTAT::SpeedIncreaseCount), 1);
}

TEST_F(Controller, ObstacleWithoutLaneObjectIsReportedAndTheFrameGoesOn) {
    // The last argument leaves the box without a LaneObject, so the hit has nothing to be
    // classified by. The message is logged, no collision is counted, and the step completes its
    // full 5 m.
    Box("Bare", GameConstant::layer_Obstacle, {0, 1, 2}, {1, 2, 1}, true);
    engine::Loop::RunFrame();
    EXPECT_TRUE(log.Has("No LaneObject script found from the obstacle."));
    EXPECT_EQ(Collisions(*mode), 0);
    EXPECT_NEAR(Z(), 5.0f, 1e-5f);
}

// Three outcomes of one hit: a low side is stepped onto, a high one is a side collision, and
// without sideways movement the side check does not apply and the ramp is entered from its front.
TEST_F(Controller, RampMetFromTheSideIsSteppedOntoOrCollidedWith) {
    struct Case {
        const char* what;
        float lateral;
        glm::vec3 center;
        float height;
        bool lifted;
        bool side;
    };
    engine::Loop::SetFixedFrameTime(0.05);  // 1 m forward a frame
    for (const Case c : {Case{"low step", 1.0f, {1.2f, 0, 0.5f}, 0.5f, true, false},
                         Case{"high step", 1.0f, {1.2f, 0, 0.5f}, 3.0f, false, true},
                         Case{"not moving sideways", 0.0f, {0, 0, 2.5f}, 3.0f, false, false}}) {
        SCOPED_TRACE(c.what);
        mode->events.clear();
        // The cases that end on the ramp leave the character in that state, so it is taken off by
        // hand along with the other traces of the last hit.
        mode->ExitRamp();
        mode->CollidedOnThisFrame = 0;
        mode->MovementState = MOVEMENTSTATE::Running;
        playerObject->transform()->setPosition({0, 0, 0});
        mode->extraMovement = {c.lateral, 0, 0};
        // A flat ramp (scale z 1 less a 90 degree tilt about x, the box turned to match), so only the
        // step onto its side lifts the character.
        engine::BoxCollider* ramp =
            Box("Ramp", GameConstant::layer_Ramp, c.center + glm::vec3(0, c.height / 2, 0), {1, 4, c.height});
        // The turn about x exchanges the box's y and z: the third size becomes the height and the
        // 4 m become the length along the track. With the centre raised by half the height, a ramp
        // of 0.5 reaches from 0 to 0.5, which is the height the character is lifted to.
        ramp->transform()->setRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
        engine::Loop::RunFrame();

        const glm::vec3 p = playerObject->transform()->position();
        EXPECT_NEAR(p.y, c.lifted ? c.height : 0.0f, 1e-4f);
        EXPECT_EQ(std::count(mode->events.begin(), mode->events.end(), "side:Ramp"), c.side ? 1 : 0);
        // Without a side collision the same hit goes on to the ramp itself.
        EXPECT_EQ(mode->IsOnRamp, !c.side);
        engine::SceneObject::DestroyImmediate(ramp->gameObject());
    }
}

// One step of 5 m passes the coin at 2 m. The second frame shows that the count stays at 1, and a
// collectable is not counted as a collision.
TEST_F(Controller, CoinTouchedIsCollectedOnce) {
    engine::BoxCollider* coin = Box("Coin", GameConstant::layer_Collectable, {0, 1, 2}, {1, 1, 1});
    coin->gameObject()->AddComponent<Brivo::Collectable>()->CollectableType = Brivo::Enums::LaneObjectType::Collectable_Coin;
    engine::Loop::RunFrame();
    engine::Loop::RunFrame();
    EXPECT_EQ(level->currentLevelGetCoinNum, 1);
    EXPECT_EQ(Collisions(*mode), 0);
}

// The animator's OnGround flag decides, not the height or the movement state: the character is at
// 3 m and marked as jumping, yet nothing is touched.
TEST_F(Controller, CancelJumpOnTheGroundDoesNothing) {
    animator->SetBool("OnGround", true);
    mode->MovementState = MOVEMENTSTATE::Jumping;
    playerObject->transform()->setPosition({0, 3, 0});
    mode->CancelJump(0, true);
    EXPECT_EQ(mode->forceStops, 0);
    EXPECT_EQ(mode->MovementState, MOVEMENTSTATE::Jumping);
    EXPECT_EQ(playerObject->transform()->position().y, 3.0f);
}

// A duration of 0 lands within the call, a longer one over the following frames. The forced stop
// and the OnGround flag come at once in both.
TEST_F(Controller, CancelJumpInTheAirLandsOnWhatIsBelow) {
    struct Case {
        float duration;
        bool onBox;
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.duration);
        SCOPED_TRACE(c.onBox);
        // Centred at 0.5 with a height of 1, the crate has its top at 1.0, where the character
        // must land instead of on the ground at 0.
        engine::BoxCollider* ground = c.onBox ? Box("Crate", GameConstant::layer_Obstacle, {0, 0.5f, 0}, {2, 1, 4}) : nullptr;
        animator->SetBool("OnGround", false);
        mode->forceStops = 0;
        mode->MovementState = MOVEMENTSTATE::Jumping;
        mode->ControlState = CONTROLSTATE::NoControl;  // only the landing moves the character
        playerObject->transform()->setPosition({0, 3, 0});
        mode->CancelJump(c.duration, true);
        EXPECT_EQ(mode->forceStops, 1);
        EXPECT_TRUE(animator->GetBool("OnGround"));
        if (c.duration > 0) {
            EXPECT_EQ(mode->MovementState, MOVEMENTSTATE::Jumping) << "the state follows after the landing";
            // Frames last 0.25 s, so three of them outlast the landing of 0.5 s.
            Frames(3);  // 0.75 s
        }
        EXPECT_EQ(mode->MovementState, MOVEMENTSTATE::Running);
        EXPECT_NEAR(playerObject->transform()->position().y, c.onBox ? 1.0f : 0.0f, 1e-4f);
        if (ground) engine::SceneObject::DestroyImmediate(ground->gameObject());
    }
}

// Being in the right lane is not enough to skip the warp: at x = 0.3 the lane is already Middle,
// but the character stands beside its centre and is still moved.
TEST_F(Controller, WarpToLaneSkipsTheLaneItStandsOn) {
    struct Case {
        LANE target;
        float startX;
        bool warps;
    };
    for (const Case c : {Case{LANE::Middle, 0.0f, false}, Case{LANE::Middle, 0.3f, true}, Case{LANE::Right, 0.0f, true}}) {
        SCOPED_TRACE(static_cast<int>(c.target));
        SCOPED_TRACE(c.startX);
        mode->forceStops = 0;
        mode->CurrentLane = mode->PreviousLane = mode->RequestedLane = LANE::Middle;
        playerObject->transform()->setPosition({c.startX, 0, 7});
        mode->WarpToLane(c.target, 0);
        // A warp forces a stop and a skipped one does not, so this counter tells them apart even
        // where the position would look the same.
        EXPECT_EQ(mode->forceStops, c.warps ? 1 : 0);
        // Both lane fields name the target whether or not the character was moved.
        EXPECT_EQ(mode->CurrentLane, c.target);
        EXPECT_EQ(mode->PreviousLane, c.target);
        EXPECT_FLOAT_EQ(playerObject->transform()->position().x, c.warps ? Brivo::LevelManager::GetLaneXPos(c.target, 1) : c.startX);
    }
}

TEST_F(Controller, GiantModeResizesTheActiveColliderAndQuittingRestoresTheStandingSize) {
    // A second capsule beside the standing one, with sizes of its own, so that it can be seen
    // which collider is resized and to what.
    auto* slide = playerObject->AddComponent<engine::CapsuleCollider>();
    slide->setCenter({0, 0.5f, 0});
    slide->setRadius(0.3f);
    slide->setHeight(0.8f);
    mode->SetActiveCollider(slide);
    mode->EnterBroosterModeRoutine(4, 1);
    EXPECT_FLOAT_EQ(slide->height(), 4.0f);
    EXPECT_FLOAT_EQ(slide->radius(), 1.0f);
    mode->QuitBroosterModeRoutine();
    // Quitting gives the active collider 1.0 and 0.52, not the 0.8 and 0.3 it had before the giant
    // mode.
    EXPECT_FLOAT_EQ(slide->height(), 1.0f);
    EXPECT_FLOAT_EQ(slide->radius(), 0.52f);
    // The hit classification divides by these: a capsule's width reads its height, its height its radius.
    EXPECT_FLOAT_EQ(mode->CharacterWidth(), 1.0f);
    EXPECT_FLOAT_EQ(mode->CharacterHeight(), 0.52f);
    // The capsule that was not active keeps its height throughout.
    EXPECT_FLOAT_EQ(stand->height(), 2.0f);
}

TEST_F(Controller, ReviveClearsTheRoadAheadAndGivesControlBackAfterASecond) {
    // The clearing runs on the level's own routines: the level wakes, its start-up stopped.
    Brivo::LevelManager::SetInstance(nullptr);
    // Routines run on an active object, so the level is switched on; its own start-up is stopped
    // straight away to keep it from interfering.
    level->gameObject()->SetActive(true);
    engine::StopRoutine(level, level->InitializeRoutine);
    level->MinimumDistanceAvailable = 10;
    SetRoadEnd(50);  // the block under the player
    // The two obstacles lie on either side of the clearing's cut-off, one at 20 m and one at 45 m.
    engine::BoxCollider* obstacle = Box("Ahead", GameConstant::layer_Obstacle, {2.5f, 1, 20});
    engine::BoxCollider* far = Box("Far", GameConstant::layer_Obstacle, {2.5f, 1, 45});
    block->MyLaneObjects = {obstacle->gameObject()->GetComponent<Brivo::LaneObject>(),
                            far->gameObject()->GetComponent<Brivo::LaneObject>()};
    // Both values differ from what a revive has to restore, so the return to full control and a
    // modifier of 1 is visible.
    mode->ControlState = CONTROLSTATE::NoControl;
    mode->SpeedUpModifier = 2;
    mode->RunContinued();
    // Control is checked on either side of the one-second wait: after three frames, 0.75 s, it is
    // still withheld, and after five, 1.25 s, it is back.
    Frames(3);  // 0.75 s
    EXPECT_EQ(mode->ControlState, CONTROLSTATE::NoControl);
    EXPECT_TRUE(obstacle->gameObject()->activeSelf());
    Frames(2);
    EXPECT_EQ(mode->ControlState, CONTROLSTATE::FullControl);
    EXPECT_EQ(mode->SpeedUpModifier, 1.0f);
    Frames(2);  // the clearing's first two frames
    EXPECT_TRUE(obstacle->gameObject()->GetComponent<Brivo::LaneObject>()->IsFlyingOff()) << "within the cut-off";
    EXPECT_FALSE(far->gameObject()->GetComponent<Brivo::LaneObject>()->IsFlyingOff()) << "beyond the cut-off";
    EXPECT_TRUE(far->gameObject()->activeSelf());
}

TEST_F(Controller, RunEndedClosesTheLevelRunAfterTheEndClip) {
    mode->RunEnded();
    // The payout must not happen inside the call; it follows once a frame has run.
    EXPECT_FALSE(level->StuntCoinsPaid());
    engine::Loop::RunFrame();
    EXPECT_TRUE(level->StuntCoinsPaid());
}

TEST_F(Controller, TransitionJumpReachesItsTargetAndGivesInputBack) {
    // The target is 20 m ahead, which at a speed of 20 is about one second or four frames. Two
    // frames therefore fall within the jump, and five lie past its end.
    mode->settings.MovementSpeed = 20;
    mode->TransitionToMode({2.5f, 1.0f, 20.0f});
    EXPECT_EQ(mode->ControlState, CONTROLSTATE::MovementControl);
    Frames(2);
    EXPECT_EQ(mode->ControlState, CONTROLSTATE::MovementControl);
    const glm::vec3 mid = playerObject->transform()->position();
    // Strictly between start and target: the character moves over gradually and is not put there
    // at once.
    EXPECT_GT(mid.x, 0.0f);
    EXPECT_LT(mid.x, 2.5f);
    Frames(3);
    const glm::vec3 end = playerObject->transform()->position();
    EXPECT_EQ(mode->ControlState, CONTROLSTATE::FullControl);
    EXPECT_NEAR(end.x, 2.5f, 1e-3f);
    EXPECT_NEAR(end.y, 1.0f, 1e-3f);
}

TEST_F(Controller, SlowStartAsksTheModeUntilItIsDoneOnce) {
    // The answers the mode gives in turn. There are three for five calls, so the last two calls
    // must be answered without asking the mode.
    mode->startStatuses = {UPDATE_STATUS::CallAgain, UPDATE_STATUS::YieldFrame, UPDATE_STATUS::Done};
    std::vector<UPDATE_STATUS> answers;
    for (int i = 0; i < 5; ++i) answers.push_back(mode->SlowStart());
    EXPECT_EQ(answers, (std::vector<UPDATE_STATUS>{UPDATE_STATUS::CallAgain, UPDATE_STATUS::YieldFrame, UPDATE_STATUS::Done,
                                                   UPDATE_STATUS::Done, UPDATE_STATUS::Done}));
    // Once Done has been returned, HasStarted is set and the mode's check is not called again,
    // even though SlowStart goes on answering Done.
    EXPECT_EQ(mode->startChecks, 3);
    EXPECT_TRUE(mode->HasStarted);
}

}  // namespace
}  // namespace movertest
