/*
 * Carries out what all movement modes share: it turns sweep hits into collisions, breakages and
 * pick-ups, moves the character between lanes and to the ground, and takes a run through death,
 * revival and end. Contacts enter through OnEnter and OnStay, and a collision that counts cuts
 * down Movement, the displacement of the current frame. An energy death pauses the energy
 * controller until RunContinued, through a delayed ResumeRun, releases it; RunEnded leads to
 * EndRun instead. Awake must come before Init, since it finds the player that Init uses and
 * registers the methods that are later invoked by name.
 */
#include "runner/BaseMovementController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "level/context/RunContext.h"
#include "level/context/RunAudio.h"
#include "playerdata/host/PlayerDataHost.h"
#include "core/config/GameConstant.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetStore.h"
#include "framework/event/EventKit.h"
#include "level/EnergyController.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "core/messages/UIMessage.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/skills/BroosterSkill.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/collectables/Collectable.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/DataHandler.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"
#include "level/tools/GameUtil.h"
#include "level/context/RunCameras.h"

namespace Brivo {

namespace {

std::int32_t Id(const char* name) { return engine::Animator::StringToHash(name); }

// Vectors of 1e-5 or shorter become zero, so a character at rest does not cause a division by zero
// that would put NaN into its displacement.
glm::vec3 NormalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length <= 1e-5f ? glm::vec3(0.0f) : v / length;
}

std::string VectorText(glm::vec3 v) {
    // Output longer than the buffer is cut off by snprintf, which still terminates it.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buffer;
}

// The engine's approximate float equality.
bool Approximately(float a, float b) {
    // The tolerance grows with the operands: around 2.5 it is 2.5e-6. Near zero the tiny fixed
    // term takes over, so that two zeros still compare equal under the strict less-than.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
}

using RUNTIMESTAT = Enums::RUNTIMESTAT;

Varnel::RuntimeStatisticsBase* RunStatistics() { return Varnel::PlayerDataHost::Get().RunStatistics(); }

// Null without a level or without its controller, so callers test the result at each use.
EnergyController* LevelEnergy() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->energyController.Get() : nullptr;
}

// value over the current mission's target; 0 without a mission target.
float MissionFraction(float value) {
    // 30 collected of a target of 120 gives 0.25. The result is not capped: 150 of 120 gives 1.25.
    const DataHandler* data = DataHandler::instance.Get();
    const RuntimeStatisticsData* stats = RuntimeStatisticsData::ThisRun();
    if (!data || !stats) return 0;
    const std::int32_t target = data->GetMissionTargetValue(stats->CurrentMissionIndex);
    return target > 0 ? value / static_cast<float>(target) : 0.0f;
}

// The current character's own hit clip, when its model has one.
void OverrideHitAnimation(MainCharacterController* player) {
    const CharacterInfoAsset* infos = Varnel::PlayerDataHost::Get().Characters();
    if (!player || !infos) return;
    const auto& characters = infos->Characters;
    // The table has no entry for None, so the character with value 1 is at index 0. The unsigned
    // cast turns a value below 1 into a huge index, which the bounds check then rejects.
    const auto index = static_cast<std::size_t>(player->currentCharacter) - 1;
    if (player->currentCharacter == Enums::Character::None || index >= characters.size()) return;
    const auto& model = characters[index].characterModelAsset;
    if (!model || model->customHitAnim.empty()) return;
    player->OverrideAnim("Super_Zib_Hit", engine::AssetStore::Load<engine::AnimationClip>(model->customHitAnim));
}

// Falls back to one default-constructed set of values while no configuration is available, so
// callers can read a field without a null check.
const GeneralConfigsAsset& Tuning() {
    if (const GeneralConfigsAsset* configs = DataHandler::Configs()) return *configs;
    static const GeneralConfigsAsset defaults;
    return defaults;
}

}  // namespace

