/*
 * Runs the character along the walls of a tunnel, and along the faces of a middle wall in sections
 * that have one. Init works out where on the tunnel's circle the character runs, and the other
 * methods read those positions. Swipes, triggers and collisions move nothing themselves: they
 * raise request, interruption or stop flags, which PerformLaneChange reads step by step and turns
 * into additions to Movement. CurrentLane names the lane being run or moved to, PreviousLane the
 * one to turn back to, and CurrentSide the face used on the middle wall. Leaving the mode depends
 * on the routines still running, because ResetRotation waits for them to lower their progress
 * flags.
 */
#include "runmodes/WallClimber.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/config/GameConstant.h"
#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "playerdata/host/PlayerDataHost.h"
#include "core/tools/Tools.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/building/LevelTrigger.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/road/RoadBlock.h"
#include "runner/GeneralRunnerSupport.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"
#include "core/cameras/TargetFollower.h"
#include "level/context/RunCameras.h"

namespace Brivo {

namespace {

using LANE = ::Enums::LANE;
using GT = Enums::GLOBALTYPE;
using CS = BaseMovementObject::CONTROLSTATE;
using STAT = Enums::RUNTIMESTAT;

// Far enough up a trigger's tree to reach its road block.
constexpr std::int32_t kParentSearchDepth = 32;
// Easing of the roll towards the wall, per second.
constexpr float kRollEasing = 5;
// The upright pose the visuals get back when the mode ends: 15 degrees about x.
constexpr float kUprightPitch = 0.2617994f;
// Local offsets of the visuals for the two walls; they differ only in the sign of x.
const glm::vec3 kRightWallVisuals(-0.018f, 0.2f, 0.1f);
const glm::vec3 kLeftWallVisuals(0.018f, 0.2f, 0.1f);

// One record shared by all callers and alive until the program ends, so Settings may keep pointing
// at it. It is not const: a write through Settings would change the defaults for everyone.
WallClimber::WallRunSettings& DefaultSettings() {
    static WallClimber::WallRunSettings defaults;
    return defaults;
}

// The current character's hit clip length; 0 when the tables lack it.
float HitClipLength(const engine::Animator* animator, const MainCharacterController* player) {
    const CharacterInfoAsset* characters = Varnel::PlayerDataHost::Get().Characters();
    if (!characters || !player) return 0;
    const Enums::Character character = RunContext::Current().Resources().GetCharacterOriginalType(player->currentCharacter);
    // The table starts at enum value 1, so value 3 reads entry 2. A value of 0 wraps to a huge
    // unsigned index, which the range check below rejects.
    const auto index = static_cast<std::size_t>(character) - 1;
    if (character == Enums::Character::None || index >= characters->Characters.size()) return 0;
    const auto rig = static_cast<std::size_t>(characters->Characters[index].characterRigType);
    // Clip types are counted from 1 as well, while the rig type is used as an index unchanged.
    const auto clip = static_cast<std::size_t>(Enums::AnimationClipType::Hit) - 1;
    if (rig >= characters->animationClipInfos.size() || clip >= characters->animationClipInfos[rig].animClipInfos.size())
        return 0;
    return AnimatorExtensions::GetAnimationClipLength(animator, characters->GetAnimationClip(character, Enums::AnimationClipType::Hit));
}

}  // namespace

// The registered string has to match the one PerformPunch passes to Invoke; rename both together.
WallClimber::WallClimber() {
    // The wall pose comes back by name after a punch's hit animation.
    RegisterMethod("SetWallRunAnimTrigger", [this] { SetWallRunAnimTrigger(); });
}

void WallClimber::Register() {
    using W = WallClimber;
    // The cast makes the member pointer one of WallClimber, which the plain address of a field
    // inherited from a base class would not be.
    engine::RegisterComponent<WallClimber>("WallClimber")
        .Field("StandCollider", static_cast<engine::Ref<engine::CapsuleCollider> W::*>(&W::StandCollider))
        .Field("TunnelRadius", &W::TunnelRadius)
        .Field("TunnelPivotY", &W::TunnelPivotY)
        .Field("WaterLevel", &W::WaterLevel);
}

// --- engine steps ---

void WallClimber::Awake() {
    BaseMovementController::Awake();
    // The tuning record is passed by reference and not copied: Settings then points into the
    // asset, so later changes to the tuning are seen here, and the asset must outlive that use.
    if (GeneralConfigsAsset* tuning = GeneralRunnerSupport::LiveTuning()) {
        InitSettings(tuning->WallRunSettings);
    } else {
        Varnel::Log::WriteError("WallClimber: no global tuning loaded, running on the record's defaults");
        InitSettings(DefaultSettings());
    }
}

void WallClimber::OnEnable() {
    // Just a starting value: Init replaces it with the wall on the character's side.
    PreviousLane = LANE::Left;
    CurrentLayer = LAYER::Middle;
}

void WallClimber::Update() {
    BaseMovementController::Update();
    engine::Transform* t = MyTransform.Get();
    // Covers a share of the remaining angle each frame: 0.1 of it in a 0.02 s frame. From 0.2 s
    // upwards the share is capped at 1, so a long frame lands on the target instead of rolling
    // past it. Nothing turns while the time scale is 0.
    if (t && engine::Time::timeScale() > 0)
        t->setLocalRotation(glm::slerp(t->localRotation(), targetRotation, std::min(1.0f, kRollEasing * engine::Time::deltaTime())));
}

void WallClimber::LateUpdate() {
    BaseMovementController::LateUpdate();
    engine::Animator* animator = MyAnimator.Get();
    const engine::Transform* t = MyTransform.Get();
    // Read after the base class's LateUpdate, so a move made there is already in the value.
    if (animator && t) animator->SetFloat(XPositionId, t->position().x);
}

// --- settings and start ---

void WallClimber::InitSettings(BaseMovementSettings& settings) {
    BaseMovementController::InitSettings(settings);
    // The cast gives null for a record of another type. The fallback below means Settings is never
    // null once this method has returned; the null checks elsewhere cover calls made before it.
    Settings = dynamic_cast<WallRunSettings*>(&settings);
    if (!Settings) {
        Varnel::Log::WriteError("WallClimber: settings record is not the wall run's, running on its defaults");
        Settings = &DefaultSettings();
    }
}

CurveController::CurveSettings WallClimber::GetCurveSettings() {
    return Settings ? Settings->CurveSettings : CurveController::CurveSettings{};
}

void WallClimber::Init(float initDistance) {
    BaseMovementController::Init(initDistance);
    const WallRunSettings& s = Settings ? *Settings : DefaultSettings();
    GroundY = LevelManager::GetGroundYPos();
    // The pivot's x is 0, which is what lets the left wall's position be the plain negative of the
    // right one's.
    TunnelPivot = glm::vec3(0, GroundY + TunnelPivotY, 0);
    Offset = s.WallOffset;
    RunAngle = s.RunAngle;
    const float angle = glm::radians(RunAngle);
    // A point on a circle drawn WallOffset inside the tunnel's radius, at RunAngle above the
    // horizontal. With a radius of 4, an offset of 0.5 and 30 degrees, x is about 3.03 and y is
    // 1.75 above the pivot.
    RunXPosition = TunnelPivot.x + std::cos(angle) * (TunnelRadius - Offset);
    RunYPosition = TunnelPivot.y + std::sin(angle) * (TunnelRadius - Offset);

    engine::Transform* t = MyTransform.Get();
    const glm::vec3 p = t ? t->position() : glm::vec3(0.0f);
    // The character takes the wall on the side it is already on; exactly in the middle counts as
    // right.
    const bool right = p.x >= 0;
    const glm::vec3 start(right ? RunXPosition : -RunXPosition, RunYPosition, p.z + initDistance);
    SetCurrentLane(right ? LANE::Right : LANE::Left, true);
    // The lane fields must agree before the first swipe: JumpToLane compares a request with
    // PreviousLane, and PlayDeathAnim chooses between PreviousLane and targetLane.
    PreviousLane = CurrentLane;
    RequestedLane = CurrentLane;
    targetLane = CurrentLane;

    if (TargetFollower* dolly = GeneralRunnerSupport::RunningCameraDolly()) dolly->TriggerY(GroundY, true);
    AdjustCameraToLane(CurrentLane);
    // This call is wanted here for the visuals' offset, the roll target and the cape. The pose
    // trigger it sets is dropped by the reset below, which leaves the jump as the one pending
    // trigger; TransitionToWallRun sets the pose again after the jump.
    SetWallRunAnimTrigger();
    if (engine::Animator* animator = MyAnimator.Get()) {
        AnimatorExtensions::ResetAllTriggers(animator);
        animator->SetTrigger(JumpId);
    }
    // With a distance to cover the character jumps to the wall: from z 100 with a distance of 8 it
    // lands at z 108. Otherwise it is put there at once.
    if (initDistance > 0.01f)
        StartOwned(TransitionToWallRun(start));
    else if (t)
        t->setPosition(start);
}

// The position is taken by value because the routine goes on after Init has returned; a reference
// to Init's local would dangle.
engine::Routine WallClimber::TransitionToWallRun(glm::vec3 startPosition) {
    co_await PerformTransitionJump(startPosition);
    SetWallRunAnimTrigger();
}

// Starts one routine per call and asks to be called again, so counting from 0 the first three
// calls start something and the fourth reports Done. A further endless routine needs its own case
// here and its handle in Pause and Resume.
BaseMovementController::UPDATE_STATUS WallClimber::CheckStartStatus() {
    switch (StartStatusCounter) {
        case 0: ChangeLaneHandle = StartOwned(PerformLaneChange()); break;
        case 1: RoofRotationHandle = StartOwned(PerformRoofRotation()); break;
        case 2: BottomBounceHandle = StartOwned(PerformBottomBounce()); break;
        default: return UPDATE_STATUS::Done;
    }
    ++StartStatusCounter;
    return UPDATE_STATUS::CallAgain;
}

// Reaches the three endless routines whose handles are kept. A lane change paused halfway keeps
// LaneChangeInProgress set, so a ResetRotation waiting on it goes on waiting until Resume.
void WallClimber::Pause() {
    engine::RoutineScheduler& routines = engine::ComponentRoutineScheduler();
    for (const engine::RoutineHandle* h : {&ChangeLaneHandle, &RoofRotationHandle, &BottomBounceHandle}) routines.Pause(*h);
}

void WallClimber::Resume() {
    engine::RoutineScheduler& routines = engine::ComponentRoutineScheduler();
    for (const engine::RoutineHandle* h : {&ChangeLaneHandle, &RoofRotationHandle, &BottomBounceHandle}) routines.Resume(*h);
}

engine::RoutineHandle WallClimber::StartOwned(engine::Routine routine) {
    return engine::StartRoutine(engine::Ref<engine::Component>(this), std::move(routine));
}

// --- leaving the mode ---

void WallClimber::DisableController() {
    // The stop flags do not end a movement at once; the routines see them on their next step. The
    // pose is therefore reset by a routine that waits for them, not directly here.
    BaseMovementController::DisableController();
    ForceStopAllMovement();
    StartOwned(ResetRotation());
}

// Waits until no movement is in progress, since a lane change that is still ending would write to
// the transform after the reset.
engine::Routine WallClimber::ResetRotation() {
    while (BottomBounceInProgress || LaneChangeInProgress || RoofRotationInProgress) co_await nullptr;
    if (MainCharacterController* player = MainController.Get()) {
        if (engine::Transform* visuals = player->Visuals.Get()) {
            visuals->setLocalPosition(glm::vec3(0.0f));
            visuals->setLocalRotation(glm::quat(glm::vec3(kUprightPitch, 0, 0)));
        }
    }
    // The identity rotation, w first. The target has to be reset along with the transform, or
    // Update would ease the character back into the wall's roll.
    targetRotation = glm::quat(1, 0, 0, 0);
    if (engine::Transform* t = MyTransform.Get()) t->setLocalRotation(targetRotation);
    engine::Animator* animator = MyAnimator.Get();
    AnimatorExtensions::ResetAllTriggers(animator);
    SetDefaultMovementState();
    if (animator) animator->SetTrigger(RunId);
}

// --- the tunnel ---

float WallClimber::GetXPosition(LANE lane) const {
    // For the side walls the level's lane position supplies only the sign; the distance comes from
    // Init. For the middle lane the result depends on CurrentSide at the time of the call: with a
    // wall 1 wide centred on 0, the right face gives 0.5 and the left face -0.5.
    switch (lane) {
        case LANE::Left:
        case LANE::Right: return LevelManager::GetLaneXPos(lane, 1) < 0 ? -RunXPosition : RunXPosition;
        case LANE::Middle: {
            const engine::BoxCollider* wall = midWallCollider.Get();
            const float half = wall ? wall->size().x / 2 : kMidWallHalfWidth;
            return LevelManager::GetLaneXPos(LANE::Middle, 1) + (CurrentSide == Side::RightSide ? half : -half);
        }
    }
    return LevelManager::GetLaneXPos(lane, 1);
}

void WallClimber::SetWallRunAnimTrigger() {
    // The left face of the middle wall is a wall on the character's right.
    const bool rightWall = CurrentLane == LANE::Right || (CurrentLane == LANE::Middle && CurrentSide == Side::LeftSide);
    // A dead character gets no pose trigger, but its visuals and roll are still brought in line
    // with the wall.
    if (engine::Animator* animator = MyAnimator.Get(); animator && !IsDead())
        animator->SetTrigger(rightWall ? RunOnRightWallId : RunOnLeftWallId);
    MainCharacterController* player = MainController.Get();
    if (engine::Transform* visuals = player ? player->Visuals.Get() : nullptr)
        visuals->setLocalPosition(rightWall ? kRightWallVisuals : kLeftWallVisuals);
    // Sets only the target; Update eases the transform towards it over the following frames.
    targetRotation = glm::angleAxis(rightWall ? kWallRoll : -kWallRoll, glm::vec3(0, 0, 1));
    if (player) player->SetCapeTrigger(RunId);
}

// Pass false for setPrevious when PreviousLane must survive, as when turning back. The middle lane
// leaves CurrentSide alone, so it still tells which wall the character came from and thus which
// face it runs on.
void WallClimber::SetCurrentLane(LANE newLane, bool setPrevious) {
    if (setPrevious) PreviousLane = CurrentLane;
    CurrentLane = newLane;
    if (newLane == LANE::Left) CurrentSide = Side::LeftSide;
    if (newLane == LANE::Right) CurrentSide = Side::RightSide;
    // The character runs along the middle wall, not into it.
    if (engine::BoxCollider* wall = midWallCollider.Get(); wall && newLane == LANE::Middle) wall->setEnabled(false);
}

// Runs after a finished, a turned-back and a stopped change alike. The middle wall becomes solid
// again only now, when the character has left it, and stays off if the change was turned back to
// the middle.
void WallClimber::LaneChangeEnded() {
    if (engine::BoxCollider* wall = midWallCollider.Get(); wall && !wall->enabled() && CurrentLane != LANE::Middle)
        wall->setEnabled(true);
    // A change stopped in mid-hop, or a jump curve that does not end at 0, would leave the
    // character off its running height, so the rest of the hop is dropped and y is set outright.
    Movement.y = 0;
    if (engine::Transform* t = MyTransform.Get()) {
        glm::vec3 p = t->position();
        p.y = RunYPosition;
        t->setPosition(p);
    }
}

void WallClimber::AdjustCameraToLane(LANE lane) {
    RunCameras& cameras = RunContext::Current().Cameras();
    switch (lane) {
        case LANE::Right: cameras.Activate(RunCameras::View::WallRunRight); break;
        case LANE::Left: cameras.Activate(RunCameras::View::WallRunLeft); break;
        case LANE::Middle:
            // Inside a mid-wall section the wall camera of the side stays.
            if (!midWallCollider.Get() && !allowTwoSides) cameras.Activate(RunCameras::View::WallRunMiddle);
            break;
    }
}

// --- swipes ---

void WallClimber::MoveRight(float) {
    // In a two-sided section a swipe from the left wall goes to the middle wall, elsewhere
    // straight across. From the middle wall only the right face can leave to the right: on the
    // left face the wall is in the way, so the swipe is counted but moves nothing.
    if (!HasControl(ControlState, CS::InputControl)) return;
    if (CurrentLane == LANE::Left) {
        GeneralRunnerSupport::AddStat(STAT::CountSwipeRight);
        JumpToLane(allowTwoSides && !RoofRotationInProgress ? LANE::Middle : LANE::Right);
    } else if (CurrentLane == LANE::Middle) {
        GeneralRunnerSupport::AddStat(STAT::CountSwipeRight);
        if (CurrentSide == Side::RightSide) JumpToLane(LANE::Right);
    }
}

// The mirror image of MoveRight: the middle wall can be left to the left only from its left face.
void WallClimber::MoveLeft(float) {
    if (!HasControl(ControlState, CS::InputControl)) return;
    if (CurrentLane == LANE::Right) {
        GeneralRunnerSupport::AddStat(STAT::CountSwipeLeft);
        JumpToLane(allowTwoSides && !RoofRotationInProgress ? LANE::Middle : LANE::Left);
    } else if (CurrentLane == LANE::Middle) {
        GeneralRunnerSupport::AddStat(STAT::CountSwipeLeft);
        if (CurrentSide == Side::LeftSide) JumpToLane(LANE::Left);
    }
}

void WallClimber::Jump(float) {
    // There is no jump movement in this mode; the gesture is just counted, and only on the side
    // walls.
    if (!HasControl(ControlState, CS::InputControl)) return;
    if (CurrentLane == LANE::Left || CurrentLane == LANE::Right) GeneralRunnerSupport::AddStat(STAT::CountJump);
}

// Records the wish for PerformLaneChange. CurrentLane changes as soon as a movement starts, so a
// swipe back during left to right already asks for left, which equals PreviousLane and turns the
// movement round. Any other request waits until the running movement has ended, and a later one
// overwrites its lane.
void WallClimber::JumpToLane(LANE requestedLane) {
    const bool supported =
        requestedLane == LANE::Left || requestedLane == LANE::Right || (requestedLane == LANE::Middle && allowTwoSides);
    if (!supported) {
        Varnel::Log::WriteError("Trying to change lane to a lane that is not supported by this controller: " +
                                GeneralRunnerSupport::LaneName(requestedLane));
        return;
    }
    RequestedLane = requestedLane;
    const bool moving = LaneChangeInProgress || RoofRotationInProgress || BottomBounceInProgress;
    if (moving && requestedLane == PreviousLane) {
        // A swipe back: the running movement turns round.
        LaneChangeInterruptionPending = true;
        RoofRotationInterruptionPending = true;
    } else {
        LaneChangeRequestPending = true;
        RoofRotationRequestPending = false;
    }
}

void WallClimber::MidWallEnded() {
    if (CurrentLane != LANE::Middle) return;
    LANE wall = CurrentSide == Side::RightSide ? LANE::Right : LANE::Left;
    // A change already under way carries on across. Coming from the right wall, CurrentSide is
    // still right, so the left wall is requested and follows once the present change ends; asking
    // for the right wall would match PreviousLane and turn the character back.
    if (LaneChangeInProgress) wall = wall == LANE::Right ? LANE::Left : LANE::Right;
    JumpToLane(wall);
}

void WallClimber::ForceStopAllMovement() {
    LaneChangeForceStopPending = true;
    RoofRotationForceStopPending = true;
    BottomBounceForceStopPending = true;
}

// Drops a waiting request and turns a running change back to where it started. With no change
// running the interruption has no effect, because the waiting loop clears it.
void WallClimber::InterruptAllMovement() {
    LaneChangeRequestPending = false;
    LaneChangeInterruptionPending = true;
    RoofRotationRequestPending = false;
    RoofRotationInterruptionPending = true;
}

// The way to the middle wall is shorter than the way across the tunnel, so two-sided sections have
// a duration of their own.
float WallClimber::ModeLaneChangeDuration() const {
    const WallRunSettings& s = Settings ? *Settings : DefaultSettings();
    return allowTwoSides ? s.MidWallLaneChangeDuration : s.LaneChangeDuration;
}

// An endless routine: the inner waiting loop idles until a request arrives, then the second loop
// carries out one change. Requests made during a change stay pending until the waiting loop is
// reached again.
engine::Routine WallClimber::PerformLaneChange() {
    float startTime = 0, currentTime = 0, rawProgress = 0, progress = 0, progressStart = 0, progressEnd = 1;
    float xs = 0, xe = 0, duration = 0, previousHeight = 0;
    bool interrupted = false;
    for (;;) {
        for (;;) {
            // Cleared on every idle step and once more just before a request is taken, so a stop
            // or turn-back raised while nothing moved cannot hit the next change.
            LaneChangeInterruptionPending = false;
            LaneChangeForceStopPending = false;
            if (LaneChangeRequestPending && !RoofRotationInProgress && !BottomBounceInProgress) break;
            LaneChangeInProgress = false;
            co_await nullptr;
        }

        LaneChangeInProgress = true;
        LaneChangeRequestPending = false;
        interrupted = false;
        startTime = currentTime = engine::Time::time();
        rawProgress = progress = progressStart = 0;
        progressEnd = 1;
        duration = ModeLaneChangeDuration();
        // Both ends are read before SetCurrentLane, while CurrentSide still belongs to the lane
        // being left; for the middle lane it selects the face.
        xs = GetXPosition(CurrentLane);
        xe = GetXPosition(RequestedLane);
        targetLane = RequestedLane;
        previousHeight = 0;
        SetCurrentLane(RequestedLane, true);
        if (!allowTwoSides) AdjustCameraToLane(RequestedLane);
        // The new wall's pose and roll start at once.
        SetWallRunAnimTrigger();
        co_await nullptr;

        for (;;) {
            if (LaneChangeForceStopPending) break;
            // The pending flag stays up until the change is over, so without the interrupted check
            // each step would start the way back afresh. It also means a change turns round only
            // once.
            if (LaneChangeInterruptionPending && !interrupted) {
                // Back along the same path in the time taken so far.
                interrupted = true;
                startTime = currentTime;
                // With a full duration of 0.4 s and a quarter done, the way back takes 0.1 s and
                // runs progress from 0.25 down to 0.
                duration = ModeLaneChangeDuration() * rawProgress;
                progressStart = progress;
                progressEnd = 0;
                SetCurrentLane(PreviousLane, false);
                AdjustCameraToLane(PreviousLane);
                SetWallRunAnimTrigger();
            }
            const float now = engine::Time::time();
            currentTime = now;
            // A turn-back in the change's first frame has no way to go back.
            rawProgress = duration > 0 ? (now - startTime) / duration : 1.0f;
            // The clamp makes the last step land exactly on progressEnd, however late the frame
            // is; the unclamped rawProgress decides below whether the change is over.
            progress = progressStart + (progressEnd - progressStart) * std::clamp(rawProgress, 0.0f, 1.0f);
            const WallRunSettings& s = Settings ? *Settings : DefaultSettings();
            const float c = std::clamp(s.LaneChangeMovementCurve.Evaluate(progress), 0.0f, 1.0f);
            const float x = MyTransform.Get() ? MyTransform.Get()->position().x : 0.0f;
            // Adds the gap between the wanted and the actual x, so drift corrects itself: from -3
            // to 3 at half way the target is 0, and a character at -0.6 gets 0.6.
            Movement.x += xs + c * (xe - xs) - x;
            const float h = s.LaneChangeJumpHeight * s.LaneChangeJumpCurve.Evaluate(progress);
            // Height is added as the difference from the last step: a curve going from 0.3 to 0.5
            // adds 0.2. On the way back progress falls, the differences change sign and the hop is
            // undone.
            Movement.y += h - previousHeight;
            previousHeight = h;
            // Tested after the step has been added, so the final position is reached before the
            // loop ends.
            if (rawProgress >= 1) break;
            co_await nullptr;
        }
        LaneChangeInProgress = false;
        LaneChangeEnded();
    }
}

// Moves nothing: each step it lowers the roof rotation flags that the other methods raise, so
// checks on RoofRotationInProgress do not hold up a lane change.
engine::Routine WallClimber::PerformRoofRotation() {
    for (;;) {
        RoofRotationRequestPending = false;
        RoofRotationInterruptionPending = false;
        RoofRotationForceStopPending = false;
        RoofRotationInProgress = false;
        co_await nullptr;
    }
}

engine::Routine WallClimber::PerformBottomBounce() {
    for (;;) {
        BottomBounceRequestPending = false;
        BottomBounceForceStopPending = false;
        BottomBounceInProgress = false;
        co_await nullptr;
    }
}

// --- hits ---

void WallClimber::HeadOnCollision(LaneObject* obstacle) {
    if (MainCharacterController* player = MainController.Get()) player->HeadOnCollision(obstacle);
}

void WallClimber::SideCollision(LaneObject* obstacle) {
    // Knocks the character back towards the lane it came from if the hit happens during a lane
    // change, and forgets a swipe that was still waiting.
    InterruptAllMovement();
    if (MainCharacterController* player = MainController.Get()) player->SideCollision(obstacle);
}

bool WallClimber::PerformPunch(LaneObject* obstacle) {
    const bool punched = BaseMovementController::PerformPunch(obstacle);
    // Delays the wall pose until the hit clip has played; an unknown length counts as 0, which
    // adds no delay.
    if (punched) Invoke("SetWallRunAnimTrigger", HitClipLength(MyAnimator.Get(), MainController.Get()));
    return punched;
}

void WallClimber::OnEnter(const engine::RaycastHit& hit) {
    BaseMovementController::OnEnter(hit);
    engine::Collider* collider = hit.collider.Get();
    engine::Transform* hitTransform = hit.transform();
    if (!collider || !hitTransform || collider->gameObject()->layer() != GameConstant::layer_Trigger) return;

    // The trigger must sit on the hit object itself, while the road block may be any ancestor
    // within the search depth. The box is needed for the length worked out at a mode's end.
    LevelTrigger* trigger = hitTransform->gameObject()->GetComponent<LevelTrigger>();
    RoadBlock* roadBlock = Varnel::Tools::FindComponentInParentHierarchy<RoadBlock>(hitTransform, kParentSearchDepth);
    auto* box = dynamic_cast<engine::BoxCollider*>(collider);
    if (!trigger || !roadBlock || !box) {
        Varnel::Log::WriteError(std::string("Tunnel trigger hit without ") +
                                (!trigger ? "a LevelTrigger" : !roadBlock ? "a road block above it" : "a box collider") +
                                ", ignored: path " + Varnel::Tools::getFullPath(hitTransform));
        return;
    }
    LevelManager* level = LevelManager::Instance();
    // While the run is ending, modes and fog no longer change; the end trigger alone is noted.
    if (level && level->RunEnding) {
        if (trigger->GlobalType == GT::EndTrigger) EndTriggerHit = true;
        return;
    }

    switch (trigger->GlobalType) {
        case GT::GameModeChanger:
            if (trigger->TargetGameMode == Enums::GameMode::WallRun) {
                // A character still on the middle wall, or on its way there, must be sent to a
                // side wall because the middle lane stops being available.
                if (allowTwoSides) MidWallEnded();
                allowTwoSides = false;
            } else if (trigger->TargetGameMode == Enums::GameMode::WallRunMidWall) {
                allowTwoSides = true;
            }
            break;
        case GT::GameModeEnd: {
            const engine::Transform* t = MyTransform.Get();
            const float z = t ? t->position().z : 0.0f;
            // Distance from the character to the trigger's far face. A box 10 long, centred on its
            // object at z 205, with the character at 200 gives 0 + 5 + 205 - 200 = 10. This holds
            // for a box lying along world z at scale 1.
            const float farEnd = box->center().z + box->size().z / 2 + collider->transform()->position().z - z;
            if (MainCharacterController* player = MainController.Get()) player->GameModeActivator = trigger;
            if (level) level->EndGameMode(farEnd);
            break;
        }
        case GT::StartingBlockTrigger: {
            CheckStartingBlockSpeedup();
            const BlockGroupSO::BlockTemplate* block = roadBlock->MyBlockTemplate.get();
            if (!block) {
                Varnel::Log::WriteError("Starting block trigger in a block without a template: path " +
                                        Varnel::Tools::getFullPath(hitTransform));
                break;
            }
            const auto sites = RunContext::Current().Resources().SiteTemplates();
            const auto index = static_cast<std::size_t>(block->TargetSite);
            // A site outside the list yields a null template, and the fog call below is still made
            // with it.
            std::shared_ptr<SiteTemplate> siteTemplate = index < sites.size() ? sites[index] : nullptr;
            if (level) level->ChangeFogSiteTemplate(siteTemplate, block->Site);
            break;
        }
        // Matters only while the run is ending, which is handled above; listed here so that it is
        // not logged as unhandled.
        case GT::EndTrigger: break;
        default:
            Varnel::Log::WriteError("Unhandled trigger hit " + Enums::ToString(trigger->GlobalType) + " path " +
                                    Varnel::Tools::getFullPath(hitTransform));
            break;
    }
}

// --- death and revive ---

void WallClimber::ChangeMovementState(MOVEMENTSTATE nextState) {
    // A repeated Dead must not start the death animation again.
    if (nextState == MovementState) return;
    // Stored first, so that the wall pose set while dying does not cover the death animation.
    MovementState = nextState;
    if (nextState == MOVEMENTSTATE::Dead) PlayDeathAnim();
}

void WallClimber::PlayDeathAnim() {
    BaseMovementController::PlayDeathAnim();
    if (LaneChangeInProgress || RoofRotationInProgress) {
        // The nearer of the two lanes; at equal distance the target.
        engine::Transform* t = MyTransform.Get();
        const float x = t ? t->position().x : 0.0f;
        // From left at -3 to right at 3 with the character at -1, the distances are 2 and 4, so it
        // dies on the left wall.
        if (std::fabs(GetXPosition(PreviousLane) - x) < std::fabs(GetXPosition(targetLane) - x)) targetLane = PreviousLane;
        SetCurrentLane(targetLane, false);
        PreviousLane = RequestedLane = targetLane;
        // Placed directly, because the stop raised at the end of this method keeps the lane change
        // from carrying the character there.
        if (t) t->setPosition(glm::vec3(GetXPosition(targetLane), RunYPosition, t->position().z));
        AdjustCameraToLane(targetLane);
        SetWallRunAnimTrigger();
    }
    // AdjustCameraToLane activates nothing for the middle lane in a two-sided section, so the
    // camera of the character's side is chosen here.
    if (allowTwoSides && targetLane == LANE::Middle) {
        RunContext::Current().Cameras().Activate(CurrentSide == Side::RightSide ? RunCameras::View::WallRunRight
                                                                                : RunCameras::View::WallRunLeft);
    }
    ForceStopAllMovement();
}

void WallClimber::ResumeRun() {
    BaseMovementController::ResumeRun();
    // The middle lane cannot be kept once two-sided running is over, so the character is sent to a
    // side wall on revival.
    if (CurrentLane == LANE::Middle && !allowTwoSides) MidWallEnded();
    // Has to come before the wall pose, whose trigger is withheld while the character counts as
    // dead.
    ChangeMovementState(MOVEMENTSTATE::Running);
    // Applies the lane's side effects again: on the middle wall the collider must be off before
    // the character runs on.
    SetCurrentLane(CurrentLane, false);
    SetWallRunAnimTrigger();
}

}  // namespace Brivo
