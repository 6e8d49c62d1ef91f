/*
 * Drives a runner or a mission object along the lanes without a player, by measuring the free road
 * ahead and asking for jumps, slides and lane changes. Each frame it answers a waiting tutorial
 * prompt, obeys level triggers met along the movement and fires a planned move; the lane logic
 * runs only every few frames and either steers at once or leaves a plan. The plan (kind, row,
 * column and world position of the obstacle) links the two: one part writes it, the other launches
 * it when the runner is close enough. In sequence mode a routine plays a list of inputs instead,
 * and finished lists go into a store kept sorted by time score, which lookup and replacement rely
 * on.
 */
#include "runmodes/AutopilotController.h"

#include <algorithm>
#include <cmath>

#include "core/config/GameConstant.h"
#include "core/enums/GLOBALTYPE.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFormat.h"
#include "engine/time/Time.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "level/building/LevelTrigger.h"
#include "runmodes/MissionObject.h"
#include "runmodes/PathSliceBuilder.h"
#include "runmodes/TutorialSystem.h"
#include "runner/GeneralRunner.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"

namespace Brivo {

namespace {

using SWIPETYPE = ::Enums::SWIPETYPE;
using LANE = ::Enums::LANE;
using MOVEMENTSTATE = BaseMovementController::MOVEMENTSTATE;
using CONTROLSTATE = BaseMovementObject::CONTROLSTATE;
using Enums::GLOBALTYPE;

// The grid cell is taken this far above the feet, the probe this far ahead of the capsule's front.
constexpr float kCellLift = 0.66f;
constexpr float kProbeAhead = 0.4f;
// Strength passed with every simulated swipe; for the character's swipe input the sign gives the
// direction, so (-1000, 0) is left and (0, 1000) is up.
constexpr float kSwipe = 1000;
// The mission object reacts once less free road than this is left, and then asks the advice for
// one unit less, 9.
constexpr float kMissionObjectSafeDistance = 10;
// Two left-lane distances closer than this count as the same situation when a stored sequence is
// looked up.
constexpr float kFitRange = 0.01f;
constexpr float kNoRoad = 0.1f;
constexpr int kRandomActionsMin = 10000;
constexpr int kRandomActionsMax = 99999;
constexpr int kMaxWaitFramesAfterAction = 4;
// Used while the sequence store is still filling; afterwards the scale goes back to 1.
constexpr float kAutopilotTimeScale = 2;
// Rows of the ground layer's cells: a bar at the feet is jumped, one at the head is slid under.
constexpr int kFeetRow = 0;
constexpr int kHeadRow = 1;
// Distances of two rows or lanes that differ by no more than this count as equal, so tiny
// differences in measurement decide nothing.
constexpr float kRowTolerance = 0.25f;
// Added to a free stretch that ends in a ramp, so 12 units up to a ramp count as 112 and beat 60
// units up to a wall.
constexpr float kRampBonus = 100;

// Null while there is no level or the level has no character; callers check the result before use.
MainCharacterController* Character() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->MainCharacterController.Get() : nullptr;
}

AutopilotAction RandomAction() {
    // Relies on the range leaving out its upper bound, otherwise Count itself could come up as an
    // action.
    return static_cast<AutopilotAction>(engine::Random::Range(0, static_cast<int>(AutopilotAction::Count)));
}

}  // namespace

void AutopilotController::Register() {
    using A = AutopilotController;
    engine::RegisterComponent<AutopilotController>("AutopilotController")
        .Field("onlyFollowTriggers", &A::onlyFollowTriggers)
        .Field("useSequences", &A::useSequences)
        .Field("randomizeActions", &A::randomizeActions)
        .Field("interval", &A::interval)
        .Field("capsuleCollider", &A::capsuleCollider);
}

// At the outer edge the lane stays as it is: Right gives Middle, while Middle and Left both give
// Left.
LANE AutopilotController::LaneLeftOf(LANE lane) { return lane == LANE::Right ? LANE::Middle : LANE::Left; }

LANE AutopilotController::LaneRightOf(LANE lane) { return lane == LANE::Left ? LANE::Middle : LANE::Right; }

// True when a and b differ by less than range; both comparisons are strict, so a difference of
// exactly range does not fit.
bool AutopilotController::IsInRange(float a, float b, float range) { return a < b + range && b - range < a; }

void AutopilotController::Awake() {
    // maxActionSequences must not be negative here, as the cast would turn it into a huge
    // capacity.
    actionSequences.reserve(static_cast<std::size_t>(maxActionSequences));
    totalScore = 0;
    // References that are already set are kept. Which of the two is found decides how the object
    // is driven: the lane checks, prompts and planned moves each test for the one they need.
    if (!_generalRunner) _generalRunner = gameObject()->GetComponent<GeneralRunner>();
    if (!missionObject) missionObject = gameObject()->GetComponent<MissionObject>();
    CollisionMask = static_cast<engine::LayerMask>(GameConstant::LayerMask_Trigger | GameConstant::LayerMask_Obstacle |
                                                   engine::LayerBit(GameConstant::layer_Collectable) |
                                                   GameConstant::LayerMask_Ramp);
}