// Animator calls take these hashes instead of the strings. A name that differs from the animator's
// parameter still compiles, so rename both together.
BaseMovementController::BaseMovementController()
    : ChangeLaneLeftId(Id("ChangeLaneLeft")),
      ChangeLaneRightId(Id("ChangeLaneRight")),
      RunId(Id("Run")),
      SlideId(Id("Slide")),
      JumpId(Id("Jump")),
      JumpTypeID(Id("JumpType")),
      LandId(Id("Land")),
      RollId(Id("Roll")),
      LandQuicklyId(Id("LandQuickly")),
      DropId(Id("Drop")),
      OnGroundId(Id("OnGround")),
      SideCollisionLeftId(Id("SideCollisionLeft")),
      SideCollisionRightId(Id("SideCollisionRight")),
      HasHighJumpId(Id("HasHighJump")),
      DeathId(Id("Death")),
      ContinueId(Id("Continue")),
      EndId(Id("End")),
      HitID(Id("Hit")),
      PrepareID(Id("Prepare")),
      SuperHeroID(Id("SuperHero")),
      GlideID(Id("Glide")),
      CompleteGoalID(Id("Complete_Goal")),
      GoalType(Id("GoalType")),
      RunOnLeftWallId(Id("RunOnLeftWall")),
      RunOnRightWallId(Id("RunOnRightWall")),
      XPositionId(Id("XPosition")),
      StartSuperHeroFlyId(Id("StartSuperHeroFly")),
      JumpToCannonId(Id("JumpToCannon")),
      InCannonId(Id("InCannon")),
      SuperHeroLandId(Id("SuperHeroLand")),
      FlyLoopSpeedId(Id("FlyLoopSpeed")),
      RemoveEyelidsID(Id("RemoveEyelids")),
      RemoveEyesID(Id("RemoveEyes")),
      FreezeEyelidMotionID(Id("FreezeEyelidMotion")),
      EnterBroosterID(Id("EnterBrooster")),
      QuitBroosterID(Id("QuitBrooster")) {}

// --- engine steps ---

void BaseMovementController::Awake() {
    BaseMovementObject::Awake();
    SetActiveCollider(StandCollider.Get());
    // Stunt triggers are in this mask but not in SurroundMask. The ground is in neither;
    // CancelJump casts against it separately.
    CollisionMask = static_cast<engine::LayerMask>(GameConstant::LayerMask_Obstacle | GameConstant::LayerMask_TriggerStunt |
                                                   GameConstant::LayerMask_Collectable | GameConstant::LayerMask_Ramp);
    SurroundMask = static_cast<engine::LayerMask>(GameConstant::LayerMask_Collectable | GameConstant::LayerMask_Obstacle |
                                                  GameConstant::LayerMask_Ramp);
    MainController = gameObject()->GetComponentInChildren<MainCharacterController>(true);
    // Delayed calls go by name.
    RegisterMethod("SetDefaultMovementState", [this] { SetDefaultMovementState(); });
    // The strings must equal those given to Invoke in CancelJump, RunContinued and RunEnded. The
    // lambdas call virtual methods, so a delayed call also reaches a mode's override.
    RegisterMethod("ResumeRun", [this] { ResumeRun(); });
    RegisterMethod("EndRun", [this] { EndRun(); });
}

void BaseMovementController::Start() { AdjustCameraToCurrentLane(); }

void BaseMovementController::Update() { BaseMovementObject::Update(); }

void BaseMovementController::LateUpdate() {
    // Reaching the height stored in rampHeight ends the climb. With a time scale of zero the test
    // is skipped, so a paused game does not change the ramp state.
    if (IsOnRamp && engine::Time::timeScale() > 0 && MyTransform.Get() && MyTransform.Get()->position().y >= rampHeight)
        ExitRamp();
    // Runs before the base step, so that step no longer sees a ramp that has gone.
    LeaveVanishedRamp();
    BaseMovementObject::LateUpdate();
}

void BaseMovementController::InitSettings(BaseMovementSettings& settings) {
    BaseMovementObject::InitSettings(settings);
    // Null when the settings are of another type; SetForwardRotation then does nothing and the
    // transition jump lands at once. The pointer is not owned, so the settings must outlive their
    // use here.
    TransitionSettings = dynamic_cast<MovementSettings*>(&settings);
}

