// The default runner's input verbs, requests, the four endless movement routines, the ground check,
// the landing, lane snapping and the near-miss tracker.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/config/GameConstant.h"
#include "core/logging/Log.h"
#include "playerdata/host/PlayerDataHost.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "playerdata/tables/AccessoriesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "runner/GeneralRunner.h"
#include "runner/GeneralRunnerSupport.h"
#include "runner/MainCharacterController.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "runmodes/skills/PogostickSkill.h"
#include "level/tools/GameUtil.h"
#include "core/cameras/TargetFollower.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "level/context/RunCameras.h"

namespace Brivo {

namespace {

using namespace GeneralRunnerSupport;
using MS = BaseMovementController::MOVEMENTSTATE;
using CS = BaseMovementObject::CONTROLSTATE;
using LANE = ::Enums::LANE;
using STAT = Enums::RUNTIMESTAT;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A missing transform counts as height 0, so the callers need no test of their own.
float Y(const engine::Transform* t) { return t ? t->position().y : 0.0f; }

// -1 stands for no collider or no object; it equals no layer index, so the comparisons with layer
// constants simply fail.
int LayerOf(const engine::Collider* collider) {
    const engine::SceneObject* object = collider ? collider->gameObject() : nullptr;
    return object ? object->layer() : -1;
}

}  // namespace

// --- input verbs ---

void GeneralRunner::MoveRight(float) {
    // CurrentLane becomes the target as soon as PerformLaneChange takes a request, not on arrival.
    // A second swipe to the right while moving from Left to Middle therefore asks for Right. At
    // the outermost lane a swipe does nothing and is not counted.
    if (!HasControl(ControlState, CS::InputControl)) return;
    // Inside a stunt area the lane is locked until a stunt is running.
    if (InStuntArea == ::Enums::InStuntAreaState::Yes && StuntState == ::Enums::StuntState::None) return;
    if (CurrentLane == LANE::Middle) {
        AddStat(STAT::CountSwipeRight);
        ChangeLane(LANE::Right);
    } else if (CurrentLane == LANE::Left) {
        AddStat(STAT::CountSwipeRight);
        ChangeLane(LANE::Middle);
    }
}

void GeneralRunner::MoveLeft(float) {
    if (!HasControl(ControlState, CS::InputControl)) return;
    if (InStuntArea == ::Enums::InStuntAreaState::Yes && StuntState == ::Enums::StuntState::None) return;
    if (CurrentLane == LANE::Middle) {
        AddStat(STAT::CountSwipeLeft);
        ChangeLane(LANE::Left);
    } else if (CurrentLane == LANE::Right) {
        AddStat(STAT::CountSwipeLeft);
        ChangeLane(LANE::Middle);
    }
}

void GeneralRunner::Jump(float) {
    if (!HasControl(ControlState, CS::InputControl) || StuntState != ::Enums::StuntState::None) return;
    AddStat(STAT::CountJump);
    // PerformJump accepts a request in the running or ramp-climbing state, so the slide has to be
    // ended for the jump to begin. The request stays pending until then.
    if (MovementState == MS::Sliding) SlideInterruptionPending = true;
    if (!JumpRequestPending) RequestJump();
}

void GeneralRunner::Slide(float) {
    if (!HasControl(ControlState, CS::InputControl)) return;
    if (StuntState != ::Enums::StuntState::None) {
        EndStunt(true);
        return;
    }
    // The same swipe means two things: during a jump it asks for a quick landing with a roll,
    // otherwise for a slide. Unlike Jump, a swipe made while its request is still waiting is not
    // counted.
    if (MovementState == MS::Jumping) {
        if (RollRequestPending) return;
        RequestQuickLandRoll();
    } else {
        if (SlideRequestPending) return;
        RequestSlide();
    }
    AddStat(STAT::CountSlide);
}

bool GeneralRunner::Hold() {
    if (!HasControl(ControlState, CS::InputControl)) return false;
    if (!RunContext::Current().Host().ProcessHolds()) return false;
    if (MovementState == MS::Dropping) {
        if (!CanStartGlide) return false;
    } else if (MovementState == MS::Jumping) {
        // A glide cannot start while the jump still climbs. JumpAngle comes from the last jump
        // step and drops to zero or below once the curve turns down.
        if (JumpAngle > 0 || !CanStartGlide) return false;
        // The jump has to stop first, or its curve would go on adding height to the Movement.y
        // that PerformDrop lowers.
        StopJump();
        ChangeMovementState(MS::Dropping);
    } else {
        GlideInProgress = false;
        return false;
    }
    GlideInProgress = true;
    SetTriggerWithCape(GlideID);
    if (MainCharacterController* player = MainController.Get()) player->lastSwipeType = ::Enums::SWIPETYPE::Hold;
    return true;
}

void GeneralRunner::Release() { GlideInProgress = false; }

// --- requests ---

void GeneralRunner::ChangeLane(LANE requestedLane, bool) {
    if (requestedLane != LANE::Left && requestedLane != LANE::Middle && requestedLane != LANE::Right)
        Varnel::Log::WriteError("Trying to change lane to a lane that is not supported by this controller: " +
                                LaneName(requestedLane));
    // After a completed change PreviousLane equals CurrentLane, so the turn-back test below
    // normally matches just while a change is running. Moving from Left to Middle, CurrentLane is
    // Middle and PreviousLane Left, and asking for Left interrupts the change.
    if (requestedLane == CurrentLane) return;
    RequestedLane = requestedLane;
    // Asking for the lane the change started from turns the running change back.
    if (requestedLane == PreviousLane) LaneChangeInterruptionPending = true;
    RequestLaneChange();
}

// The latest verb wins: lane change, jump, slide and roll requests each withdraw the requests they
// replace. A running slide is interrupted because its routine and the lane change exclude each
// other.
void GeneralRunner::RequestLaneChange() {
    JumpRequestPending = false;
    LaneChangeRequestPending = true;
    SlideRequestPending = false;
    SlideInterruptionPending = true;
    RollRequestPending = false;
}

void GeneralRunner::RequestJump() {
    using Area = ::Enums::InStuntAreaState;
    // In an open stunt area the first jump starts the stunt routine in place of a plain jump and
    // interrupts a jump already running. While that routine's handle is valid, further requests
    // are ordinary jumps. An area waiting for its late analytics is closed first, then the jump
    // goes ahead.
    switch (InStuntArea) {
        case Area::No: JumpRequestPending = true; break;
        case Area::WaitingForLateAnalytics:
            StuntAreaExpired(false, true, true);
            JumpRequestPending = true;
            break;
        case Area::Yes:
            if (StuntRoutineHandle.IsValid()) {
                JumpRequestPending = true;
            } else {
                JumpInterruptionPending = true;
                StuntTiming = GetCurrentStuntTiming();
                StuntRoutineHandle = StartOwned(PerformStunt(true));
            }
            break;
    }
    LaneChangeRequestPending = false;
    SlideRequestPending = false;
    SlideInterruptionPending = true;
    RollRequestPending = false;
    // The hold is let go, so a finger still down from before does not carry an old glide into the
    // new jump.
    if (CanStartGlide) {
        if (MainCharacterController* player = MainController.Get()) {
            player->IsHolding = false;
            if (BaseMovementController* active = player->ActiveController.Get()) active->Release();
        }
    }
}

void GeneralRunner::RequestSlide() {
    LaneChangeRequestPending = false;
    JumpRequestPending = false;
    SlideRequestPending = true;
    CheckSettings();
    // If no jump is running the flag does no harm: PerformJump clears it at the top of its waiting
    // loop.
    JumpInterruptionPending = true;
}

// Hands the move from one routine to the next. The interruption ends PerformJump, the QuickLanding
// state selects the fast speed in PerformDrop, and the roll request stays pending until
// PerformSlide finds the character on the ground.
void GeneralRunner::RequestQuickLandRoll() {
    LaneChangeRequestPending = false;
    JumpRequestPending = false;
    JumpInterruptionPending = true;
    RollRequestPending = true;
    ChangeMovementState(MS::QuickLanding);
}

void GeneralRunner::SetGlidingEnabled(bool value) { CanStartGlide = value; }

bool GeneralRunner::CheckEnableProcessHolds() {
    DataHandler* data = DataHandler::instance.Get();
    const AccessoriesAsset* accessories = Varnel::PlayerDataHost::Get().Accessories();
    if (data && accessories &&
        accessories->HasAccessoryThisMechanic(data->GetCharactersEquippedAccessory(data->SelectedCharacter()),
                                              Enums::AccessoryMechanicFlags::Glide)) {
        RunHost& host = RunContext::Current().Host();
        host.SetProcessHolds(true, true);
        host.SetSwipeCanInterruptHold(true);
        return true;
    }
    RunContext::Current().Host().SetSwipeCanInterruptHold(false);
    return false;
}

// --- the lane change ---

engine::Routine GeneralRunner::PerformLaneChange() {
    // These variables outlive a single change on purpose: a turn-back reuses startX, endX and
    // startY of the change it interrupts and runs the same curves backwards.
    bool returnToLane = false;
    float startProgress = 0, endProgress = 1, startX = 0, endX = 0, startY = 0, duration = 0, startTime = 0;
    float jumpPreviousY = 0;
    bool onRampBefore = false;
    for (;;) {
        // Waiting for a request.
        for (;;) {
            if (MenuIsLoading()) co_return;
            // Cleared here so that an interruption is used once; a turn-back arrives at this point
            // with its request still pending and goes on in the same frame.
            LaneChangeInterruptionPending = false;
            if (!LaneChangeRequestPending) {
                LaneChangeJumpOn = false;
                LaneChangeInProgress = false;
                co_await nullptr;
                continue;
            }
            // A request for the lane already taken is withdrawn, or it would play a full change
            // over no distance.
            if (RequestedLane == CurrentLane) {
                LaneChangeRequestPending = false;
                continue;
            }
            break;
        }

        const LANE lane = RequestedLane;
        // Must be worked out before the next two lines overwrite the state. LaneChangeInProgress
        // is still true here if the previous change was interrupted. A swipe outwards again during
        // the return is not a turn-back, since it differs from PreviousLane, and waits for the
        // return to finish.
        returnToLane = lane == PreviousLane && LaneChangeInProgress;
        CurrentLane = lane;
        LaneChangeInProgress = true;
        LaneChangeRequestPending = false;
        if (MovementState == MS::Sliding) {
            SlideRequestPending = false;
            SlideInterruptionPending = true;
        }
        if (!Varnel::Skills::FirstPersonSkill::FirstPersonActive) AdjustCameraToLane(lane);
        PlayEffectClip(AudioEffectClips::Change, false);

        const float fullDuration = Attribute(AttributeType::SensitivityAttribute) * Settings->LaneChangeDuration;
        const float x0 = MyTransform.Get() ? MyTransform.Get()->position().x : 0.0f;
        if (returnToLane) {
            // Back from where it is, over the share of the time already run, less a tenth.
            const float e = std::fabs(endX - startX);
            // Moving from x 0 to 2 and turned back at 1.2, the share is 0.6, cut to 0.5. The curve
            // then runs from 0.5 down to 0 in half the full duration. A start and end almost equal
            // give 0 instead of a division by nearly nothing.
            startProgress = e < 0.01f ? 0.0f : std::fabs(x0 - startX) / e;
            if (startProgress > 0.1f) startProgress -= 0.1f;
            endProgress = 0;
            duration = fullDuration * startProgress;
            // A change that is taken back must not count as a near miss.
            StopNearMissTracking();
        } else {
            startProgress = 0;
            endProgress = 1;
            startX = x0;
            endX = LevelManager::GetLaneXPos(CurrentLane, 1);
            startY = Y(MyTransform.Get());
            duration = fullDuration;
        }
        if (StuntState != ::Enums::StuntState::PerformingStunt) {
            if (startX < endX)
                SetTriggerWithCape(ChangeLaneRightId);
            else
                SetTriggerWithCape(ChangeLaneLeftId);
        }
        // A turn-back right after the start has a duration near 0, by which the elapsed time is
        // divided below.
        if (duration <= 0.001f) duration = 0.1f;
        startTime = engine::Time::time();
        // The hop only on the ground.
        if (!returnToLane) LaneChangeJumpOn = !DropInProgress && !JumpInProgress;
        // Starting from the curve's height at startProgress makes the first step add no hop; from
        // then on the differences between steps are added.
        jumpPreviousY = Settings->LaneChangeJumpCurve.Evaluate(startProgress) * Settings->LaneChangeJumpHeight;
        onRampBefore = IsOnRamp;

        float a = 0;
        for (;;) {
            if (MenuIsLoading()) break;
            const float x = MyTransform.Get() ? MyTransform.Get()->position().x : 0.0f;
            const float t = startProgress + Clamp01(a) * (endProgress - startProgress);
            // Measured from the actual x in every step, so a deviation from the curve is corrected
            // in the next frame and does not pile up. Height is added with += instead, because
            // other routines write Movement.y too.
            Movement.x = startX + Clamp01(Settings->LaneChangeMovementCurve.Evaluate(t)) * (endX - startX) - x;
            if (LaneChangeJumpOn) {
                const float h = Settings->LaneChangeJumpCurve.Evaluate(t) * Settings->LaneChangeJumpHeight;
                Movement.y += h - jumpPreviousY;
                jumpPreviousY = h;
            }
            co_await nullptr;
            if (LaneChangeInterruptionPending) {
                StopNearMissTracking();
                break;
            }
            a = (engine::Time::time() - startTime) / duration;
            // Running onto a ramp during the change ends it at once and covers the remaining
            // distance in this step, so the climb starts in the middle of the lane.
            if ((IsOnRamp && !onRampBefore) || a >= 1) {
                const glm::vec3 p = MyTransform.Get() ? MyTransform.Get()->position() : glm::vec3(0.0f);
                Movement.x = (returnToLane ? startX : endX) - p.x;
                // Takes back whatever is left of the hop, returning to the height the change began
                // at.
                if (LaneChangeJumpOn) Movement.y += startY - p.y;
                break;
            }
        }

        // A turn-back request is taken in this same frame.
        if (LaneChangeInterruptionPending) continue;
        // Written just for a change that ran to its end. After an interruption it must keep the
        // lane the change started from, because the turn-back is recognised by it.
        PreviousLane = CurrentLane;
        // Already on the ramp before and still on it now means the character moved sideways off
        // it.
        if (IsOnRamp && onRampBefore) ExitRamp();
        // LaneChangeInProgress stays true for this last frame, so a jump or a slide cannot begin
        // before the final step has been handed on.
        co_await nullptr;
    }
}

// --- the jump ---

engine::Routine GeneralRunner::PerformJump() {
    // Waits for a request on the ground, then adds the curve's change in height to Movement.y
    // frame by frame. A jump ends by interruption, by ground contact or when the curve has run
    // out.
    float startY = 0, previousFrameTime = 0, progress = 0, previousHeight = 0, jumpHeight = 0, jumpDuration = 0;
    // Points into the tuning record: a jump copies no curve.
    const engine::AnimationCurve* jumpCurve = nullptr;
    bool hitGround = false;
    for (;;) {
        // Slide requests set this flag without a jump running; left standing, it would end the
        // next jump at its first step.
        JumpInterruptionPending = false;
        if (!JumpRequestPending || (MovementState != MS::Running && MovementState != MS::ClimbingRamp) ||
            LaneChangeInProgress) {
            co_await nullptr;
            continue;
        }
        // Refreshes OnHighGround for the test below. A character above the bottom with nothing
        // under it is in the air, so the request keeps waiting.
        CheckHighGround();
        if (!OnHighGround && Y(MyTransform.Get()) > BottomY()) {
            co_await nullptr;
            continue;
        }

        // Take-off.
        JumpInProgress = true;
        JumpRequestPending = false;
        GlideInProgress = false;
        if (MovementState == MS::Sliding) {
            SlideRequestPending = false;
            SlideInterruptionPending = true;
        }
        ChangeMovementState(MS::Jumping);
        startY = Y(MyTransform.Get());
        previousFrameTime = engine::Time::time();
        progress = 0;
        previousHeight = 0;

        const bool pogostick = Varnel::Skills::PogostickSkill::PogostickActive;
        // On a ramp this is scaled further below: with the ground at 0 and a ramp 4 high, taking
        // off at the foot multiplies by 1.5, half way up by 1.25 and at the top by 1.
        jumpHeight = (pogostick ? Settings->PogostickJumpHeight : Settings->JumpHeight) *
                     Attribute(AttributeType::JumpHeightAttribute);
        jumpCurve = pogostick ? &Settings->PogostickJumpCurve : &Settings->JumpCurve;
        const float d = pogostick ? Settings->PogostickJumpDistance : Settings->JumpDistance;
        // Higher the lower on the ramp the character takes off.
        if (IsOnRamp) jumpHeight *= (1 - startY / (rampHeight + LevelManager::GetGroundYPos())) * 0.5f + 1;
        const auto step = static_cast<float>(GetStat(STAT::SpeedIncreaseCount));
        const std::int32_t steps = Tuning().SpeedIncreaseSteps;
        const float maxShare = BaseSettings && BaseSettings->MovementSpeed != 0
                                   ? BaseSettings->MaxMovementSpeed / BaseSettings->MovementSpeed
                                   : 1.0f;
        // The jump grows longer with the speed steps, from d at step 0 to d * maxShare at the last
        // one. With d 10, a share of 2 and 11 steps, step 5 gives 15.
        const float length = d + (d * maxShare - d) / static_cast<float>(steps - 1) * step;
        const float speed = TargetMovementSpeed();
        // The time in which the forward speed covers that length. At speed 0 the duration is 0 and
        // the progress step below finishes the jump after one frame.
        jumpDuration = speed > 0 ? length / speed : 0.0f;

        if (engine::Transform* t = MyTransform.Get()) {
            glm::vec3 p = t->position();
            // Lifts the character clear of the ground at once. Without it the first test against
            // BottomY could take the take-off itself for a landing.
            p.y += 0.2f;
            t->setPosition(p);
        }
        hitGround = false;

        bool ended = false;
        for (;;) {
            if (MenuIsLoading()) {
                JumpInProgress = false;
                jumpCurve = nullptr;
                ended = true;
                break;
            }
            const float h = jumpCurve->Evaluate(progress) * jumpHeight;
            // Adds the difference to the previous step, not the height itself, since Movement is a
            // distance per frame: curve heights of 0.5 and then 0.8 add 0.3.
            Movement.y += h - previousHeight;
            previousHeight = h;
            JumpAngle = Movement.z < 0.001f ? 90.0f : glm::degrees(std::atan2(Movement.y, Movement.z));
            co_await nullptr;
            // Whoever interrupts has chosen the next movement state, so the return to the take-off
            // height and the ground check below are skipped.
            if (JumpInterruptionPending) {
                JumpInterruptionPending = false;
                JumpInProgress = false;
                jumpCurve = nullptr;
                ended = true;
                break;
            }
            // OnHighGround is kept up to date by CheckHighGround, so a jump can also end on an
            // obstacle or a higher layer before its curve is through.
            if (Y(MyTransform.Get()) <= BottomY() || OnHighGround) {
                progress = 1;
                hitGround = true;
            } else {
                ChangeMovementState(MS::Jumping);
                // Adds up shares of the duration: 0.02 s of a 0.5 s jump is 0.04.
                progress += jumpDuration > 0 ? (engine::Time::time() - previousFrameTime) / jumpDuration : 1.0f;
                previousFrameTime = engine::Time::time();
                if (progress < 1) continue;
            }
            break;
        }
        if (ended) continue;

        // The curve ran out in the air, so the rounding left over from the steps is corrected back
        // to the take-off height. After ground contact the height belongs to the ground and is
        // left alone.
        if (!hitGround) Movement.y += startY - Y(MyTransform.Get());
        // Has to come before JumpInProgress is cleared: at the bottom this flag is what makes
        // CheckHighGround call DoLanding.
        CheckHighGround();
        JumpInProgress = false;
        jumpCurve = nullptr;
    }
}

// --- slide and roll ---

engine::Routine GeneralRunner::PerformSlide() {
    float duration = SlideDuration;
    const float speedAdjustment = SlideDuration > 0 ? engine::Time::deltaTime() / SlideDuration : 0.0f;
    float startTime = 0;
    bool midPhaseFinished = false;
    for (;;) {
        // Lane changes and jumps raise this flag even when nothing slides; it is dropped here so
        // it cannot cut the next slide short.
        SlideInterruptionPending = false;
        const bool onGround =
            MovementState == MS::Running || MovementState == MS::Rolling || MovementState == MS::ClimbingRamp;
        // Requests are not lost while the conditions fail. A roll asked for in the air waits here
        // until the landing sets the state to Running.
        if ((SlideRequestPending || RollRequestPending) && onGround && !LaneChangeInProgress && !JumpInProgress &&
            !DropInProgress) {
            // A roll goes first; a slide request standing beside it stays pending.
            if (RollRequestPending) {
                ChangeMovementState(MS::Rolling);
                duration = RollDuration;
                RollRequestPending = false;
            } else {
                ChangeMovementState(MS::Sliding);
                duration = SlideDuration;
                SlideRequestPending = false;
            }
            if (Varnel::Skills::FirstPersonSkill::FirstPersonActive)
                RunContext::Current().Cameras().Activate(RunCameras::View::FirstPersonSliding);
            SlideInProgress = true;
            startTime = engine::Time::time();
            midPhaseFinished = false;
            SetActiveCollider(SlideCollider.Get());
            co_await nullptr;

            for (;;) {
                // An interruption ends the slide unless a new slide has been asked for since. In
                // that case the current one runs on and the pending request starts another
                // afterwards. The flag midPhaseFinished makes sure the animator's trigger is reset
                // just once per slide.
                if (SlideInterruptionPending) {
                    if (!SlideRequestPending) break;
                    if (!midPhaseFinished) {
                        if (engine::Animator* animator = MyAnimator.Get()) animator->ResetTrigger(SlideId);
                        midPhaseFinished = true;
                    }
                    SlideInterruptionPending = false;
                }
                // A slide lasts its clip; without one it falls back on the planned slide time.
                const float length = MovementState == MS::Sliding && SlideAnimLength > 0 ? SlideAnimLength : duration;
                // A length of 0 counts as finished, so the slide ends instead of dividing by zero.
                const float progress = length > 0 ? (engine::Time::time() - startTime) / length : 1.0f;
                if (progress < 1) {
                    co_await nullptr;
                    continue;
                }
                startTime = engine::Time::time();
                break;
            }

            // A fall or a death that began during the slide keeps its state. In the other cases
            // the return to Running is what lets a jump requested during the slide start, as
            // PerformJump waits for it.
            if (MovementState != MS::Running && MovementState != MS::FreeFalling && MovementState != MS::Dead) {
                ChangeMovementState(MS::Running);
                if (Varnel::Skills::FirstPersonSkill::FirstPersonActive)
                    RunContext::Current().Cameras().Activate(RunCameras::View::FirstPersonRunning);
            }
            // Undoes the switch to the slide collider on both ways out of the loop, by time and by
            // interruption.
            SetActiveCollider(StandCollider.Get());
            SlideInProgress = false;
            continue;
        }
        co_await nullptr;
        if (UseSlideSlowDown) GeneralSpeedModifier = Clamp01(GeneralSpeedModifier + speedAdjustment);
    }
}

// --- drop and glide ---

engine::Routine GeneralRunner::PerformDrop() {
    if (MovementState == MS::Sliding) {
        SlideRequestPending = false;
        SlideInterruptionPending = true;
    }
    // Kept between frames: in a state that none of the branches below names, the last speed goes
    // on applying.
    float currentYSpeed = 0;
    for (;;) {
        const engine::Transform* t = MyTransform.Get();
        if (RunEnding() || !t) co_return;
        // The camera starts down as soon as the character sinks below its layer. CurrentLayer
        // itself is left alone here and is updated by CheckHighGround on contact.
        const LAYER layer = LevelManager::GetLayer(t->position().y);
        if (layer < CurrentLayer)
            if (TargetFollower* dolly = RunningCameraDolly()) dolly->TriggerY(LevelManager::GetLayerYPos(layer), false);
        if (DropInProgress || GlideInProgress) {
            if (DropInterruptionPending) {
                DropInterruptionPending = false;
                ChangeMovementState(MS::QuickLanding);
            }
            // Quick landing comes before the glide, so a swipe down beats a held glide. The
            // absolute value makes the speeds point down whatever sign the settings carry.
            if (MovementState == MS::QuickLanding)
                currentYSpeed = -std::fabs(Settings->QuickLandingSpeed);
            else if (MovementState == MS::Dropping)
                currentYSpeed = GlideInProgress ? -std::fabs(Settings->GlideSpeed) : -std::fabs(Settings->DropSpeed);
            // A speed of 20 over a frame of 0.02 s lowers the character by 0.4. During a stunt the
            // height is frozen.
            Movement.y = StuntInProgress() ? 0.0f : Movement.y + currentYSpeed * engine::Time::deltaTime();
        }
        co_await nullptr;
    }
}

// --- ground ---

bool GeneralRunner::LinecastGround(engine::RaycastHit& hit) {
    // The line starts at the standing collider's centre even while the slide collider is active,
    // so sliding does not alter the reach of the check.
    const engine::Transform* t = MyTransform.Get();
    const engine::Transform* check = GroundCheck.Get();
    if (!t || !check) return false;
    const glm::vec3 centre = StandCollider.Get() ? StandCollider.Get()->center() : glm::vec3(0.0f);
    return engine::Physics::Linecast(t->position() + centre, check->position(), hit,
                                     static_cast<engine::LayerMask>(GameConstant::LayerMask_Ground));
}

// Decides from the position, a line down and this frame's sweep hits whether the character stands,
// lands or runs off an edge. It moves the transform directly and sets the movement state, and the
// order of its tests matters: the early returns keep hops and rising jumps from being taken for
// falls.
void GeneralRunner::CheckHighGround() {
    if (MovementState == MS::FreeFalling || MovementState == MS::Dead) return;
    // The hop of a lane change lifts the character off the ground; without this exit it would look
    // like running off an edge and start a drop.
    if (!HasControl(ControlState, CS::MovementControl) || LaneChangeJumpOn) {
        SetOnGround(true);
        return;
    }
    // While the jump climbs, the line could still reach the surface just left and end the jump.
    if (MovementState == MS::Jumping && Movement.y > 0) {
        SetOnGround(false);
        return;
    }
    engine::Transform* t = MyTransform.Get();
    if (!t) return;
    glm::vec3 p = t->position();
    const float bottom = BottomY();
    // At the bottom no line is needed. The landing is run just for a character that was in the
    // air, so plain running does not trigger it each frame.
    if (p.y < bottom + 0.01f) {
        if (DropInProgress || JumpInProgress) DoLanding();
        return;
    }

    engine::RaycastHit hit;
    OnHighGround = LinecastGround(hit);
    if (OnHighGround) {
        destroyObstaclesOnLanding = false;
        SetOnGround(true);
        CanStartGlide = true;
        const int hitLayer = LayerOf(hit.collider.Get());
        // Slides and rolls keep their state on high ground; PerformSlide ends them itself.
        if (MovementState != MS::Sliding && MovementState != MS::Rolling)
            ChangeMovementState(IsOnRamp || hitLayer == GameConstant::layer_Ramp ? MS::ClimbingRamp : MS::Running);
        CurrentLayer = LevelManager::GetLayer(hit.point.y);
        p = {p.x + GroundCheckDif.x / 2, hit.point.y + GroundCheckDif.y / 2, p.z + GroundCheckDif.z / 2};
        if (hitLayer == GameConstant::layer_Obstacle) {
            // The hit point can lie below the top of an obstacle's box, in which case the
            // character is lifted to stand on it.
            const float top = GameUtil::GetBoxColliderHeight(hit.collider.Get());
            if (top > p.y) p.y = top + CharacterHeight();
        }
        t->setPosition(p);
        // On a ramp the vertical movement is left in place for the climb.
        if (!IsOnRamp) Movement.y = 0;
        if (TargetFollower* dolly = RunningCameraDolly()) dolly->TriggerY(LevelManager::GetLayerYPos(CurrentLayer), false);
        return;
    }
    // A jump without ground below is still carried by its curve, so the edge handling must not
    // turn it into a drop.
    if (JumpInProgress && !DropInProgress) return;

    // This frame's sweep hits, nearest first (the keys are stale when nothing was hit).
    const int hitCount = HitCount > 0 ? static_cast<int>(HitsSortHelper.size()) : 0;
    auto sortedHit = [&](int k) -> const engine::RaycastHit* {
        // The low byte of a sort key is the hit's place in HitsUnsorted. An index at or above
        // HitCount belongs to an older sweep and gives null.
        const int index = HitsSortHelper[static_cast<std::size_t>(k)] & 0xFF;
        return index < HitCount ? &HitsUnsorted[static_cast<std::size_t>(index)] : nullptr;
    };

    if (DropInProgress) {
        // Falling onto an obstacle right below: land on its top.
        for (int k = 0; k < hitCount; ++k) {
            const engine::RaycastHit* h = sortedHit(k);
            const engine::Collider* collider = h ? h->collider.Get() : nullptr;
            const engine::Transform* other = h ? h->transform() : nullptr;
            if (!collider || !other || LayerOf(collider) != GameConstant::layer_Obstacle) continue;
            // Obstacles whose x differs from the character's are in another lane and cannot be
            // landed on.
            if (!Approximately(other->position().x, p.x)) continue;
            const float top = GameUtil::GetBoxColliderHeight(collider);
            if (top > p.y) {
                p.y = top + CharacterHeight();
                t->setPosition(p);
            }
            // Set before DoLanding, which then leaves out the blast that clears obstacles: the
            // character is standing on one.
            OnHighGround = true;
            DoLanding();
            return;
        }
        return;
    }

    // Running off an edge.
    if (StuntInProgress() || Movement.y > 0) return;
    bool rampCast = false;
    for (int k = 0; k < hitCount; ++k) {
        const engine::RaycastHit* h = sortedHit(k);
        const engine::Collider* collider = h ? h->collider.Get() : nullptr;
        const engine::Transform* other = h ? h->transform() : nullptr;
        if (!collider || !other) continue;
        const int layer = LayerOf(collider);
        // An obstacle in the character's lane holds it up, so no drop begins.
        if (layer == GameConstant::layer_Obstacle && Approximately(other->position().x, p.x)) {
            const float top = GameUtil::GetBoxColliderHeight(collider);
            if (top > p.y) {
                p.y = top;
                t->setPosition(p);
            }
            return;
        }
        if (layer == GameConstant::layer_Ramp && !rampCast) {
            rampCast = true;
            engine::RaycastHit down;
            // Casting from 10 above over a length of 20 finds a surface up to 10 above or below
            // the character. At height 1.0 with the surface at 1.3, Movement.y gains 0.3 and the
            // mover does the lifting.
            if (collider->Raycast(p + glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), down, 20)) {
                Movement.y += down.point.y - p.y;
                return;
            }
        }
    }