void AutopilotController::Start() {
    // A collider that was assigned beforehand wins; otherwise the main runner's standing capsule
    // is borrowed. If none is found, CheckHits does nothing and the triggers are not followed.
    if (capsuleCollider) return;
    const MainCharacterController* character = Character();
    const GeneralRunner* runner = character ? character->generalRunner.Get() : nullptr;
    if (runner) capsuleCollider = runner->StandCollider;
}

void AutopilotController::OnDisable() { StopExecuting(); }

void AutopilotController::OnDestroy() { StopExecuting(); }

// Can be called twice in a row, as on disabling and then destroying: the second call finds an
// empty handle and only resets state that is already reset.
void AutopilotController::StopExecuting() {
    if (!sequenceExecution.IsEmpty()) engine::StopRoutine(this, sequenceExecution);
    sequenceExecution.Reset();
    // A killed sequence cannot clear this itself; left set, no sequence would ever run again.
    isRunningSequence = false;
}

void AutopilotController::Update() {
    // These three calls stand before the checks below, so a prompt is answered even while time
    // stands still, and triggers are followed even when onlyFollowTriggers turns the lane logic
    // off.
    AnswerTutorialPrompt();
    CheckHits();
    FirePendingMove();
    // An interval of zero or less becomes 1, a check on every frame; without the clamp the
    // remainder below would divide by zero.
    const std::int64_t every = std::max(interval, 1);
    if (engine::Time::frameCount() % every != 0 || engine::Time::timeScale() <= 0 || onlyFollowTriggers) return;
    if (_generalRunner) CheckBestLaneBasicRunner();
    if (missionObject) CheckBestLaneMissionObject();
    // Grows only on frames that get this far, so the score stands still while time is stopped or
    // only triggers are followed.
    totalScore += engine::Time::deltaTime();
    // Once the store has been full, the time scale is set back to 1 a single time and left alone
    // from then on, even if sequences are removed later.
    if (done) return;
    if (static_cast<int>(actionSequences.size()) < maxActionSequences) {
        RunContext::Current().Host().SetTimescale(kAutopilotTimeScale, false);
    } else {
        RunContext::Current().Host().SetTimescale(1, false);
        done = true;
    }
}

void AutopilotController::AnswerTutorialPrompt() {
    const TutorialSystem* tutorial = TutorialSystem::Instance();
    MainCharacterController* character = _generalRunner ? Character() : nullptr;
    // The count covers consecutive waiting frames only: as soon as the prompt, the character or
    // the runner is gone it starts over.
    if (!tutorial || !tutorial->IsWaiting() || !character) {
        promptFrames = 0;
        return;
    }
    if (++promptFrames < kPromptAnswerFrames) return;
    // Starting over here means that a prompt still waiting after the answer gets the same answer
    // again after another full delay.
    promptFrames = 0;
    switch (tutorial->waitForSwipe) {
        case SWIPETYPE::Left: character->HandleSwipeInput(-kSwipe, 0); break;
        case SWIPETYPE::Right: character->HandleSwipeInput(kSwipe, 0); break;
        case SWIPETYPE::Up: character->HandleSwipeInput(0, kSwipe); break;
        case SWIPETYPE::Down: character->HandleSwipeInput(0, -kSwipe); break;
        case SWIPETYPE::Hold: character->HandleHold(); break;
        default: break;
    }
}

// Casts a sphere of the capsule's radius along the movement, for just the movement's length, so a
// trigger is noticed when the current step reaches it. The runner obeys a trigger if there is one,
// otherwise the mission object does.
void AutopilotController::CheckHits() {
    const engine::CapsuleCollider* capsule = capsuleCollider.Get();
    if (!capsule) return;
    const MainCharacterController* character = Character();
    const BaseMovementController* running = character ? character->ActiveController.Get() : nullptr;
    const glm::vec3 movement = running ? running->Movement : glm::vec3(0.0f);
    const float length = glm::length(movement);
    // Without movement there is no direction, and the zero vector avoids a division by zero.
    const glm::vec3 direction = length > 1e-5f ? movement / length : glm::vec3(0.0f);
    HitCount = engine::Physics::SphereCastAll(transform()->position(), capsule->radius(), direction, Hits, length, CollisionMask,
                                              engine::QueryTriggers::Collide);
    if (HitCount <= 0) return;
    // The neighbour lane is counted from where the object actually is, not from the lane it was
    // last told to take.
    const LANE closest = LevelManager::GetClosestLane(transform()->position().x);
    for (int i = 0; i < HitCount; ++i) {
        const engine::Collider* collider = Hits[static_cast<std::size_t>(i)].collider.Get();
        // The mask also lets obstacles, collectables and ramps through, so hits on other layers
        // are dropped here.
        if (!collider || collider->gameObject()->layer() != GameConstant::layer_Trigger) continue;
        const LevelTrigger* trigger = collider->gameObject()->GetComponent<LevelTrigger>();
        if (!trigger) continue;
        GeneralRunner* runner = _generalRunner.Get();
        MissionObject* target = missionObject.Get();
        switch (trigger->GlobalType) {
            case GLOBALTYPE::AI_Jump_Trigger:
                if (runner) runner->Jump(kSwipe);
                else if (target) target->Jump(kSwipe);
                break;
            case GLOBALTYPE::AI_Slide_Trigger:
                if (runner) runner->Slide(kSwipe);
                else if (target) target->Slide(kSwipe);
                break;
            case GLOBALTYPE::AI_Left_Trigger:
                if (runner) runner->ChangeLane(LaneLeftOf(closest), false);
                else if (target) target->ChangeLane(LaneLeftOf(closest));
                break;
            case GLOBALTYPE::AI_Right_Trigger:
                if (runner) runner->ChangeLane(LaneRightOf(closest), false);
                else if (target) target->ChangeLane(LaneRightOf(closest));
                break;
            default:
                break;
        }
    }
}