void BaseMovementController::OnEnter(const engine::RaycastHit& hit) {
    // The collision check comes first, so it sees IsOnRamp as it was before the ramp check for
    // this same hit.
    CheckCollisionHit(hit);
    CheckRampHit(hit);
    CheckCollectableHit(hit);
}

void BaseMovementController::OnExit(engine::Collider*) {}

// Repeats the checks of OnEnter while contact lasts, because a contact ignored at first can start
// to count later, for instance when the character begins to move sideways into a ramp it was
// running beside.
void BaseMovementController::OnStay(const engine::RaycastHit& hit) {
    CheckCollisionHit(hit);
    CheckRampHit(hit);
    CheckCollectableHit(hit);
}

void BaseMovementController::CheckHighGround() {}

// --- enabling ---

void BaseMovementController::DisableController() { setEnabled(false); }

void BaseMovementController::EnableController(float initDistance) {
    // Enabled before Init, so the virtual setup of the mode runs on an enabled component.
    setEnabled(true);
    Init(initDistance);
}

void BaseMovementController::Init(float) {
    // Relies on MainController from Awake; without a player the clip override is skipped.
    OverrideHitAnimation(MainController.Get());
    if (const LevelManager* level = LevelManager::Instance())
        if (const MainCharacterController* player = level->MainCharacterController.Get()) MyAnimator = player->MyAnimator;
    // Needs the animator taken from the level's player just above, as it is that animator's
    // transform that gets rotated.
    SetForwardRotation();
    if (engine::Animator* animator = MyAnimator.Get()) animator->SetBool(OnGroundId, true);
    ResetState();
}

void BaseMovementController::SetForwardRotation() {
    engine::Animator* animator = MyAnimator.Get();
    if (!animator || !TransitionSettings) return;
    // Only the pitch comes from the settings, in degrees; yaw and roll are set back to zero.
    animator->transform()->setRotation(glm::quat(glm::radians(glm::vec3(TransitionSettings->CharacterForwardRotation, 0, 0))));
}

// --- cameras and animator ---

void BaseMovementController::AdjustCameraToLane(::Enums::LANE lane) {
    RunCameras& cameras = RunContext::Current().Cameras();
    switch (lane) {
        case ::Enums::LANE::Middle: cameras.Activate(RunCameras::View::Middle); break;
        case ::Enums::LANE::Right: cameras.Activate(RunCameras::View::Right); break;
        case ::Enums::LANE::Left: cameras.Activate(RunCameras::View::Left); break;
    }
}

void BaseMovementController::AdjustCameraToCurrentLane() { AdjustCameraToLane(CurrentLane); }

void BaseMovementController::SetHighJumpStatus(bool enabled) {
    if (engine::Animator* animator = MyAnimator.Get()) animator->SetBool(HasHighJumpId, enabled);
    if (MainCharacterController* player = MainController.Get()) player->SetCapeBool(HasHighJumpId, enabled);
}

void BaseMovementController::SetDefaultMovementState() { ChangeMovementState(MOVEMENTSTATE::Running); }

void BaseMovementController::PlayDeathAnim() {
    // Control and displacement are cleared along with the animation, so input or a leftover
    // movement does not carry the dead character on.
    ControlState = CONTROLSTATE::NoControl;
    Movement = glm::vec3(0.0f);
    if (engine::Animator* animator = MyAnimator.Get()) {
        // Triggers stay set until a transition consumes them, so a pending jump or slide could
        // otherwise play after the death.
        AnimatorExtensions::ResetAllTriggers(animator);
        animator->SetTrigger(DeathId);
    }
    if (MainCharacterController* player = MainController.Get()) player->SetCapeTrigger("Pose");
}

// --- landing and lanes ---

