// The default runner's reaction to the level triggers its sweep hits: junctions, ramps to another
// layer, holes, game-mode changes, a site's starting block, camera moves, tutorial prompts, stunt
// areas and site teleports.
#include "runner/GeneralRunner.h"

#include <climits>
#include <cmath>
#include <string>

#include "core/config/GameConstant.h"
#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/tools/Tools.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "level/building/LevelTrigger.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"
#include "runner/GeneralRunnerSupport.h"
#include "runner/MainCharacterController.h"
#include "runmodes/TutorialSystem.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "level/context/RunCameras.h"
#include "core/cameras/TargetFollower.h"

namespace Brivo {

namespace {

using namespace GeneralRunnerSupport;
using GT = Enums::GLOBALTYPE;
using CS = BaseMovementObject::CONTROLSTATE;

// Far enough up a lane object's tree to reach its road block from any trigger in it.
constexpr std::int32_t kParentSearchDepth = 32;

}  // namespace

// The base class handles the hit only if dispatch allows it. The enabled and collider checks come
// after dispatch, so a handler that switched this runner off or removed the collider also ends
// processing here.
void GeneralRunner::OnEnter(const engine::RaycastHit& hit) {
    if (!DispatchTrigger(hit)) return;
    if (enabled() && hit.collider.Get()) BaseMovementController::OnEnter(hit);
}

// Returns false only when the hole handler has warped the runner away, which makes the hit stale.
// Hits that are not triggers, incomplete triggers and unknown types all return true and go on to
// the base class.
bool GeneralRunner::DispatchTrigger(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider.Get();
    engine::Transform* hitTransform = hit.transform();
    if (!collider || !hitTransform) return true;
    // Tests the collider's layer as a bit of the mask: layer 9 becomes 1 << 9 = 512 and passes
    // only if the mask contains that bit.
    if ((GameConstant::LayerMask_TriggerStunt & (1 << collider->gameObject()->layer())) == 0) return true;

    // The trigger must sit on the hit object itself, while the lane object and road block may be
    // on an ancestor. A missing lane object is not rejected below, so laneObject can be null in
    // the handlers that receive it.
    LevelTrigger* trigger = hitTransform->gameObject()->GetComponent<LevelTrigger>();
    LaneObject* laneObject = Varnel::Tools::FindComponentInParentHierarchy<LaneObject>(hitTransform, kParentSearchDepth);
    RoadBlock* roadBlock = Varnel::Tools::FindComponentInParentHierarchy<RoadBlock>(hitTransform, kParentSearchDepth);
    auto* box = dynamic_cast<engine::BoxCollider*>(collider);
    if (!trigger || !roadBlock || !box || !roadBlock->MyBlockTemplate) {
        Varnel::Log::WriteError(std::string("Trigger hit without ") +
                                (!trigger ? "a LevelTrigger" : !roadBlock ? "a road block above it" : !box ? "a box collider" : "a block template") +
                                ", ignored: path " + Varnel::Tools::getFullPath(hitTransform));
        return true;
    }

    const BlockGroupSO::BlockTemplate& block = *roadBlock->MyBlockTemplate;
    engine::Transform* t = MyTransform.Get();
    const glm::vec3 position = t ? t->position() : glm::vec3(0.0f);
    const glm::vec3 triggerPosition = collider->transform()->position();
    const float edgeZPosition = triggerPosition.z;
    // Box centre and size are local values added straight to world positions here and below, which
    // presumes a trigger without rotation or scale.
    const ::Enums::LANE targetLane = LevelManager::GetClosestLane(box->center().x + hitTransform->position().x);
    // Distance along z from the runner to the far edge of the box. With centre 1, size 4, trigger
    // at 100 and runner at 98 it is 1 + 2 + 100 - 98 = 5; it turns negative once the runner is
    // past that edge.
    const float changeDistance = box->center().z + box->size().z / 2 + triggerPosition.z - position.z;
    const GT type = trigger->GlobalType;
    // A block with turns both ways leads to two sites. Its right trigger takes the second one; its
    // left trigger, and triggers on other blocks, take the first.
    const Enums::Site site = block.BlockType == Enums::BlockType::Junction_LeftAndRight && type == GT::Junction_Right
                                 ? block.TargetSite2
                                 : block.TargetSite;
    LevelManager* level = LevelManager::Instance();
    MainCharacterController* player = MainController.Get();

    switch (type) {
        // Listed without a reaction so that they don't reach the error in the default case.
        case GT::MainCharacter:
        case GT::GameModeLoader:
        case GT::EndTrigger: break;
        case GT::Junction_Right:
        case GT::Junction_Left:
            EndStunt(false);
            ControlState = CS::NoControl;
            // Obstacles are ignored until the turn resets this.
            CollidedOnThisFrame = INT_MAX;
            if (level) level->JunctionEntered(type, roadBlock->MyBlockPromise, site);
            break;
        case GT::Lane_Down:
        case GT::Lane_Up:
            EnteredLayerChanger(targetLane, trigger->TargetSite, trigger->CustomValue, edgeZPosition, laneObject);
            break;
        case GT::Hole:
            if (!HandleHoleTrigger(*trigger, *roadBlock, changeDistance)) return false;
            break;
        case GT::GameModeChanger: {
            // Both late stunt states count as being in the area, so the superhero change is
            // skipped there too. A skipped change leaves the stunt, the movement and the activator
            // untouched.
            const bool superHeroInStuntArea =
                trigger->TargetGameMode == Enums::GameMode::SuperHero && InStuntArea != ::Enums::InStuntAreaState::No;
            if (superHeroInStuntArea || RunEnding()) break;
            EndStunt(false);
            ForceStopAllMovement();
            // Stored before the level call, so the activating trigger is already in place while
            // the mode changes.
            if (player) player->GameModeActivator = trigger;
            if (level) level->ChangeGameMode(trigger->TargetGameMode, changeDistance);
            break;
        }
        case GT::GameModeEnd:
            if (player) player->GameModeActivator = trigger;
            if (level) level->EndGameMode(changeDistance);
            break;
        case GT::StartingBlockTrigger: {
            const auto sites = RunContext::Current().Resources().SiteTemplates();
            const auto index = static_cast<std::size_t>(site);
            // A site outside the table, including a negative value that turns huge in the cast,
            // yields a null template, which is still passed on.
            std::shared_ptr<SiteTemplate> siteTemplate = index < sites.size() ? sites[index] : nullptr;
            HandleTrigger_StartingBlockTrigger(block.Site, siteTemplate);
            break;
        }
        case GT::CameraLookUpTrigger:
            RunContext::Current().Cameras().Activate(RunCameras::View::LookAtDistance);
            // Control stays reduced until a camera return trigger restores full control, so the
            // two triggers belong in pairs.
            ControlState = CS::MovementControl;
            PlayEffectClip(AudioEffectClips::Enter, true);
            break;
        case GT::CameraReturnTrigger:
            ControlState = CS::FullControl;
            if (Varnel::Skills::FirstPersonSkill::FirstPersonActive) AdjustCameraToCurrentLane();
            StuntCameraCleanup();
            break;
        case GT::WaitForSwipeUpTrigger:
        case GT::WaitForSwipeDownTrigger:
        case GT::WaitForSwipeLeftTrigger:
        case GT::WaitForSwipeRightTrigger:
            if (TutorialSystem* tutorial = TutorialSystem::Instance()) tutorial->StartWaitingForInput(type, true);
            break;
        case GT::TutorialDoneTriggerStage0:
        case GT::TutorialStartTriggerStage0:
            if (TutorialSystem* tutorial = TutorialSystem::Instance()) tutorial->TriggerTutorialDone(type);
            break;
        case GT::StuntTrigger: HandleTrigger_StuntTrigger(collider, roadBlock); break;
        case GT::StuntEndTrigger: HandleTrigger_StuntEndTrigger(); break;
        case GT::CameraDownTrigger: {
            const float ground = LevelManager::GetGroundYPos();
            // With the ground at 0, a runner at 2.9 gets the lowered camera and one at 3 does not,
            // unless a drop is in progress; then height is irrelevant.
            if (position.y < ground + 3 || DropInProgress) {
                SetCameraOffset(glm::vec3(0, -2, 0));
                if (TargetFollower* dolly = RunningCameraDolly()) dolly->TriggerY(ground, false);
            }
            break;
        }
        case GT::Trigger_SiteChangeTeleport: StartOwned(PerformSiteChangeTeleport(site, PreviousLane, laneObject)); break;
        // An unknown type is only reported; the base class still receives the hit.
        default:
            Varnel::Log::WriteError("Unhandled trigger hit " + Enums::ToString(type) + " path " + Varnel::Tools::getFullPath(hitTransform));
            break;
    }
    return true;
}

// Three outcomes, tried in order: an invulnerable character is warped onward, a touch near the far
// edge becomes a roll, and anything else is a deadly drop. Only the first returns false.
bool GeneralRunner::HandleHoleTrigger(const LevelTrigger& trigger, const RoadBlock& roadBlock, float changeDistance) {
    MainCharacterController* player = MainController.Get();
    if (player && player->isInvulnerable) {
        // 100 is the starting value of the counter that limits repeated warps when a spot turns
        // out to be another hole.
        player->MoveToSafeContinueSpot(100);
        return false;
    }
    const float threshold = Settings ? Settings->SafeEdgeThreshold : 1.0f;
    // With a threshold of 1, a remaining distance of 0.6 gives the roll and 3 gives the drop. A
    // free-falling runner gets no such rescue at either distance.
    if (changeDistance < threshold && MovementState != MOVEMENTSTATE::FreeFalling) {
        // Touching the hole this close to its far edge: caught with a roll instead of a fall.
        LaneChangeRequestPending = false;
        // Pending lane change and jump requests are dropped so that they can't compete with the
        // roll requested below.
        JumpRequestPending = false;
        JumpInterruptionPending = true;
        RollRequestPending = true;
        ChangeMovementState(MOVEMENTSTATE::QuickLanding);
        // Counts as a side hit, with null because no obstacle took part.
        if (player) player->SideCollision(nullptr);
        return true;
    }
    LevelManager* level = LevelManager::Instance();
    const engine::Transform* t = MyTransform.Get();
    if (level && t && trigger.effectType != EffectTemplates::None)
        level->PlayEffectUnpooled(trigger.effectType, t->position() + 2.0f * Movement, nullptr, nullptr, 0);
    if (player) player->ZeroEnergy(MainCharacterController::EndGameSituation::Drop);
    if (level) {
        level->reasonOfDeath = LevelManager::ReasonOfDeath_Hole;
        const engine::Transform* blockTransform = roadBlock.transform();
        // Kept relative to the block, so it doesn't depend on where the block lies: a trigger at z
        // 105 in a block at z 100 stores 5.
        level->reasonOfDeathOffset =
            trigger.transform()->position() - (blockTransform ? blockTransform->position() : glm::vec3(0.0f));
    }
    CollidedOnThisFrame = 1;
    return true;
}

void GeneralRunner::HandleTrigger_StartingBlockTrigger(Enums::Site siteEncountered, std::shared_ptr<SiteTemplate> targetSiteTemplate) {
    // Runs even without a level; only the fog change needs one.
    CheckStartingBlockSpeedup();
    if (LevelManager* level = LevelManager::Instance()) level->ChangeFogSiteTemplate(targetSiteTemplate, siteEncountered);
}

// Sets the running camera's offset on all three axes, but switches the offset type of Y alone. An
// offset of (0, -2, 0) has length 2, so Y becomes Fixed at -2; a zero vector turns the Y offset
// off.
void GeneralRunner::SetCameraOffset(glm::vec3 offset) {
    TargetFollower* dolly = RunningCameraDolly();
    if (!dolly) return;
    TargetFollower::CameraSettings& s = dolly->Settings;
    using Offset = TargetFollower::Axis::OffsetType;
    if (Approximately(glm::length(offset), 0)) {
        s.Y.Offset = Offset::NoOffset;
    } else {
        s.Y.Offset = Offset::Fixed;
        // Changed only in mid-jump or mid-drop. Clearing the offset later leaves this value as it
        // is.
        if (JumpInProgress || DropInProgress) s.Y.Smoothening = 20;
    }
    s.X.OffsetValue = offset.x;
    s.Y.OffsetValue = offset.y;
    s.Z.OffsetValue = offset.z;
}

// Nothing starts it: the movement tracking it would do is read by nobody.
engine::Routine GeneralRunner::PerformMovementStateTracking() { co_return; }

}  // namespace Brivo