// Gives the grid cell and the z from which distances are measured. Row and column stay 1 if there
// is no slice builder. For a runner with a standing capsule the z moves to its front plus a
// margin: at z 100, with centre 0 and radius 0.5, it is 100.9. A mission object without a runner
// measures from its own position.
void AutopilotController::ProbeCell(int& row, int& col, float& probeZ) const {
    const glm::vec3 p = transform()->position();
    row = 1;
    col = 1;
    if (const PathSliceBuilder* builder = PathSliceBuilder::Instance.Get()) {
        std::int32_t r = 1, c = 1;
        builder->GetRowColFromWorldPos(p.x, p.y + kCellLift, p.z, r, c);
        row = r;
        col = c;
    }
    probeZ = p.z;
    const GeneralRunner* runner = _generalRunner.Get();
    if (const engine::CapsuleCollider* stand = runner ? runner->StandCollider.Get() : nullptr)
        probeZ += stand->center().z + stand->radius() + kProbeAhead;
}

bool AutopilotController::IsCurrentLaneSafe(float distance) {
    int row = 1, col = 1;
    float z = 0;
    ProbeCell(row, col, z);
    return MainCharacterController::LaneSafeDistanceLeft(row, col, z, true, 0) > distance;
}

void AutopilotController::CheckBestLaneBasicRunner() {
    GeneralRunner* runner = _generalRunner.Get();
    if (!runner || !runner->enabled() || !BaseMovementObject::HasControl(runner->ControlState, CONTROLSTATE::MovementControl))
        return;
    // Four movement steps plus the fixed minimum: a step of 0.3 and a minimum of 10 give 11.2, so
    // the reaction starts earlier as the runner gets faster. Random actions triple it to 33.6.
    float margin = runner->Movement.z * 4 + minSafeDistance;
    if (randomizeActions) margin *= 3;
    // A lane change may start in the air, off a roof too; one during a slide would end the slide.
    const bool steerable = runner->MovementState == MOVEMENTSTATE::Running || runner->MovementState == MOVEMENTSTATE::Jumping ||
                           runner->MovementState == MOVEMENTSTATE::Dropping;
    // Has to come before the test for Running below, because this is the one reaction that may
    // also start in the air.
    if (!useSequences && steerable && SteerAroundTallObstacle(*runner, margin)) return;
    if (runner->MovementState != MOVEMENTSTATE::Running) return;
    if (runner->OnHighGround) {
        int row = 1, col = 1;
        float z = 0;
        ProbeCell(row, col, z);
        // The lane advice measures a roof by the rows below it, blocked all along: it would slide
        // there, and a slide keeps the runner from steering off the roof into a free lane.
        if (const float roof = row > kHeadRow ? RoofLeft(col, z) : -1; roof >= 0) {
            // Bars the drop meets are cleared by a jump off the roof's end, which carries over them.
            if (pendingMove == PendingMove::None && BarWithinDrop(*runner, col, z + roof)) {
                pendingMove = PendingMove::JumpOffRoof;
                pendingRow = row;
                pendingCol = col;
                pendingObstacleZ = z + roof;
                pendingDepth = 0;
            }
            return;
        }
    }
    if (IsCurrentLaneSafe(margin)) return;
    if (useSequences) {
        // One sequence at a time: while its inputs are still being played, a blocked lane starts
        // no further one.
        if (!isRunningSequence) {
            currentSequence = GetNextSequence(margin);
            sequenceExecution = engine::StartRoutine(this, ExecuteSequence(currentSequence));
        }
        return;
    }
    MainCharacterController* character = Character();
    if (!character) return;
    // Asks for one unit less than the margin that has just failed, so a lane only slightly short
    // of it can still be advised.
    safeLane = character->GetSafestLane(transform(), runner->CurrentLane, margin - 1);
    if (safeLane.isBad || !runner->enabled()) return;
    if (!safeLane.needToJump && !safeLane.needToSlide && safeLane.lane != runner->CurrentLane) {
        int row = 1, col = 1;
        float z = 0;
        ProbeCell(row, col, z);
        // The advice measures the side lanes by their lowest row: never into a lane that a jump or
        // a slide would not pass sooner.
        const int target = static_cast<int>(safeLane.lane) + 1;
        if (PassableDistance(row, target, z, runner->OnHighGround) >= PassableDistance(row, col, z, runner->OnHighGround)) {
            // A change already under way is left to finish, and no jump or slide is planned
            // meanwhile.
            if (!runner->LaneChangeInProgress && !runner->LaneChangeRequestPending) runner->ChangeLane(safeLane.lane, false);
            return;
        }
    }
    ResolveBlockedLane(*runner, margin);
}