void BaseMovementController::CancelJump(float transitionDuration, bool setDefaultMovementState) {
    engine::Animator* animator = MyAnimator.Get();
    // On the ground nothing happens at all: movement is not stopped and the default state is not
    // set, even if it was asked for.
    if (animator && animator->GetBool(OnGroundId)) return;
    ForceStopAllMovement();
    if (animator) animator->SetBool(OnGroundId, true);
    if (MainCharacterController* player = MainController.Get()) player->SetCapeBool(OnGroundId, true);

    engine::Transform* t = MyTransform.Get();
    if (!t) return;
    const glm::vec3 position = t->position();
    const LevelManager* level = LevelManager::Instance();
    const float groundY = level ? level->CurrentGroundY() : 0.0f;
    const glm::vec3 standCenter = StandCollider.Get() ? StandCollider.Get()->center() : glm::vec3(0.0f);
    // The cast starts at the standing collider's centre, moved back by 0.3, and not at the feet,
    // which may already be level with the surface.
    const glm::vec3 from = position + standCenter + glm::vec3(0, 0, -0.3f);
    engine::RaycastHit ground;
    float targetY = groundY;
    // Ground counts only above the level's own height. With groundY 0, a surface at 1.2 gives a
    // landing at 1.2, while one at -3 leaves the target at 0.
    if (engine::Physics::Linecast(from, from + glm::vec3(0, -20, 0), ground,
                                  static_cast<engine::LayerMask>(GameConstant::LayerMask_Ground)) &&
        ground.point.y > groundY)
        targetY = ground.point.y;

    if (transitionDuration <= 0.01f) {
        t->setPosition({position.x, targetY, position.z});
        if (setDefaultMovementState) SetDefaultMovementState();
    } else {
        GameUtil::TransitionToPosition(t, {position.x, targetY, position.z}, transitionDuration);
        // Delayed by the length of the move, so the running state begins when the character
        // arrives and not in mid-air.
        if (setDefaultMovementState) Invoke("SetDefaultMovementState", transitionDuration);
    }
}

void BaseMovementController::WarpToLane(::Enums::LANE targetLane, float transitionDuration) {
    engine::Transform* t = MyTransform.Get();
    if (!t) return;
    const float x = LevelManager::GetLaneXPos(targetLane, 1);
    const glm::vec3 position = t->position();
    // Both tests are needed: during a lane change the lane can already be the target while x is
    // still on its way. Returning here leaves the current movement untouched.
    if (targetLane == CurrentLane && Approximately(x, position.x)) return;
    ForceStopAllMovement();
    // All three are set together, so no earlier lane request remains to pull the character away
    // after the warp.
    PreviousLane = CurrentLane = RequestedLane = targetLane;
    if (transitionDuration <= 0.01f)
        t->setPosition({x, position.y, position.z});
    else
        GameUtil::TransitionToPosition(t, {x, position.y, position.z}, transitionDuration);
}

// --- hits ---

void BaseMovementController::ShortenMovement(float hitDistance) {
    // With Movement (0.3, 0, 0.4), a hit at 0.35 and a threshold of 0.1, d is 0.25 and the
    // direction (0.6, 0, 0.8), so x becomes 0.15 while z stays 0.4. A hit closer than the
    // threshold gives zero, never a push backwards.
    const float d = hitDistance > hitThreshold ? hitDistance - hitThreshold : 0.0f;
    const glm::vec3 n = NormalizedOrZero(Movement);
    Movement.x = n.x * d;
    Movement.y = n.y * d;
}

