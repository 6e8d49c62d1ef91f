/*
 * Drives the default lane runner: it loads tuning, keeps the movement state, and handles
 * collisions, stunt-area expiry, deaths and continued runs. Lane change, jump, slide and drop run
 * as long-lived routines. The stop methods do not kill those routines but steer them through
 * shared request and interruption flags. ChangeMovementState turns a state change into animator,
 * cape, item and sound effects, and LateUpdate corrects the height after the base step. Init
 * brings a runner from whatever it was doing to a running start, while the death methods take
 * input away and let short routines finish the motion.
 */
#include "runner/GeneralRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/logging/Log.h"
#include "playerdata/host/PlayerDataHost.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Random.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/DataHandler.h"
#include "runner/GeneralRunnerSupport.h"
#include "runner/MainCharacterController.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "runmodes/skills/PogostickSkill.h"
#include "core/animation/AnimatorExtensions.h"
#include "core/cameras/TargetFollower.h"
#include "level/context/RunCameras.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"

namespace Brivo {

namespace {

using namespace GeneralRunnerSupport;
using MS = BaseMovementController::MOVEMENTSTATE;
using CS = BaseMovementObject::CONTROLSTATE;

// Falls back on when no tuning is loaded (tools, tests without a registry).
GeneralRunner::BasicRunnerSettings& DefaultSettings() {
    // Built on first use and kept until the program ends, so a runner may hold a pointer to it in
    // Settings. Runners that fall back on it share the one record.
    static GeneralRunner::BasicRunnerSettings settings;
    return settings;
}

// Seconds of the slide clip in the animator's controller; 0 when the character, its rig or the clip
// is unknown.
float SlideClipLength(const engine::Animator* animator, Enums::Character character, std::string& clipName) {
    // Character values count from 1: with five entries in Characters, 1 to 5 pass, while 0 and 6
    // return 0. clipName is filled only once these checks have passed, so a caller that reports it
    // after a 0 may print an empty name.
    const CharacterInfoAsset* info = Varnel::PlayerDataHost::Get().Characters();
    const auto c = static_cast<std::size_t>(character);
    if (!animator || !info || c < 1 || c > info->Characters.size()) return 0;
    const auto rig = static_cast<std::size_t>(info->GetCharacterRigType(character));
    const auto slide = static_cast<std::size_t>(Enums::AnimationClipType::Slide);
    if (rig >= info->animationClipInfos.size() || slide > info->animationClipInfos[rig].animClipInfos.size()) return 0;
    clipName = info->GetAnimationClip(character, Enums::AnimationClipType::Slide);
    return AnimatorExtensions::GetAnimationClipLength(animator, clipName);
}

Enums::Character CharacterOf(const MainCharacterController* player) {
    return player ? player->currentCharacter : Enums::Character::None;
}

void EnableShadowAt(MainCharacterController* player, glm::vec3 position) {
    if (player) player->EnableShadow(position);
}

}  // namespace

// The strings are the registered field names and stand apart from the C++ names, so renaming a
// member does not change the name it is registered under.
void GeneralRunner::Register() {
    using R = GeneralRunner;
    engine::RegisterComponent<GeneralRunner>("GeneralRunner")
        .Field("StandCollider", static_cast<engine::Ref<engine::CapsuleCollider> R::*>(&R::StandCollider))
        .Field("SlideCollider", &R::SlideCollider)
        .Field("GroundCheck", &R::GroundCheck)
        .Field("UseSlideScaling", &R::UseSlideScaling)
        .Field("UseSlideSlowDown", &R::UseSlideSlowDown)
        .Field("SlideOnTouchGround", &R::SlideOnTouchGround)
        .Field("StuntIndicator", &R::StuntIndicator);
}

// --- engine steps ---

void GeneralRunner::Awake() {
    BaseMovementController::Awake();
    if (GeneralConfigsAsset* tuning = LiveTuning()) {
        InitSettings(tuning->BasicRunnerSettings);
    } else {
        // A missing tuning is logged but does not stop the runner: the fallback goes through the
        // same InitSettings call, so Settings is set on both paths.
        Varnel::Log::WriteError("GeneralRunner: no global tuning loaded, running on the record's defaults");
        InitSettings(DefaultSettings());
    }
    PreviousLane = ::Enums::LANE::Middle;
    const engine::Transform* t = MyTransform.Get();
    const engine::Transform* check = GroundCheck.Get();
    // Offset from the ground check to the root; adding it to a ground-check position gives the
    // root position. With the root at y 1.0 and the check at y 0.1, the y part is 0.9. If either
    // transform is missing, the earlier value stays.
    if (t && check) GroundCheckDif = t->position() - check->position();
}

void GeneralRunner::Start() {
    BaseMovementController::Start();
    engine::Animator* animator = MyAnimator.Get();
    // The main controller's animator is borrowed for this lookup only; MyAnimator itself is left
    // as it was.
    if (!animator && MainController.Get()) animator = MainController.Get()->MyAnimator.Get();
    std::string clipName;
    const Enums::Character character = CharacterOf(MainController.Get());
    SlideAnimLength = SlideClipLength(animator, character, clipName);
    // Before a character is dressed (the menu's player) there is no clip to look for.
    if (SlideAnimLength <= 0 && character != Enums::Character::None)
        Varnel::Log::WriteError("GeneralRunner: no length for the slide clip \"" + clipName +
                                "\" in the character's animator; slides last SlideDuration");
}

void GeneralRunner::OnEnable() {
    // SideCollision steers back to PreviousLane, so it is read again from the actual x position
    // whenever the component is enabled.
    if (const engine::Transform* t = transform()) PreviousLane = LevelManager::GetClosestLane(t->position().x);
}

// Pausing keeps the routines and their handles, so Init can carry on with them through its closing
// Resume.
void GeneralRunner::OnDisable() { Pause(); }

void GeneralRunner::OnDestroy() { Pause(); }

void GeneralRunner::Update() {
    // The lane check needs the input bit and no lane change under way. After a death ControlState
    // is MovementControl, and 2 & 4 is 0, so the check is skipped while the base update still
    // runs.
    if (HasControl(ControlState, CS::InputControl) && !LaneChangeInProgress) CheckLanePosition();
    BaseMovementController::Update();
}

void GeneralRunner::LateUpdate() {
    // The base step goes first, because the floor clamp and the stunt-area checks below work on
    // the position it leaves behind.
    BaseMovementController::LateUpdate();
    engine::Transform* t = MyTransform.Get();
    if (!t) return;

    glm::vec3 p = t->position();
    const float bottom = BottomY();
    // Free fall is exempt, otherwise DropToDeath would be lifted back to the floor each frame. A
    // height exactly at the bottom also counts, so a runner standing there keeps CurrentLayer at
    // Bottom, while DoLanding runs only if a jump or drop is still flagged.
    if (HasControl(ControlState, CS::MovementControl) && MovementState != MS::FreeFalling && p.y <= bottom) {
        p.y = bottom;
        t->setPosition(p);
        CurrentLayer = LAYER::Bottom;
        if (TargetFollower* dolly = RunningCameraDolly()) dolly->TriggerY(bottom, false);
        if (DropInProgress || JumpInProgress) DoLanding();
    }

    using Area = ::Enums::InStuntAreaState;
    // A running stunt routine or a jump holds back every expiry below; the area then expires on a
    // later frame, once both are over and the position test still holds.
    const bool stuntRoutine = StuntRoutineHandle.IsValid();
    // An area ends in two stages. Passing StuntAreaEnd expires it and moves to the waiting state,
    // and passing StuntAreaEndLate then expires it a second time. The else-if keeps the two stages
    // in separate frames.
    if (InStuntArea == Area::WaitingForLateAnalytics) {
        if (p.z >= StuntAreaEndLate && !stuntRoutine && !JumpInProgress) StuntAreaExpired(false, true, false);
    } else if (InStuntArea == Area::Yes) {
        // Leaving sideways skips the waiting stage set below. With StuntAreaX at 0, x = 2.5 leaves
        // the area while x = 2 is still inside.
        if (std::fabs(p.x - StuntAreaX) > 2 && !stuntRoutine && !JumpInProgress) {
            StuntAreaExpired(false, true, false);
        } else if (p.z >= StuntAreaEnd && !stuntRoutine && !JumpInProgress) {
            StuntAreaExpired(false, false, false);
            // Set after the call, so the waiting state stands whatever StuntAreaExpired did to
            // InStuntArea.
            InStuntArea = Area::WaitingForLateAnalytics;
        }
    }
}

// --- settings and activation ---

void GeneralRunner::InitSettings(BaseMovementSettings& settings) {
    BaseMovementController::InitSettings(settings);
    // Only a pointer is kept, so the record must outlive the runner. The cast yields null for
    // another mode's record, and the defaults then take its place so that Settings is not left
    // null.
    Settings = dynamic_cast<BasicRunnerSettings*>(&settings);
    if (!Settings) {
        Varnel::Log::WriteError("GeneralRunner: settings record is not the default runner's, running on its defaults");
        Settings = &DefaultSettings();
    }
}

void GeneralRunner::CheckSettings() {
    const float speed = TargetMovementSpeed();
    // Without a positive speed the divisions below have no meaning, so the previous durations stay
    // in force.
    if (speed <= 0 || !Settings) return;
    // Tuning gives distances and the routines need times, so a slide covers the same ground at any
    // speed. At speed 20 a SlideDistance of 10 lasts 0.5 s. The results hold for the speed at the
    // time of the call and go stale when the target speed changes.
    SlideDuration = Settings->SlideDistance / speed;
    RollDuration = Settings->QuickLandingRollDistance / speed;
    // This works out as SlideChangeDistance / speed: 0.5 s * (2 / 10) gives 0.1 s for a change
    // distance of 2 at speed 20. A zero SlideDistance gives 0 instead of a division by zero.
    SlideChangeDuration = Settings->SlideDistance != 0 ? SlideDuration * (Settings->SlideChangeDistance / Settings->SlideDistance) : 0;
    RollChangeDuration = Settings->QuickLandingRollDistance != 0
                             ? RollDuration * (Settings->SlideChangeDistance / Settings->QuickLandingRollDistance)
                             : 0;
}

void GeneralRunner::Init(float initDistance) {
    BaseMovementController::Init(initDistance);
    LaneWidth = Tuning().LaneWidth;
    CheckSettings();

    engine::Transform* t = MyTransform.Get();
    const glm::vec3 p = t ? t->position() : glm::vec3(0.0f);
    ::Enums::LANE lane = ::Enums::LANE::Middle;
    // Beyond half a lane width from the centre the runner belongs to a side lane. With LaneWidth
    // 3, x = -1.6 gives Left, x = 1.6 gives Right, and exactly 1.5 stays Middle.
    if (std::fabs(p.x) > LaneWidth / 2) lane = p.x < 0 ? ::Enums::LANE::Left : ::Enums::LANE::Right;
    CurrentLane = lane;

    // The target is snapped to the lane's x and the ground height; only z keeps the current
    // position, moved on by initDistance. A distance of 0.01 or less places the runner there at
    // once instead of through a transition.
    const glm::vec3 target(LevelManager::GetLaneXPos(lane, 1), LevelManager::GetGroundYPos(), p.z + initDistance);
    if (initDistance > 0.01f)
        TransitionToMode(target);
    else if (t)
        t->setPosition(target);

    const engine::Animator* animator = MyAnimator.Get();
    // The animator can still be in an airborne pose after the jump flags are cleared, so its own
    // ground flag is checked as well.
    const bool offGround = animator && !animator->GetBool(OnGroundId);
    if (JumpInProgress || JumpRequestPending || offGround || MovementState == MS::Jumping) {
        ForceStopAllMovement();
        CancelJump(0, true);
    }
    // Cleared before the change to Running below: that row fires the landing trigger if a jump or
    // drop is still flagged, and no run trigger while a slide is. The jump cancel above must come
    // first, since its test reads JumpInProgress.
    JumpInProgress = false;
    DropInProgress = false;
    SlideInProgress = false;

    AdjustCameraToLane(CurrentLane);
    if (StuntState != ::Enums::StuntState::None)
        EndStunt(false);
    else
        StuntCameraCleanup();
    if (IsOnRamp) ExitRamp();

    // Straight to Dead first, so that the whole Running row is applied whatever the state was.
    MovementState = MS::Dead;
    ChangeMovementState(MS::Running);

    if (CheckEnableProcessHolds())
        if (DataHandler* data = DataHandler::instance.Get()) data->CheckGlideTutorial();
    KillOwned(MovementStateTrackingHandle);
    EnableShadowAt(MainController.Get(), target);
    Resume();
}

void GeneralRunner::DisableController() {
    BaseMovementController::DisableController();
    ForceStopAllMovement();
}

CurveController::CurveSettings GeneralRunner::GetCurveSettings() {
    return Settings ? Settings->CurveSettings : CurveController::CurveSettings{};
}

// --- start-up, pause and resume ---

GeneralRunner::UPDATE_STATUS GeneralRunner::CheckStartStatus() {
    // Starts one routine per call, so start-up is spread over four calls. Counter values 0 to 3
    // each start a routine and ask to be called again; at 4 the answer is Done and the counter
    // stops moving.
    switch (StartStatusCounter) {
        case 0: ChangeLaneHandle = StartOwned(PerformLaneChange()); break;
        case 1: JumpHandle = StartOwned(PerformJump()); break;
        case 2: SlideHandle = StartOwned(PerformSlide()); break;
        case 3: DropHandle = StartOwned(PerformDrop()); break;
        default: return UPDATE_STATUS::Done;
    }
    ++StartStatusCounter;
    return UPDATE_STATUS::CallAgain;
}

void GeneralRunner::Pause() {
    engine::RoutineScheduler& routines = engine::ComponentRoutineScheduler();
    // This list and the one in Resume must name the same handles. A routine missing here would run
    // on while the runner is paused, and one missing there would stay paused.
    for (const engine::RoutineHandle* h : {&ChangeLaneHandle, &JumpHandle, &SlideHandle, &DropHandle, &SlowDownHandle,
                                           &DropToDeathHandle, &MovementStateTrackingHandle, &StuntRoutineHandle,
                                           &StuntFlyHandle, &NearMissTrackingHandle})
        routines.Pause(*h);
}

void GeneralRunner::Resume() {
    engine::RoutineScheduler& routines = engine::ComponentRoutineScheduler();
    for (const engine::RoutineHandle* h : {&ChangeLaneHandle, &JumpHandle, &SlideHandle, &DropHandle, &SlowDownHandle,
                                           &DropToDeathHandle, &MovementStateTrackingHandle, &StuntRoutineHandle,
                                           &StuntFlyHandle, &NearMissTrackingHandle})
        routines.Resume(*h);
}

// Ties the routine to this component. The returned handle has to be stored in a field that Pause
// and Resume list, or the routine escapes them.
engine::RoutineHandle GeneralRunner::StartOwned(engine::Routine routine) {
    return engine::StartRoutine(engine::Ref<engine::Component>(this), std::move(routine));
}

// Takes the handle by reference so that the caller's field is cleared too; later validity tests,
// such as the one on the stunt routine, then do not see a dead routine.
void GeneralRunner::KillOwned(engine::RoutineHandle& handle) {
    engine::ComponentRoutineScheduler().Kill(handle);
    handle.Reset();
}

// --- the movement-state machine ---

void GeneralRunner::SetOnGround(bool onGround) {
    if (engine::Animator* animator = MyAnimator.Get()) animator->SetBool(OnGroundId, onGround);
    if (MainCharacterController* player = MainController.Get()) player->SetCapeBool(OnGroundId, onGround);
}

void GeneralRunner::SetTriggerWithCape(std::int32_t id) {
    if (engine::Animator* animator = MyAnimator.Get()) animator->SetTrigger(id);
    if (MainCharacterController* player = MainController.Get()) player->SetCapeTrigger(id);
}

void GeneralRunner::ChangeMovementState(MOVEMENTSTATE nextState) {
    // Asking for the current state does nothing, so its triggers and sounds are not repeated. A
    // disabled component ignores the request and keeps its state.
    if (nextState == MovementState || !enabled()) return;
    engine::Animator* animator = MyAnimator.Get();
    // A trigger left unconsumed by the old state could otherwise fire in the new one.
    AnimatorExtensions::ResetAllTriggers(animator);
    MainCharacterController* player = MainController.Get();
    const bool pogostick = Varnel::Skills::PogostickSkill::PogostickActive;
    // Item animations follow the character only while the pogostick is active, and only in the
    // rows that call this.
    auto items = [&](std::int32_t id) {
        if (pogostick && player) player->SetItemHighJumpAnimTrigger(id);
    };

    switch (nextState) {
        case MS::Running:
        case MS::ClimbingRamp:
            SetOnGround(true);
            // The flags tell how the runner got here: from the air it lands, from a slide it fires
            // no trigger, otherwise it starts running. DropInProgress is therefore cleared only
            // after this test.
            if (DropInProgress || JumpInProgress) {
                SetTriggerWithCape(LandId);
                items(LandId);
            } else if (!SlideInProgress) {
                SetTriggerWithCape(RunId);
            }
            DropInProgress = false;
            break;
        case MS::Jumping: {
            DropInProgress = false;
            SetOnGround(false);
            // A value of 0.5 picks jump type 1 and 0.05 picks type 2, so with even values the
            // special jump comes about one time in ten. The type is set before the jump trigger,
            // so the animator already has it when the trigger fires.
            if (engine::Random::value() > 0.1f) {
                if (animator) animator->SetInteger(JumpTypeID, 1);
                PlayEffectClip(AudioEffectClips::Jump, false);
            } else {
                if (animator) animator->SetInteger(JumpTypeID, 2);
                const CharacterInfoAsset* info = Varnel::PlayerDataHost::Get().Characters();
                const Enums::Character character = CharacterOf(player);
                const auto c = static_cast<std::size_t>(character);
                const AudioEffectClips special = info && c >= 1 && c <= info->Characters.size()
                                                     ? info->GetCharacterSpecialJumpAudio(character)
                                                     : AudioEffectClips::None;
                // A character without a special sound performs jump type 2 silently; the normal
                // jump sound is not played in its place.
                if (special != AudioEffectClips::None) PlayEffectClip(special, true);
            }
            SetTriggerWithCape(JumpId);
            items(JumpId);
            break;
        }
        case MS::Dropping:
            DropInProgress = true;
            SetOnGround(false);
            if (GlideInProgress)
                SetTriggerWithCape(GlideID);
            else
                SetTriggerWithCape(DropId);
            items(DropId);
            break;
        case MS::Sliding:
            DropInProgress = false;
            SetOnGround(true);
            PlayEffectClip(AudioEffectClips::FastLanding, false);
            SetTriggerWithCape(SlideId);
            break;
        case MS::QuickLanding:
            // A quick landing is still airborne, so the drop flag stays up and the ground flag
            // down; the Rolling row is where both turn over.
            DropInProgress = true;
            SetOnGround(false);
            PlayEffectClip(AudioEffectClips::FastLanding, false);
            SetTriggerWithCape(LandQuicklyId);
            break;
        case MS::Rolling:
            DropInProgress = false;
            SetOnGround(true);
            SetTriggerWithCape(RollId);
            break;
        case MS::FreeFalling:
            // Fires the same trigger as Dropping. The difference lies in the state value, which
            // turns off the floor clamp in LateUpdate.
            DropInProgress = true;
            SetOnGround(false);
            SetTriggerWithCape(DropId);
            break;
        case MS::Dead:
            // Has to run before DropInProgress is cleared, or a death in mid-drop would skip the
            // cancel.
            if (DropInProgress || JumpInProgress) CancelJump(Tuning().MovementTransitionDuration, false);
            DropInProgress = false;
            ForceStopAllMovement();
            PlayDeathAnim();
            break;
    }
    // Assigned last, so whatever the rows call, such as CancelJump or PlayDeathAnim, still sees
    // the old state.
    MovementState = nextState;
}

bool GeneralRunner::IsInAir() const {
    // The flags win over position: a jump from high ground is in the air at once. Without them,
    // high ground counts as ground although it lies above ground height, and elsewhere only a
    // height strictly above the ground counts. No transform means not in the air.
    if (JumpInProgress || DropInProgress) return true;
    if (OnHighGround) return false;
    const engine::Transform* t = MyTransform.Get();
    return t && t->position().y > LevelManager::GetGroundYPos();
}

engine::VirtualCamera* GeneralRunner::GetLaneCamera(::Enums::LANE lane) {
    const RunCameras& cameras = RunContext::Current().Cameras();
    switch (lane) {
        case ::Enums::LANE::Middle: return cameras.Camera(RunCameras::View::Middle);
        case ::Enums::LANE::Right: return cameras.Camera(RunCameras::View::Right);
        case ::Enums::LANE::Left: return cameras.Camera(RunCameras::View::Left);
    }
    return nullptr;
}

// --- stopping ---

void GeneralRunner::ForceStopAllMovement() {
    LaneChangeRequestPending = false;
    // Both flags are needed: clearing the request drops a change that has not begun, and the
    // interruption flag tells one already under way to stop.
    LaneChangeInterruptionPending = true;
    StopJump();
    SlideRequestPending = false;
    SlideInterruptionPending = true;
}

void GeneralRunner::InterruptAllMovement() { ForceStopAllMovement(); }

void GeneralRunner::StopJump() {
    JumpRequestPending = false;
    JumpInterruptionPending = true;
    if (MainCharacterController* player = MainController.Get()) {
        player->IsHolding = false;
        // A held input is let go as well. The release goes to the player's active controller,
        // which need not be this one.
        if (BaseMovementController* active = player->ActiveController.Get()) active->Release();
    }
}

void GeneralRunner::StopLangeChange() {
    LaneChangeRequestPending = false;
    LaneChangeInterruptionPending = true;
}

void GeneralRunner::StopSlide() {
    SlideRequestPending = false;
    SlideInterruptionPending = true;
}

// --- collisions ---

void GeneralRunner::HeadOnCollision(LaneObject* obstacle) {
    // Hitting something in mid-air takes away the chance to begin a glide. The state is tested
    // before anything below can change it.
    if (MovementState == MS::Jumping || MovementState == MS::Dropping) CanStartGlide = false;
    ForceStopAllMovement();
    if (MainCharacterController* player = MainController.Get()) player->HeadOnCollision(obstacle);
}

void GeneralRunner::SideCollision(LaneObject* obstacle) {
    if (MovementState == MS::Jumping || MovementState == MS::Dropping) CanStartGlide = false;
    ForceStopAllMovement();
    ChangeMovementState(IsOnRamp ? MS::ClimbingRamp : MS::Running);
    // Sends the runner back to the lane it came from. This follows ForceStopAllMovement, which
    // clears LaneChangeRequestPending and would drop a request made before it.
    ChangeLane(PreviousLane);
    if (MainCharacterController* player = MainController.Get()) player->SideCollision(obstacle);
    const engine::Transform* self = MyTransform.Get();
    const engine::Transform* other = obstacle ? obstacle->transform() : nullptr;
    // An obstacle at x = -3 and a runner at x = 0 give a left hit. If either transform is unknown,
    // the right-hand animation plays.
    const bool fromLeft = self && other && other->position().x < self->position().x;
    if (engine::Animator* animator = MyAnimator.Get()) animator->SetTrigger(fromLeft ? SideCollisionLeftId : SideCollisionRightId);
    if (MainCharacterController* player = MainController.Get()) player->SetCapeTrigger(std::string("Pose"));
}

// --- stopping and dying ---

void GeneralRunner::TargetReached() {
    ForceStopAllMovement();
    // Drops the input bit but keeps movement, so the runner still rolls forward while SlowDown
    // fades the speed out.
    ControlState = CS::MovementControl;
    SlowDownHandle = StartOwned(SlowDown());
}

engine::Routine GeneralRunner::SlowDown() {
    // The fade scales the modifier found at the start, so it begins without a jump in speed even
    // if a boost was active.
    const float startModifier = SpeedUpModifier;
    const float startTime = engine::Time::time();
    constexpr float kDuration = 0.1f;
    for (;;) {
        co_await nullptr;
        const float t = std::clamp(engine::Time::time() - startTime, 0.0f, kDuration);
        if (t >= kDuration) {
            // The end value is set outright, so no small remainder keeps the runner creeping.
            SpeedUpModifier = 0;
            break;
        }
        // Linear fade: 0.025 s into the 0.1 s, a start modifier of 2 has dropped to 1.5.
        SpeedUpModifier = startModifier * (1 - t / kDuration);
    }
}

void GeneralRunner::CollisionDeath() {
    ForceStopAllMovement();
    ControlState = CS::MovementControl;
    // The stop is immediate here, with no fade.
    SpeedUpModifier = 0;
}

void GeneralRunner::DropDownDeath() {
    ForceStopAllMovement();
    ControlState = CS::MovementControl;
    if (Varnel::Skills::FirstPersonSkill::FirstPersonActive) AdjustCameraToCurrentLane();
    RunContext::Current().Host().UpdatePowerCountText(0);
    // The state must be FreeFalling before the fall lowers the runner, or LateUpdate would put it
    // back on the floor and land it.
    ChangeMovementState(MS::FreeFalling);
    // The two routines overlap: forward speed is gone after 0.1 s while the fall goes on for 3 s.
    SlowDownHandle = StartOwned(SlowDown());
    DropToDeathHandle = StartOwned(DropToDeath());
}

engine::Routine GeneralRunner::DropToDeath() {
    if (MainCharacterController* player = MainController.Get()) player->DisableShadow();
    float fallSpeed = 2;
    const float startTime = engine::Time::time();
    for (;;) {
        co_await nullptr;
        if (engine::Time::time() - startTime >= 3) break;
        const float dt = engine::Time::deltaTime();
        // Speed grows before the step is taken: at dt 0.02 the first frame falls at 2.08 and drops
        // 0.0416. Over the full 3 s the speed reaches about 14 and the drop about 24 units.
        fallSpeed += 4 * dt;
        if (engine::Transform* t = MyTransform.Get()) {
            glm::vec3 p = t->position();
            p.y -= fallSpeed * dt;
            t->setPosition(p);
        }
    }
}

void GeneralRunner::RunContinued() {
    BaseMovementController::RunContinued();
    // A live SlowDown would go on writing SpeedUpModifier and a live DropToDeath would go on
    // lowering the runner, so both end before the run goes on.
    KillOwned(SlowDownHandle);
    KillOwned(DropToDeathHandle);
    // Free fall raised this flag; left up, the next change to Running would play a landing.
    DropInProgress = false;
    // Brings back the shadow that DropToDeath switched off, at the place where the runner now
    // stands.
    if (const engine::Transform* t = MyTransform.Get()) EnableShadowAt(MainController.Get(), t->position());
}

void GeneralRunner::ResumeRun() {
    BaseMovementController::ResumeRun();
    ChangeMovementState(MS::Running);
    if (const engine::Transform* t = MyTransform.Get()) EnableShadowAt(MainController.Get(), t->position());
}

}  // namespace Brivo