// True when the cell is free now and its free stretch is closed by the given kind of change, such
// as Up for a ramp or Trigger for a hole.
bool AutopilotController::EndsAt(int row, int col, float z, PathSliceForceChange kind) {
    const MainCharacterController* character = Character();
    if (!character) return false;
    PathSliceFieldType type{};
    PathSliceForceChange closedBy{};
    const float left = character->GetSliceDistanceLeft(row, col, z, type, closedBy);
    return left >= 0 && type == PathSliceFieldType::Good && closedBy == kind;
}

// Length of roof ahead in a column, or -1 if there is none at z. Each pass moves to the nearer end
// of the two blocked rows and a little beyond, so that the next query reads the following cell.
// Wagons of 10 and 12 end to end give about 22.
float AutopilotController::RoofLeft(int col, float z) {
    const MainCharacterController* character = Character();
    if (!character) return -1;
    // Wagons may stand end to end: the roof goes on while both rows stay blocked.
    constexpr int kMaxStretches = 8;
    constexpr float kPastEnd = 0.01f;
    float at = z;
    for (int i = 0; i < kMaxStretches; ++i) {
        PathSliceFieldType feetType{}, headType{};
        PathSliceForceChange kind{};
        const float feet = character->GetSliceDistanceLeft(kFeetRow, col, at, feetType, kind);
        const float head = character->GetSliceDistanceLeft(kHeadRow, col, at, headType, kind);
        if (feetType != PathSliceFieldType::Bad || headType != PathSliceFieldType::Bad || !std::isfinite(feet) ||
            !std::isfinite(head))
            break;
        at += std::min(feet, head) + kPastEnd;
    }
    return at > z ? at - z : -1;
}

// How far a lane can be followed if jumps, slides and ramps are used, in contrast to the plain
// free distance. Columns outside the grid give -1, so callers may ask for a neighbour of an outer
// lane.
float AutopilotController::PassableDistance(int row, int col, float z, bool high) {
    if (col < 0 || col >= PathSliceBuilder::CountCols) return -1;
    if (high && row > kHeadRow) {
        if (const float roof = RoofLeft(col, z); roof >= 0) {
            // What stands on the roof in the runner's own row, else the roof and the road after it.
            const float above = MainCharacterController::LaneSafeDistanceLeft(row, col, z, false, 0);
            if (above < 0) return above;
            // With 20 units of roof, 15 of road after it and something on the roof at 50, the
            // result is 35. The inner call uses the head row, so it cannot enter this branch
            // again.
            return std::min(above, roof + std::max(PassableDistance(kHeadRow, col, z + roof), 0.0f));
        }
    }
    // A ramp ahead is a way on, as the lane advice counts it.
    const auto clear = [&](int r, bool below) {
        const float d = MainCharacterController::LaneSafeDistanceLeft(r, col, z, below, 0);
        return d >= 0 && EndsAt(r, col, z, PathSliceForceChange::Up) ? d + kRampBonus : d;
    };
    if (row != kHeadRow) return clear(row, true);
    // With a bar at the feet after 8 units and the head row free for 30, the lane counts as
    // passable for 30.
    const float feet = clear(kFeetRow, false);
    // The ground's triggers lie in holes: no jump clears one, nor does a slide.
    if (EndsAt(kFeetRow, col, z, PathSliceForceChange::Trigger)) return feet;
    // A bar at the feet is jumped and one at the head slid under: only what blocks both stops.
    return std::max(feet, clear(kHeadRow, false));
}