    if (IsOnRamp) {
        const engine::Collider* ramp = rampCollider.Get();
        const engine::Transform* rampTransform = ramp ? ramp->transform() : nullptr;
        bool stay = false;
        // The character stays on the ramp while it is below 80 percent of its height, not past its
        // far end and in its lane, with the ramp tilted by less than 90 degrees and not turned
        // sideways. A pitch of -10 is first brought to 350 and so fails.
        if (ramp && rampTransform && std::fabs(p.y) < std::fabs(0.8f * rampHeight)) {
            float pitch = std::fmod(rampTransform->eulerAngles().x, 360.0f);
            if (pitch < 0) pitch += 360.0f;
            const float yaw = rampTransform->eulerAngles().y;
            stay = pitch < 90 && (Approximately(yaw, 0) || Approximately(yaw, 360)) && p.z <= ramp->bounds().max().z &&
                   Approximately(p.x, rampTransform->position().x);
        }
        if (!stay) {
            ExitRamp();
            ChangeMovementState(MS::Dropping);
        }
        return;
    }
    // A remainder of height too small for a drop is removed directly: with the bottom at 0, a
    // character at 0.05 that is not running is set on the ground.
    if (p.y <= bottom + 0.1f && MovementState != MS::Running) {
        p.y = LevelManager::GetGroundYPos();
        t->setPosition(p);
        ChangeMovementState(MS::Running);
    } else {
        ChangeMovementState(MS::Dropping);
    }
}