void BaseMovementController::CheckCollisionHit(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider.Get();
    engine::Transform* t = MyTransform.Get();
    if (!collider || !t) return;
    const int layer = collider->gameObject()->layer();
    LaneObject* obstacle = GameUtil::GetLaneObjectFromCollider(collider);
    // Comes before the layer tests, so an obstacle broken in giant mode neither stops the
    // character nor counts as a collision.
    if (CheckBroosterState(obstacle)) return;

    const glm::vec3 position = t->position();
    if (layer == GameConstant::layer_Ramp && !IsOnRamp) {
        // A ramp met from the side.
        if (CollidedOnThisFrame > 0) return;
        // The side of the hit point must match the sign of Movement.x. With the character at x 0
        // and the hit at 0.4, a movement of 0.05 counts and -0.05 does not; the 0.001 margin
        // ignores drift.
        const bool towards = (hit.point.x < position.x && Movement.x < -0.001f) || (hit.point.x > position.x && Movement.x > 0.001f);
        if (!towards) return;
        if (!obstacle) {
            Varnel::Log::WriteError("LaneObject not found " + Varnel::Tools::getFullPath(collider->gameObject()));
            return;
        }
        const float footY = position.y + Movement.y;
        // Starts 10 above the feet, over the middle of the ramp and at the z reached after this
        // frame's movement. With a length of 20 it finds surfaces up to 10 above or below the
        // feet.
        const glm::vec3 from(collider->transform()->position().x, footY + 10, position.z + Movement.z);
        engine::RaycastHit top;
        // Feet at 0 and a ramp surface at 0.3 give a step of 0.3. A miss gives 0.
        const float step = collider->Raycast(from, {0, -1, 0}, top, 20) ? top.point.y - footY : 0.0f;
        if (step < Tuning().RampSideHitMaxStep) {
            // Low enough to step up onto the ramp's side.
            t->setPosition(position + glm::vec3(0, step, 0));
            return;
        }
        // While this is above zero, further side hits on ramps and hits on obstacles are skipped,
        // so one frame does not punish the character twice.
        CollidedOnThisFrame = 1;
        SideCollision(obstacle);
    } else if (layer == GameConstant::layer_Obstacle && CollidedOnThisFrame <= 0) {
        if (IsOnRamp) {
            // Down at the bottom layer the ramp no longer shields the character: a running one
            // leaves it, and the obstacle is then handled as a normal hit.
            if (position.y <= LevelManager::GetLayerYPos(LAYER::Bottom)) {
                if (MovementState == MOVEMENTSTATE::Running) ExitRamp();
            } else if (const engine::Transform* parent = collider->transform()->parent()) {
                // An obstacle part of the ramp itself is ignored while on it.
                const engine::BoxCollider* box = parent->gameObject()->GetComponent<engine::BoxCollider>();
                if (box && parent->gameObject()->layer() == GameConstant::layer_Ramp) return;
            }
        }
        // Set before ProcessHit, so the collision is already recorded while the obstacle reacts.
        CollidedOnThisFrame = 1;
        if (obstacle)
            obstacle->ProcessHit(*this, hit);
        else
            Varnel::Log::WriteError(collider, "No LaneObject script found from the obstacle.");
    } else {
        return;
    }
    // Reached only by hits that counted. An obstacle without a LaneObject gets here too, so it
    // still blocks the way although nothing processed it.
    ShortenMovement(hit.distance);
}

bool BaseMovementController::CheckBroosterState(LaneObject* obstacle) {
    // Objects with a BreakPoint of 0 cannot be broken this way and fall through to the normal
    // collision handling.
    if (!Varnel::Skills::BroosterSkill::BroosterActive || !obstacle || obstacle->BreakPoint == 0) return false;
    obstacle->ProcessHitOwnerByBrooster();
    const float z = MyTransform.Get() ? MyTransform.Get()->position().z : 0.0f;
    if (LevelManager* level = LevelManager::Instance())
        level->DisableSingleLaneObjectsInCurrentBlockAsync(obstacle, z + Tuning().ResumeRunCutOffDistance, true, false, true);
    if (Varnel::RuntimeStatisticsBase* stats = RunStatistics()) {
        stats->AddValue(RUNTIMESTAT::CountBreakPoints, obstacle->BreakPoint);
        // Read back after adding, so the published count includes this obstacle: 12 before and 3
        // points now publish 15. The energy receives the fraction for that running total, not for
        // the 3 points alone; with a target of 60 it is 0.25.
        const std::int32_t broken = stats->GetValue(RUNTIMESTAT::CountBreakPoints);
        MorvaneEvent::EventKit::Publish(UIMessage::DoubleModeChange(broken));
        stats->AddValue(RUNTIMESTAT::CountMissionItemCollected, obstacle->BreakPoint);
        if (EnergyController* energy = LevelEnergy()) energy->AdjustEnergy(EnergyType::Mission_Get_BreaksPoints, MissionFraction(static_cast<float>(broken)));
    }
    return true;
}