// Tells whether a low bar stands where the runner would come down after running off the roof's
// edge. Falling from height 3 at drop speed 6 takes 0.5, and at a movement speed of 12 this covers
// 6 units, so a bar nearer than 6 counts.
bool AutopilotController::BarWithinDrop(const GeneralRunner& runner, int col, float edgeZ) const {
    if (!runner.Settings || runner.Settings->DropSpeed == 0) return false;
    const float height = transform()->position().y - LevelManager::GetGroundYPos();
    const float reach = height / std::fabs(runner.Settings->DropSpeed) * runner.TargetMovementSpeed();
    constexpr float kPastEdge = 0.01f;
    // Measured just past the edge, because at the edge itself the query could still read the
    // blocked cell of the roof.
    const float bar = MainCharacterController::LaneSafeDistanceLeft(kFeetRow, col, edgeZ + kPastEdge, false, 0);
    if (bar < 0 || bar >= reach) return false;
    // What blocks the head row there too is a wall or another roof, which no jump off this one clears.
    const float head = MainCharacterController::LaneSafeDistanceLeft(kHeadRow, col, edgeZ + kPastEdge, false, 0);
    return head < 0 || head > bar + kRowTolerance;
}

int AutopilotController::FreestSideColumn(int row, int col, float z, float& distance) {
    int best = -1;
    for (const int c : {col - 1, col + 1}) {
        const float d = PassableDistance(row, c, z);
        if (d > distance) {
            distance = d;
            best = c;
        }
    }
    return best;
}