// Called by CheckHighGround on reaching the bottom out of a jump or drop, and on landing on an
// obstacle. A dead character or an ending run keeps its state.
void GeneralRunner::DoLanding() {
    if (MovementState == MS::Dead || RunEnding()) return;
    if (engine::Animator* animator = MyAnimator.Get()) animator->SetInteger(JumpTypeID, 1);
    ChangeMovementState(MS::Running);
    CanStartGlide = true;
    if (StuntInProgress()) StuntAreaExpired(false, true, true);
    if (!destroyObstaclesOnLanding) return;
    // Cleared before the high-ground test, so a blast that was skipped does not go off at some
    // later landing.
    destroyObstaclesOnLanding = false;
    if (OnHighGround) return;
    StuntCameraCleanup();
    engine::Transform* t = MyTransform.Get();
    const glm::vec3 p = t ? t->position() : glm::vec3(0.0f);
    if (LevelManager* level = LevelManager::Instance()) {
        level->PlayEffect(EffectTemplates::Effect_Character_Power_Boom, p, t, nullptr, 0, false);
        // The cut-off is an absolute z counted from the landing point: landing at 100 with a
        // distance of 15 passes 115.
        level->DisableLaneObjectsInCurrentBlockAsync(p.z + Tuning().ResumeRunCutOffDistance, true, false, false);
    }
    RunContext::Current().Cameras().ShakeCamera(CameraShakeType::Character_Power_Boom_Shake, 1.25f, 1.5f);
}

