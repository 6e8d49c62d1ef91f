// The default runner's ride up or down a ramp to another height layer while the level switches
// site: an approach to the ramp's edge with input off, the climb or descent placed by the routine
// alone, the new ground and the camera back at the end. Also the bounded wait for the level that the
// layer change and the teleport share.
#include "runner/GeneralRunner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "level/context/RunContext.h"
#include "level/context/RunLoadingScreen.h"
#include "core/resources/MaterialCopy.h"
#include "core/logging/Log.h"
#include "core/utils/LaneAsset.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/blocks/BlockGroupSO.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "level/streaming/LevelController_ChangeSite.h"
#include "runner/GeneralRunnerSupport.h"
#include "runner/MainCharacterController.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "core/animation/AnimatorExtensions.h"
#include "core/cameras/TargetFollower.h"
#include "level/context/RunCameras.h"

namespace Brivo {

namespace {

using namespace GeneralRunnerSupport;
using CS = BaseMovementObject::CONTROLSTATE;
using Reason = Varnel::Base::LoadingScreenReason;

// Turns the trigger's piece count into the ramp's length along z: 4 pieces make a ramp of 24.
constexpr float kLanePieceLength = 6;

void SetOverlay(bool visible, Reason reason) {
    RunContext::Current().LoadingScreen().SetTransparentLoadingScreenVisible(visible, reason);
}

bool FirstPerson() { return Varnel::Skills::FirstPersonSkill::FirstPersonActive; }

// A null material is accepted, so the end of the ride can call this whether or not a blocker was
// found. The colour is written into the material itself, so pass a private copy: a shared one
// would fade on other renderers too.
void SetAlpha(engine::Material* material, float alpha) {
    if (!material) return;
    engine::Color c = material->color();
    c.w = alpha;
    material->setColor(c);
}

engine::Transform* VisibilityBlockerOf(const engine::Transform* t) {
    const LaneAsset* asset = t ? t->gameObject()->GetComponent<LaneAsset>() : nullptr;
    return asset ? asset->VisibilityBlocker.Get() : nullptr;
}

}  // namespace

// A trigger met during a running ride is dropped here, because two rides would both write the
// position, the control state and the ground height.
void GeneralRunner::EnteredLayerChanger(::Enums::LANE targetLane, Enums::Site targetSite, std::int32_t lanePieceCountForTransition,
                                        float edgeZPosition, LaneObject* laneObject) {
    if (LaneHeightChangeInProgress) return;
    RoadBlock* block = laneObject ? laneObject->myRoadBlock.Get() : nullptr;
    if (!block || !block->MyBlockTemplate) {
        Varnel::Log::WriteError("Layer changer without a lane object in a built block, ignored; " + LevelManager::GetCurrentBlockString());
        return;
    }
    // Obstacles are ignored until the change resets this.
    CollidedOnThisFrame = INT_MAX;
    const float h = block->MyBlockTemplate->GetHeightChange();
    EndStunt(false);
    // Middle fills a parameter that the routine leaves unnamed and does not read. The sign of h
    // carries the direction: a negative height change is a descent.
    StartOwned(PerformLaneHeightChange(targetSite, ::Enums::LANE::Middle, targetLane, h,
                                       static_cast<float>(lanePieceCountForTransition) * kLanePieceLength, edgeZPosition, laneObject));
}

// Runs in phases over many frames: stop, set up, approach the edge, ride the ramp, finish. The
// parameter height goes into the ramp's length alone; the vertical travel is read from the block
// template. EnteredLayerChanger takes both from the same GetHeightChange, and a new caller must
// keep them equal or speed and slope disagree.
engine::Routine GeneralRunner::PerformLaneHeightChange(Enums::Site targetSite, ::Enums::LANE /*currentLane*/, ::Enums::LANE targetLane,
                                                       float height, float length, float edgeZPosition, LaneObject* laneObject) {
    engine::Transform* t = MyTransform.Get();
    LevelManager* level = LevelManager::Instance();
    RoadBlock* roadBlock = laneObject ? laneObject->myRoadBlock.Get() : nullptr;
    // Leaving here is harmless to the flags: nothing has been set yet that the end of the routine
    // would have to undo.
    if (!t || !level || !roadBlock || !roadBlock->MyBlockTemplate) co_return;
    // Kept for the whole ride: the block may be pooled before the ramp ends.
    const std::shared_ptr<BlockGroupSO::BlockTemplate> blockTemplate = roadBlock->MyBlockTemplate;
    const engine::Ref<RoadBlock> roadBlockRef(roadBlock);
    const bool endOfRoad = blockTemplate->EndOfRoad;
    // An end-of-road block that is no teleport transition leaves block generation running, since
    // RampLoadingCheck waits there for track beyond the ramp.
    const bool keepsTrack = endOfRoad && blockTemplate->BlockType != Enums::BlockType::TeleportTransition;

    // First frame: input off, everything stopped.
    LaneHeightChangeInProgress = true;
    if (!keepsTrack) level->SetBlockGenerationOnHoldUntil(std::numeric_limits<float>::infinity());
    if (FirstPerson()) AdjustCameraToCurrentLane();
    ControlState = CS::MovementControl;
    ForceStopAllMovement();
    Movement = glm::vec3(0.0f);
    co_await nullptr;

    // Set-up.
    level->ClearFlyingLaneObjects();
    WarpToLane(targetLane, 0);
    CancelJump(Tuning().MovementTransitionDuration, false);
    const float heightChange = blockTemplate->GetHeightChange();
    glm::vec3 p = t->position();
    const float startX = p.x;
    const float endX = LevelManager::GetLaneXPos(targetLane, 1);
    // The character is put down on the ground before the heights are taken, so startY equals
    // rampStartY and the approach keeps a level height.
    p.y = BottomY();
    t->setPosition(p);
    const float startY = p.y;
    const float rampStartY = startY;
    const float rampEndY = startY + heightChange;
    const float startZ = p.z;
    const float rampStartZ = edgeZPosition;
    const float rampEndZ = edgeZPosition + length;
    // The time follows from the slope's own length, so the character keeps its running speed along
    // the slope. A length of 24 and a height of 7 give a slope of 25, which takes 2.5 s at speed
    // 10. A speed of zero gives a duration of 0, which the range check at the edge replaces.
    const float rampLength = std::sqrt(length * length + height * height);
    const float speed = BaseMovementSpeed();
    float duration = speed > 0 ? rampLength / speed : 0;
    // This is the camera of the lane the ride ends on, not the one active now; it is switched on
    // again at the finish.
    engine::VirtualCamera* originalCamera = GetLaneCamera(targetLane);
    glm::vec3 currentPosition = p;
    // Pitched along the ramp's own slope (its start height does not tilt it).
    t->setRotation(glm::angleAxis(std::atan2(-heightChange, length), glm::vec3(1, 0, 0)));
    RunContext::Current().Cameras().Activate(rampStartY > rampEndY ? RunCameras::View::LookDown : RunCameras::View::LookUp);

    // The blocker that hides the other layer fades out on a private copy of its material.
    std::shared_ptr<engine::Material> visibilityMat;
    if (engine::Transform* blocker = FindVisiblityBlocker(roadBlock))
        if (auto* renderer = blocker->gameObject()->GetComponent<engine::MeshRenderer>())
            if (std::shared_ptr<engine::Material> shared = renderer->sharedMaterial()) {
                visibilityMat = Varnel::InstantiateMaterial(shared);
                renderer->setSharedMaterial(visibilityMat);
            }

    float progress = 0;
    // The level is told once, up front, about the whole way: the rest of the approach plus the
    // ramp, rounded up. With the edge 12.5 ahead and a ramp of 24 that is 37. A character already
    // past the edge counts as 0 for the approach.
    level->PlayerMovedForward(static_cast<std::int32_t>(std::ceil(std::max(edgeZPosition - p.z, 0.0f) + length)));

    // Approach: sideways to the target lane while the mover runs on to the edge. The mover adds this
    // frame's Movement.z itself, so the routine keeps z and only places x and y.
    while (t->position().z < edgeZPosition) {
        const glm::vec3 now = t->position();
        // Adding Movement.z gives the place the mover will reach this frame, so x matches the z
        // that gets shown. From z 100 to an edge at 120, a predicted z of 105 gives f = 0.25, a
        // quarter of the way sideways. If the start is not before the edge, f is 1.
        currentPosition.z = now.z + Movement.z;
        const float span = rampStartZ - startZ;
        const float f = span > 0 ? std::clamp((currentPosition.z - startZ) / span, 0.0f, 1.0f) : 1.0f;
        currentPosition.x = startX + f * (endX - startX);
        currentPosition.y = startY + (rampStartY - startY) * f;
        t->setPosition({currentPosition.x, currentPosition.y, now.z});
        co_await nullptr;
    }

    // At the edge.
    ChangeMovementState(MOVEMENTSTATE::Running);
    // The site change below must not begin while blocks are still being activated. A delay of 0
    // shows the overlay at the first failed test. End-of-road ramps skip this wait.
    if (!endOfRoad && !level->AllBlocksActivated())
        co_await WaitForLevel([level] { return level->AllBlocksActivated(); }, Reason::HeightChangePreChangeSite, 0,
                              "the blocks before a site change");

    // The ground moves only now: moved at the set-up, the late step's ground snap would lift a
    // climbing character onto the new layer before it reached the ramp.
    level->ChangeGroundYPos(heightChange);
    // The pointer may be null, as the tests further down allow. It is held in this frame for the
    // rest of the ride because RampLoadingCheck gets a bare pointer to the job.
    std::shared_ptr<JobQueueJobs::LevelController_ChangeSite> changeSiteJob =
        level->ChangeSite(targetSite, true, endOfRoad, heightChange, roadBlockRef.Get(), false);
    if (MainCharacterController* player = MainController.Get()) player->DisableShadow();
    const CS rampControl = heightChange < 0 ? CS::DeclineControl : CS::RiseControl;
    ControlState = rampControl;
    currentPosition.z = t->position().z + Movement.z;
    // The share of the slope already behind the character: 0.5 past the edge of a slope of 25
    // gives 0.02. It decides whether the loop is entered at all; inside, progress is computed anew
    // from elapsed time.
    progress = speed * duration > 0 ? (currentPosition.z - edgeZPosition) / (speed * duration) : 0;

    // This also catches the 0 that a standing character produces, which would otherwise be the
    // divisor of elapsed / duration in the loop.
    if (duration <= 0.1f || duration > 10) {
        Varnel::Log::WriteError("Bad duration " + std::to_string(duration) + " rampLength " + std::to_string(rampLength) +
                                " BaseMovementSpeed " + std::to_string(speed));
        duration = 2;
    }

    if (engine::Animator* animator = MyAnimator.Get())
        if (!animator->GetCurrentAnimatorStateInfo(0).IsName("Run")) {
            // Triggers still waiting from a jump or slide are cleared first, so that none of them
            // pulls the animator out of the run on the ramp.
            AnimatorExtensions::ResetAllTriggers(animator);
            SetTriggerWithCape(RunId);
        }
    float elapsed = 0;
    bool startedLoading = false;

    // The ramp: only the routine moves the character.
    while (progress < 1) {
        // A run that is ending cuts the ride short; the steps after the loop still place the
        // character on the new ground and restore camera and flags.
        if (level->RunEndingFlashActive) break;
        // If something takes the ramp control away, elapsed stands still and the character waits
        // where it is until the control returns.
        if (HasControl(ControlState, CS::DeclineControl) || HasControl(ControlState, CS::RiseControl)) {
            elapsed += engine::Time::deltaTime();
            progress = std::min(elapsed / duration, 1.0f);
            const float f = std::max(progress, 0.0f);
            // Height and z share one fraction, so the path is a straight line. From height 0 and z
            // 100 to height 7 and z 124, half time places the character at 3.5 and 112.
            currentPosition.y = rampStartY + (rampEndY - rampStartY) * f;
            currentPosition.z = rampStartZ + f * (rampEndZ - rampStartZ);
            if (progress > 0.5f && !startedLoading) {
                // Awaited once, just past half way. While it waits this loop does not run, so
                // elapsed does not grow and the ride resumes from the same spot.
                co_await RampLoadingCheck(changeSiteJob.get(), endOfRoad, currentPosition, heightChange);
                startedLoading = true;
            }
            t->setPosition(currentPosition);
        }
        // The fade fills the second half of the ride: alpha is 0.5 at progress 0.75 and 0 at the
        // end.
        if (visibilityMat && progress > 0.5f) SetAlpha(visibilityMat.get(), 1 - std::clamp((progress - 0.5f) * 2, 0.0f, 1.0f));
        co_await nullptr;
    }

    // Reached without the check when the loop was left before half way or not entered. The job's
    // flag is set together with the look-ahead grid's reset, so the reset is not repeated here for
    // the same job.
    if (!startedLoading) {
        co_await RampLoadingCheck(changeSiteJob.get(), endOfRoad, currentPosition, heightChange);
        if (changeSiteJob && !changeSiteJob->SliceBuilderResetDone) {
            changeSiteJob->SliceBuilderResetDone = true;
            level->ResetLookAheadGrid(level->CurrentGroundY());
        }
    }

    // Finish on the new ground.
    SetAlpha(visibilityMat.get(), 0);
    // BottomY is asked again after ChangeGroundYPos, so the final height comes from the ground in
    // force now and not from the interpolated ramp.
    currentPosition.y = BottomY();
    t->setPosition(currentPosition);
    Movement.y = 0;
    if (MainCharacterController* player = MainController.Get()) player->EnableShadow(currentPosition);
    RunContext::Current().Cameras().SetCameraActive(originalCamera);
    if (TargetFollower* dolly = RunningCameraDolly()) dolly->TriggerY(rampEndY, true);
    t->setRotation(glm::quat(1, 0, 0, 0));
    CurrentLayer = LAYER::Bottom;
    CurrentLane = targetLane;
    ChangeMovementState(MOVEMENTSTATE::Running);
    if (FirstPerson())
        RunContext::Current().Cameras().Activate(RunCameras::View::FirstPersonRunning);
    // A run that is ending does not get input back.
    ControlState = RunEnding() ? CS::MovementControl : CS::FullControl;
    // Cleared near the end, once position, lane, camera and control are restored, because
    // EnteredLayerChanger accepts a new ride as soon as this is false.
    LaneHeightChangeInProgress = false;
    CollidedOnThisFrame = 0;
}

// The reference to currentPosition and the bare job pointer stay valid across the waits because
// the awaiting routine is suspended and keeps both in its frame. Do not start this as a routine of
// its own with temporaries.
engine::Routine GeneralRunner::RampLoadingCheck(const JobQueueJobs::LevelController_ChangeSite* changeSiteJob, bool endOfRoad,
                                                const glm::vec3& currentPosition, float heightChange) {
    LevelManager* level = LevelManager::Instance();
    if (!level) co_return;
    if (changeSiteJob && changeSiteJob->ChangeSiteOngoing && !endOfRoad) {
        co_await WaitForLevel([changeSiteJob] { return !changeSiteJob->ChangeSiteOngoing; }, Reason::HeightChangeChangeSiteOngoing,
                              0, "the site change");
    } else if (endOfRoad && level->LastActiveBlockPosZ() - currentPosition.z < RampTrackAhead) {
        // With the last active block at z 140 and the character at 112 there are 28 metres, too
        // few; the wait ends once that block lies at 162 or beyond.
        co_await WaitForLevel([level, &currentPosition] { return level->LastActiveBlockPosZ() - currentPosition.z >= RampTrackAhead; },
                              Reason::HeightChangeNotEnoughDistance, 0, "track beyond the ramp");
    }
    level->MinimumDistanceAvailable = LevelManager::MinimumDistanceAvailableDefault;
    // Set again after a possible wait, because the ramp loop moves the character just while one of
    // these two controls is held.
    ControlState = heightChange < 0 ? CS::DeclineControl : CS::RiseControl;
}

// The condition is tested before the first yield, so a level that is ready costs no frame and
// shows no overlay. Unscaled time keeps the limit running while the game's time scale is zero. The
// caller is not told whether the wait succeeded or gave up, and must be able to go on in both
// cases.
engine::Routine GeneralRunner::WaitForLevel(std::function<bool()> ready, Varnel::Base::LoadingScreenReason reason, float showAfter,
                                            const char* what) {
    const float start = engine::Time::unscaledTime();
    bool shown = false;
    while (!ready()) {
        const float waited = engine::Time::unscaledTime() - start;
        if (!shown && waited >= showAfter) {
            SetOverlay(true, reason);
            shown = true;
        }
        if (waited >= LevelWaitLimit) {
            Varnel::Log::WriteError(std::string("Gave up waiting for ") + what + " after " + std::to_string(waited) +
                                    " s; the run goes on. " + LevelManager::GetCurrentBlockString());
            break;
        }
        co_await nullptr;
    }
    if (shown) SetOverlay(false, reason);
}

// Searches two levels below the lane holder and takes the first match, looking at a child and then
// at its own children before moving on to the next child. A null block or holder gives null.
engine::Transform* GeneralRunner::FindVisiblityBlocker(RoadBlock* roadBlock) {
    const engine::Transform* holder = roadBlock ? roadBlock->LaneHolder.Get() : nullptr;
    if (!holder) return nullptr;
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
        const engine::Transform* child = holder->GetChild(i);
        if (engine::Transform* found = VisibilityBlockerOf(child)) return found;
        for (std::size_t j = 0; j < child->childCount(); ++j)
            if (engine::Transform* found = VisibilityBlockerOf(child->GetChild(j))) return found;
    }
    return nullptr;
}

}  // namespace Brivo