void BaseMovementController::CheckCollectableHit(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider.Get();
    if (!collider || collider->gameObject()->layer() != GameConstant::layer_Collectable) return;
    engine::SceneObject* object = collider->gameObject();
    Collectable* collectable = object->GetComponent<Collectable>();
    // The placement already reports a pick-up without its component.
    if (!collectable) return;
    // A cast can still return a collider whose object was put away; that is logged with both
    // positions and not collected.
    if (object->activeInHierarchy()) {
        collectable->CollectedByPlayer();
        return;
    }
    const glm::vec3 mine = MyTransform.Get() ? MyTransform.Get()->position() : glm::vec3(0.0f);
    Varnel::Log::WriteError("Hit inactive collider " + Varnel::Tools::getFullPath(object) + " myPos " + VectorText(mine) + " collectablePos " +
                            VectorText(object->transform()->position()));
}

// --- life and end of run ---

void BaseMovementController::TargetReached() {}
// Like the hooks beside it, empty but not pure, so a mode overrides only the events it responds
// to.
void BaseMovementController::CollisionDeath() {}
void BaseMovementController::DropDownDeath() {}

bool BaseMovementController::CheckCollisionEnergyDeath() {
    const EnergyController* energy = LevelEnergy();
    const Varnel::RuntimeStatisticsBase* stats = RunStatistics();
    const float life = stats ? stats->GetFloatValue(RUNTIMESTAT::CountLifeRemain) : 0.0f;
    // Survival takes both: with power left but a life of 0 the character still dies. A missing
    // controller or missing statistics count as nothing left.
    if (energy && energy->HasEnergyLeft(EnergyType::Power) && life > 0) return false;
    EnergyDeath(false);
    return true;
}

void BaseMovementController::CheckMissionEnergyDeath() {
    const EnergyController* energy = LevelEnergy();
    // Only the timed mission energy matters here; power and remaining life are not consulted.
    if (energy && energy->HasEnergyLeft(EnergyType::Mission_Refill_Timed)) return;
    EnergyDeath(true);
}

void BaseMovementController::EnergyDeath(bool missionOutOfEnergy) {
    using Situation = MainCharacterController::EndGameSituation;
    ChangeMovementState(MOVEMENTSTATE::Dead);
    if (MainCharacterController* player = MainController.Get())
        player->ZeroEnergy(missionOutOfEnergy ? Situation::MissionOutOfEnergy : Situation::Collision);
    // Uses the lane nearest to the actual x, because death can come between two lanes, where
    // CurrentLane need not match the position.
    if (MyTransform.Get()) AdjustCameraToLane(LevelManager::GetClosestLane(MyTransform.Get()->position().x));
    // Keeps energy from changing while the character is dead; ResumeRun lifts the pause.
    if (EnergyController* energy = LevelEnergy()) energy->paused = true;
}

void BaseMovementController::RunContinued() {
    if (engine::Animator* animator = MyAnimator.Get()) animator->SetTrigger(ContinueId);
    // Leaves the continue animation one second before control returns.
    Invoke("ResumeRun", 1.0f);
}

void BaseMovementController::ResumeRun() {
    SpeedUpModifier = 1;
    ControlState = CONTROLSTATE::FullControl;
    const float z = MyTransform.Get() ? MyTransform.Get()->position().z : 0.0f;
    // Clears the objects just ahead of the character, so the revived run does not begin by hitting
    // what ended it.
    if (LevelManager* level = LevelManager::Instance())
        level->DisableLaneObjectsInCurrentBlockAsync(z + Tuning().ResumeRunCutOffDistance, true, false, true);
    if (EnergyController* energy = LevelEnergy()) energy->paused = false;
    if (Varnel::Skills::FirstPersonSkill::FirstPersonActive)
        RunContext::Current().Cameras().Activate(RunCameras::View::FirstPersonRunning);
    // One second of protection covers whatever was not cleared or comes right after.
    if (MainCharacterController* player = MainController.Get()) player->SetInvulnerable(1.0f);
}

void BaseMovementController::RunEnded() {
    engine::Animator* animator = MyAnimator.Get();
    if (animator) animator->SetTrigger(EndId);
    // The delay is the length of the closing death clip, so the settlement panel does not cover
    // it.
    Invoke("EndRun", AnimatorExtensions::GetAnimationClipLength(animator, "Super_Zib_Death_Phase_3_End"));
    RunContext::Current().Audio().playEffectClip(AudioEffectClips::Fail, true);
}