// Takes the lane from the position, not the other way round, so it also repairs CurrentLane after
// something else has moved the character. The snap is immediate, without a curve.
void GeneralRunner::CheckLanePosition() {
    engine::Transform* t = MyTransform.Get();
    if (!t) return;
    glm::vec3 p = t->position();
    CurrentLane = LevelManager::GetClosestLane(p.x);
    p.x = LevelManager::GetLaneXPos(CurrentLane, 1);
    t->setPosition(p);
    if (Varnel::Skills::FirstPersonSkill::FirstPersonActive) return;
    RunCameras& cameras = RunContext::Current().Cameras();
    engine::VirtualCamera* laneCamera = GetLaneCamera(CurrentLane);
    // Compared first, so a camera that is already active is not activated again.
    if (laneCamera && cameras.ActiveCamera() != laneCamera) cameras.SetCameraActive(laneCamera);
}

// --- near miss ---

void GeneralRunner::StartNearMissTracking(LaneObject* laneObj, glm::vec3 collisionPoint) {
    // One tracker at a time: while its handle is valid, later obstacles are ignored and the first
    // collision point stays the one measured.
    if (NearMissTrackingHandle.IsValid()) return;
    NearMissTrackingHandle = StartOwned(NearMissTracker(laneObj, collisionPoint));
}

void GeneralRunner::StopNearMissTracking() {
    if (NearMissTrackingHandle.IsValid()) engine::ComponentRoutineScheduler().Kill(NearMissTrackingHandle);
    NearMissTrackingHandle.Reset();
}

engine::Routine GeneralRunner::NearMissTracker(LaneObject*, glm::vec3 collisionPoint) {
    // Infinity means nothing was measured. If no lane change is running when the tracker starts,
    // the loop is skipped and the range test at the end fails.
    float minDistance = std::numeric_limits<float>::infinity();
    while (LaneChangeInProgress) {
        if (const engine::Transform* t = MyTransform.Get())
            minDistance = std::min(minDistance, glm::distance(t->position(), collisionPoint));
        // A change turned back ends the tracking without counting.
        if (LaneChangeInterruptionPending) co_return;
        co_await nullptr;
    }
    // Judged once, after the change, by the closest approach over all its frames, so one lane
    // change adds at most one near miss.
    if (minDistance <= Tuning().nearMiss.maxRange) AddStat(STAT::NearMiss);
}

}  // namespace Brivo