// Returns true only if it has asked for a lane change, and the caller then stops for this frame.
// It compares the passable distance of all columns, not just the neighbours, so it can head
// straight for a lane two away.
bool AutopilotController::SteerAroundTallObstacle(GeneralRunner& runner, float margin) {
    if (runner.LaneChangeInProgress || runner.LaneChangeRequestPending || !runner.Settings) return false;
    int row = 1, col = 1;
    float z = 0;
    ProbeCell(row, col, z);
    const bool high = runner.OnHighGround;
    const float own = PassableDistance(row, col, z, high);
    if (own < 0) return false;
    // Something neither jumped nor slid under must be left while the lane change still fits
    // before it, one lane change per lane crossed.
    const float perLane = runner.TargetMovementSpeed() * runner.Settings->LaneChangeDuration;
    int best = -1;
    // Another lane has to be better by more than the tolerance, which keeps the runner from
    // swinging between lanes that are about equal.
    float bestDistance = own + kRowTolerance;
    for (int c = 0; c < PathSliceBuilder::CountCols; ++c) {
        const int lanes = std::abs(c - col);
        // Crossing more lanes takes more road, so farther lanes come into question earlier. With
        // margin 11 and 3 units per change, a neighbour is considered once less than 14 units are
        // left, a lane two away once less than 17 are.
        if (lanes == 0 || own >= margin + perLane * static_cast<float>(lanes)) continue;
        const float d = PassableDistance(row, c, z, high);
        if (d > bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    if (best < 0) return false;
    // A jump or slide planned for the old lane could otherwise still fire before the runner has
    // left that column.
    pendingMove = PendingMove::None;
    runner.ChangeLane(static_cast<LANE>(best - 1), false);
    return true;
}

// Looks for a way out in order of preference: first a freer side lane, then a jump or slide, which
// is only planned here and launched by FirePendingMove. Later checks plan again with fresh
// distances while the obstacle is still ahead.
void AutopilotController::ResolveBlockedLane(GeneralRunner& runner, float margin) {
    int row = 1, col = 1;
    float z = 0;
    ProbeCell(row, col, z);
    const float own = MainCharacterController::LaneSafeDistanceLeft(row, col, z, true, 0);
    const bool laneChanging = runner.LaneChangeInProgress || runner.LaneChangeRequestPending;
    // A side lane with free road: the advice keeps an outer lane even when the middle is free. Not
    // one that ends sooner than the own lane once a jump, a slide or a ramp up counts: a ramp
    // carries the runner onto the roofs of a wall of wagons that the side lane runs into.
    const float ownPassable = PassableDistance(row, col, z, runner.OnHighGround);
    int sideCol = -1;
    // A side lane must beat both the own lane and the margin. The limit rises with each lane
    // accepted, so the freer one wins, and the left one on a tie.
    float side = std::max(own, margin);
    for (const int c : {col - 1, col + 1}) {
        const float d = MainCharacterController::LaneSafeDistanceLeft(row, c, z, true, 0);
        if (d > side && PassableDistance(row, c, z, runner.OnHighGround) >= ownPassable) {
            side = d;
            sideCol = c;
        }
    }
    if (sideCol >= 0) {
        if (!laneChanging) runner.ChangeLane(static_cast<LANE>(sideCol - 1), false);
        return;
    }
    // On the ground layer the feet and head rows tell a bar to jump from one to slide under; the
    // advice's own choice comes from the row above, capped by the ground row, so it slides under
    // low bars.
    PendingMove move = safeLane.needToSlide ? PendingMove::Slide : (safeLane.needToJump ? PendingMove::Jump : PendingMove::None);
    int moveRow = row;
    float blockedAt = own;
    if (row == kHeadRow) {
        // Up a ramp the runner runs on; over a hole it would fall.
        if (EndsAt(kFeetRow, col, z, PathSliceForceChange::Up) || EndsAt(kFeetRow, col, z, PathSliceForceChange::Trigger)) return;
        const float feet = MainCharacterController::LaneSafeDistanceLeft(kFeetRow, col, z, false, 0);
        const float head = MainCharacterController::LaneSafeDistanceLeft(kHeadRow, col, z, false, 0);
        // With the feet row blocked after 8 and the head row after 20, a jump is planned at 8; the
        // other way round it is a slide. If both are blocked within the tolerance of each other,
        // the advice's move and the own distance remain.
        if (feet >= 0 && feet + kRowTolerance < head) {
            move = PendingMove::Jump;
            moveRow = kFeetRow;
            blockedAt = feet;
        } else if (head >= 0 && head + kRowTolerance < feet) {
            move = PendingMove::Slide;
            moveRow = kHeadRow;
            blockedAt = head;
        }
    }
    // Leaves without touching the plan, so an earlier one stays in force.
    if (move == PendingMove::None || blockedAt < 0) return;
    pendingMove = move;
    pendingRow = moveRow;
    pendingCol = col;
    // Stored as a world position, so that later frames can compare it with the probe's new
    // position while the runner moves on.
    pendingObstacleZ = z + blockedAt;
    PathSliceFieldType type{};
    PathSliceForceChange kind{};
    MainCharacterController* character = Character();
    // Asked from just inside the obstacle, where the stretch left to the next change is the
    // obstacle's depth. A result that is infinite or not positive counts as no depth.
    const float depth = character ? character->GetSliceDistanceLeft(moveRow, col, pendingObstacleZ + 0.01f, type, kind) : 0;
    pendingDepth = std::isfinite(depth) && depth > 0 ? depth : 0;
}

float AutopilotController::MoveLeadDistance(const GeneralRunner& runner, PendingMove move, float depth) {
    const engine::CapsuleCollider* stand = runner.StandCollider.Get();
    const float radius = stand ? stand->radius() : 0;
    const GeneralRunner::BasicRunnerSettings* settings = runner.Settings;
    if (!settings) return 0;
    // The obstacle is passed in the middle of the stretch the move clears.
    float cleared = 0;
    if (move == PendingMove::Jump) {
        const GeneralConfigsAsset* tuning = DataHandler::Configs();
        const int steps = tuning ? tuning->SpeedIncreaseSteps : GeneralConfigsAsset::kDefaultSpeedIncreaseSteps;
        const float step = static_cast<float>(Varnel::RuntimeStatisticsBase::Get(Enums::RUNTIMESTAT::SpeedIncreaseCount));
        const float d = settings->JumpDistance;
        const float share = settings->MovementSpeed != 0 ? settings->MaxMovementSpeed / settings->MovementSpeed : 1;
        // Jumps get longer in even steps as the run speeds up: a distance of 10 with a speed share
        // of 1.5 and 11 steps is 12.5 at step 5 and 15 at step 10. With one step or none the base
        // distance is used, which also avoids dividing by zero.
        cleared = steps > 1 ? d + (d * share - d) / static_cast<float>(steps - 1) * step : d;
    } else {
        cleared = settings->SlideDistance - settings->SlideChangeDistance;
    }
    return std::max(0.0f, cleared / 2 - kProbeAhead - radius - depth / 2);
}

// Runs every frame, as the lane checks may be too far apart to hit the right moment. The plan is
// dropped when the runner is gone, disabled or dead, and cleared once the move has been asked for.
void AutopilotController::FirePendingMove() {
    if (pendingMove == PendingMove::None) return;
    GeneralRunner* runner = _generalRunner.Get();
    if (!runner || !runner->enabled() || runner->IsDead()) {
        pendingMove = PendingMove::None;
        return;
    }
    int row = 1, col = 1;
    float z = 0;
    ProbeCell(row, col, z);
    const float remaining = pendingObstacleZ - z;
    // Another lane, or the obstacle is behind: nothing to do any more.
    if (col != pendingCol || remaining < -pendingDepth) {
        pendingMove = PendingMove::None;
        return;
    }
    // The plan is kept, not dropped, so a runner still in the air or in a slide can act on it
    // after returning to running.
    if (runner->MovementState != MOVEMENTSTATE::Running) return;
    // Half a step is added so that the frame nearest to the ideal point fires: with a lead of 4.85
    // and a step of 0.3 the limit is 5.0, so 5.1 waits and 4.8 fires.
    const float frameStep = std::max(runner->Movement.z, 0.0f);
    // Off a roof's end as late as the take-off still comes on the roof: a frame to ask, one to jump.
    const float lead = pendingMove == PendingMove::JumpOffRoof ? frameStep * 2
                                                               : MoveLeadDistance(*runner, pendingMove, pendingDepth) + frameStep / 2;
    if (remaining > lead) return;
    if (pendingMove == PendingMove::Slide) runner->Slide(kSwipe);
    else runner->Jump(kSwipe);
    pendingMove = PendingMove::None;
}

// Simpler than the runner's check: it follows the advice at once, without plans or sequences, and
// only when no jump, slide or lane change is under way. If the advice names several moves, a slide
// comes before a jump and a jump before a lane change.
void AutopilotController::CheckBestLaneMissionObject() {
    MissionObject* target = missionObject.Get();
    if (!target || target->JumpInProgress || target->SlideInProgress || target->LaneChangeInProgress || target->OnHighGround)
        return;
    if (IsCurrentLaneSafe(kMissionObjectSafeDistance)) return;
    MainCharacterController* character = Character();
    if (!character) return;
    safeLane = character->GetSafestLane(transform(), target->currentLane, kMissionObjectSafeDistance - 1);
    if (safeLane.isBad) return;
    if (!safeLane.needToJump && !safeLane.needToSlide && safeLane.lane == target->currentLane) return;
    if (!target->enabled()) return;
    if (safeLane.needToSlide) target->Slide(kSwipe);
    else if (safeLane.needToJump) target->Jump(kSwipe);
    else if (!target->LaneChangeInProgress) target->ChangeLane(safeLane.lane);
}

// Picks a stored sequence or makes a new one. In random mode it is just a long list of random
// actions, with no distances and a score of 0, which ExecuteSequence neither scores nor stores.
ActionSequence AutopilotController::GetNextSequence(float minDistance) {
    ActionSequence sequence;
    sequence.autopilotActions = std::make_shared<std::vector<AutopilotAction>>();
    if (randomizeActions) {
        const int n = engine::Random::Range(kRandomActionsMin, kRandomActionsMax + 1);
        sequence.autopilotActions->reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) sequence.autopilotActions->push_back(RandomAction());
        return sequence;
    }
    int row = 1, col = 1;
    float z = 0;
    ProbeCell(row, col, z);
    float left = MainCharacterController::LaneSafeDistanceLeft(row, col - 1, z, true, 0);
    float right = MainCharacterController::LaneSafeDistanceLeft(row, col + 1, z, true, 0);
    const float current = MainCharacterController::LaneSafeDistanceLeft(row, col, z, true, 0);
    const float up = MainCharacterController::LaneSafeDistanceLeft(row + 1, col, z, true, 0);
    const float down = MainCharacterController::LaneSafeDistanceLeft(row - 1, col, z, true, 0);
    const MainCharacterController* character = Character();
    const BaseMovementController* running = character ? character->ActiveController.Get() : nullptr;
    const MOVEMENTSTATE state = running ? running->MovementState : MOVEMENTSTATE::Running;

    // Stored sequences are replayed only once the store is full; until then every blocked lane
    // yields a new one. The store is sorted by falling score, so the first entry with the same
    // movement state and a score above the current one is the best candidate.
    if (static_cast<int>(actionSequences.size()) >= maxActionSequences) {
        for (const ActionSequence& stored : actionSequences) {
            if (stored.currentState != state || !(stored.score > totalScore)) continue;
            // The best candidate decides: a worse one is never taken in its place.
            if (stored.distances && IsInRange((*stored.distances)[0], left, kFitRange)) return stored;
            break;
        }
    }

    const GeneralRunner* runner = _generalRunner.Get();
    const LANE lane = runner ? runner->CurrentLane : LANE::Middle;
    if (lane == LANE::Right) left = -1;
    if (lane == LANE::Left) right = -1;
    auto& actions = *sequence.autopilotActions;
    actions.reserve(static_cast<std::size_t>(maxSequencesInAction));
    if (left > minDistance && left > current && left > right) actions.push_back(AutopilotAction::InputLeft);
    else if (right > minDistance && right > current && right > left) actions.push_back(AutopilotAction::InputRight);
    else if (current > minDistance && current > right && current > left)
        actions.push_back(lane == LANE::Left ? AutopilotAction::InputRight : AutopilotAction::InputLeft);
    if (current < kNoRoad && right < kNoRoad && left < kNoRoad) actions.clear();
    actions.push_back(up > minDistance ? AutopilotAction::InputDown : AutopilotAction::InputUp);
    // Adds one random action or none, so sequences made in the same situation can still differ.
    for (int extra = engine::Random::Range(0, 2); extra > 0; --extra) actions.push_back(RandomAction());

    sequence.score = totalScore;
    // A new allocation gives the sequence its own identity. Copies share the pointer and so remain
    // equal to the stored entry, while a sequence made later with the same numbers does not match
    // it.
    sequence.distances = std::make_shared<ActionSequence::Distances>(ActionSequence::Distances{left, right, current, up, down});
    sequence.currentLane = lane;
    sequence.currentState = state;
    sequence.isBad = false;
    return sequence;
}

// Takes the sequence by value, because the routine goes on after the caller has returned and
// currentSequence may change meanwhile.
engine::Routine AutopilotController::ExecuteSequence(ActionSequence sequence) {
    MainCharacterController* character = Character();
    engine::Ref<GeneralRunner> driven = character ? dynamic_cast<GeneralRunner*>(character->ActiveController.Get()) : nullptr;
    // Ends before the running flag is set, so a later check can try again once a general runner is
    // active.
    if (!driven) co_return;
    isRunningSequence = true;
    const auto ready = [&driven] {
        const GeneralRunner* r = driven.Get();
        // A vanished runner counts as ready, otherwise the wait below would never end; the check
        // after the wait then leaves the loop.
        return !r || (r->enabled() && r->ControlState == CONTROLSTATE::FullControl && !r->IsDead());
    };
    const std::vector<AutopilotAction> actions = sequence.autopilotActions ? *sequence.autopilotActions : std::vector<AutopilotAction>{};
    for (const AutopilotAction action : actions) {
        while (!ready()) co_await nullptr;
        // Fetched again for each action, since the runner may disappear during any of the waits.
        GeneralRunner* runner = driven.Get();
        if (!runner) break;
        switch (action) {
            case AutopilotAction::Wait100ms:
                co_await engine::WaitForSeconds(0.1f);
                break;
            case AutopilotAction::InputLeft:
                runner->MoveLeft(kSwipe);
                break;
            case AutopilotAction::InputRight:
                runner->MoveRight(kSwipe);
                break;
            case AutopilotAction::InputUp:
                runner->Jump(kSwipe);
                break;
            case AutopilotAction::InputDown:
                runner->Slide(kSwipe);
                break;
            case AutopilotAction::Hold200ms: {
                // Hold is repeated each frame until 0.2 seconds have passed: with frames of 0.08
                // seconds it is called three times, followed by one release.
                for (float held = 0; held < 0.2f; held += engine::Time::deltaTime()) {
                    if (GeneralRunner* r = driven.Get()) r->Hold();
                    co_await nullptr;
                }
                if (GeneralRunner* r = driven.Get()) r->Release();
                break;
            }
            case AutopilotAction::Count:
                break;
        }
        // Zero to four frames of pause vary the timing between inputs.
        for (int frames = engine::Random::Range(0, kMaxWaitFramesAfterAction + 1); frames > 0; --frames) co_await nullptr;
        if (randomizeActions) continue;
        const GeneralRunner* after = driven.Get();
        // A sequence that leads to death is removed if it came from the store and is not added if
        // it was new. The time score starts again from zero, and flag and handle are cleared so
        // that the next sequence can start.
        if (!after || after->IsDead() || sequence.score < 0) {
            const auto stored = std::find(actionSequences.begin(), actionSequences.end(), sequence);
            if (stored != actionSequences.end()) actionSequences.erase(stored);
            totalScore = 0;
            isRunningSequence = false;
            sequenceExecution.Reset();
            co_return;
        }
    }
    isRunningSequence = false;
    sequenceExecution.Reset();
    if (!randomizeActions) AddNewActionSequence(sequence);
}

// Stores a finished sequence. A replayed one is found by identity and left in place, so it never
// appears twice.
void AutopilotController::AddNewActionSequence(const ActionSequence& sequence) {
    const auto stored = std::find(actionSequences.begin(), actionSequences.end(), sequence);
    if (stored != actionSequences.end()) {
        if (stored->score < 0) actionSequences.erase(stored);
        return;
    }
    if (sequence.score < 0 || sequence.isBad) return;
    if (static_cast<int>(actionSequences.size()) < maxActionSequences) {
        actionSequences.push_back(sequence);
    } else {
        bool replaced = false;
        // Goes from the lowest score upwards and stops before index 0, which also keeps the
        // unsigned index from wrapping. With scores 9, 7 and 4, a new 5 replaces the 4, and a new
        // 3 changes nothing.
        for (std::size_t i = actionSequences.size() - 1; i >= 1; --i) {
            if (actionSequences[i].score < sequence.score) {
                actionSequences.erase(actionSequences.begin() + static_cast<std::ptrdiff_t>(i));
                actionSequences.push_back(sequence);
                replaced = true;
                break;
            }
        }
        if (!replaced) return;
    }
    SortStore();
}

// The routine is stopped first, so that it cannot go on to store the sequence being removed. The
// search must come before isBad and score are changed, because equality compares both and the
// stored entry would no longer match.
void AutopilotController::DestroyCurrentSequence() {
    StopExecuting();
    const auto stored = std::find(actionSequences.begin(), actionSequences.end(), currentSequence);
    if (stored != actionSequences.end()) actionSequences.erase(stored);
    currentSequence.isBad = true;
    currentSequence.score = 0;
    SortStore();
    totalScore = 0;
}

// Highest score first, with equal scores keeping their order. GetNextSequence needs this to meet
// the best candidate first, and AddNewActionSequence to find the weakest at the end, so changes to
// the store must keep the order or sort again.
void AutopilotController::SortStore() {
    std::stable_sort(actionSequences.begin(), actionSequences.end(),
                     [](const ActionSequence& a, const ActionSequence& b) { return a.score > b.score; });
}

}  // namespace Brivo