void BaseMovementController::EndRun() {
    // The level ends its run before the panel opens.
    if (LevelManager* level = LevelManager::Instance()) level->RunEnded();
    MainCharacterController::OpenSettlementPanel();
}

void BaseMovementController::Continue() {
    // Restores state and control only. Unlike ResumeRun, it leaves obstacles, paused energy and
    // invulnerability as they are.
    ChangeMovementState(MOVEMENTSTATE::Running);
    ControlState = CONTROLSTATE::FullControl;
}

// --- giant mode ---

void BaseMovementController::EnterBroosterModeRoutine(float colHeight, float colWidth) {
    // The entry flag is cleared as the new size is applied, so the animator does not go into the
    // entry animation again.
    if (engine::Animator* animator = MyAnimator.Get()) animator->SetBool(EnterBroosterID, false);
    SetCharacterHeight(colHeight);
    SetCharacterWidth(colWidth);
}

void BaseMovementController::QuitBroosterModeRoutine() {
    // The normal size is written out here and not remembered on entry, so a change to the
    // character's standard collider size must be repeated here.
    SetCharacterHeight(1);
    SetCharacterWidth(0.52f);
}

// --- start and transitions ---

BaseMovementController::UPDATE_STATUS BaseMovementController::SlowStart() {
    // Once Done is reached the start check is not called again; after any other result the next
    // call asks again.
    if (HasStarted) return UPDATE_STATUS::Done;
    const UPDATE_STATUS r = CheckStartStatus();
    if (r == UPDATE_STATUS::Done) HasStarted = true;
    return r;
}

void BaseMovementController::TransitionToMode(glm::vec3 targetPosition) {
    // Returns before the jump is over; the routine gives full control back on landing.
    engine::StartRoutine(engine::Ref<engine::Component>(this), PerformTransitionJump(targetPosition));
}

engine::Routine BaseMovementController::PerformTransitionJump(glm::vec3 endPosition) {
    ControlState = CONTROLSTATE::MovementControl;
    const float startTime = engine::Time::time();
    engine::Transform* t = MyTransform.Get();
    if (!t) co_return;
    const glm::vec3 start = t->position();
    const float speed = TransitionSettings ? TransitionSettings->MovementSpeed : 0.0f;
    // The forward distance sets the time: 10 metres at a speed of 20 take 0.5 seconds. A target
    // behind the character gives a negative duration.
    const float duration = speed > 0 ? (endPosition.z - start.z) / speed : 0.0f;
    while (true) {
        // Fetched again on each pass, since the transform may be destroyed while the routine is
        // suspended.
        t = MyTransform.Get();
        if (!t) co_return;
        // A zero or negative duration lands at once.
        const float progress = duration > 0 ? (engine::Time::time() - startTime) / duration : 1.0f;
        const float clamped = std::clamp(progress, 0.0f, 1.0f);
        glm::vec3 position = t->position();
        // The sideways part is added to Movement as the gap to the interpolated x, so it joins the
        // frame's displacement instead of setting the position directly.
        Movement.x += (start.x + (endPosition.x - start.x) * clamped) - position.x;
        // The share is taken of the height still missing, so the curve is not linear. From 0 to 4,
        // a step at progress 0.5 gives 2 and one at 0.75 gives 3.5; at 1 the end height is reached
        // whatever the earlier steps were.
        position.y += clamped * (endPosition.y - position.y);
        t->setPosition(position);
        if (progress >= 1) {
            ControlState = CONTROLSTATE::FullControl;
            co_return;
        }
        co_await nullptr;
    }
}

void BaseMovementController::CheckStartingBlockSpeedup() {
    LevelManager* level = LevelManager::Instance();
    MainCharacterController* player = MainController.Get();
    // Each call uses up one pending speed-up: with a count of 2, two calls raise the speed and the
    // third checks the minimum speed instead. The count also drops when there is no player.
    if (level && level->nextStartBlockIncreasesSpeedPlayer > 0) {
        --level->nextStartBlockIncreasesSpeedPlayer;
        if (player) player->IncreaseSpeed(true);
    } else if (player) {
        player->CheckMinSpeedReached();
    }
}

}  // namespace Brivo
