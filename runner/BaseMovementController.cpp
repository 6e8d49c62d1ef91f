#include "runner/BaseMovementController.h"

#include "engine/animation/Animator.h"

namespace Brivo {

namespace {
std::int32_t Id(const char* name) { return engine::Animator::StringToHash(name); }
}  // namespace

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

void BaseMovementController::Awake() { BaseMovementObject::Awake(); }
void BaseMovementController::Start() { AdjustCameraToCurrentLane(); }
void BaseMovementController::Update() { BaseMovementObject::Update(); }
void BaseMovementController::LateUpdate() { BaseMovementObject::LateUpdate(); }
void BaseMovementController::InitSettings(BaseMovementSettings& settings) {
    BaseMovementObject::InitSettings(settings);
    TransitionSettings = dynamic_cast<MovementSettings*>(&settings);
}
void BaseMovementController::OnEnter(const engine::RaycastHit&) {}
void BaseMovementController::OnExit(engine::Collider*) {}
void BaseMovementController::OnStay(const engine::RaycastHit&) {}
void BaseMovementController::CheckHighGround() {}
void BaseMovementController::DisableController() { setEnabled(false); }
void BaseMovementController::Init(float) {}
void BaseMovementController::AdjustCameraToLane(::Enums::LANE) {}
void BaseMovementController::AdjustCameraToCurrentLane() { AdjustCameraToLane(CurrentLane); }
void BaseMovementController::SetHighJumpStatus(bool) {}
void BaseMovementController::CancelJump(float, bool) {}
void BaseMovementController::SetDefaultMovementState() { ChangeMovementState(MOVEMENTSTATE::Running); }
void BaseMovementController::WarpToLane(::Enums::LANE, float) {}
void BaseMovementController::PlayDeathAnim() {}
void BaseMovementController::CancelFreeFallingForRampEnter(const engine::RaycastHit&) {}
void BaseMovementController::EnterRamp(const engine::RaycastHit&) {}
void BaseMovementController::ExitRamp() {}
void BaseMovementController::TargetReached() {}
void BaseMovementController::CollisionDeath() {}
void BaseMovementController::DropDownDeath() {}
void BaseMovementController::RunContinued() {}
void BaseMovementController::ResumeRun() {}
void BaseMovementController::RunEnded() {}
void BaseMovementController::EndRun() {}
bool BaseMovementController::PerformPunch(LaneObject*) { return false; }

void BaseMovementController::EnableController(float initDistance) {
    setEnabled(true);
    Init(initDistance);
}
void BaseMovementController::SetForwardRotation() {}
BaseMovementController::UPDATE_STATUS BaseMovementController::SlowStart() {
    if (HasStarted) return UPDATE_STATUS::Done;
    const UPDATE_STATUS r = CheckStartStatus();
    if (r == UPDATE_STATUS::Done) HasStarted = true;
    return r;
}
void BaseMovementController::TransitionToMode(glm::vec3) {}
engine::Routine BaseMovementController::PerformTransitionJump(glm::vec3) { co_return; }
void BaseMovementController::CheckStartingBlockSpeedup() {}
bool BaseMovementController::CheckCollisionEnergyDeath() { return false; }
void BaseMovementController::CheckMissionEnergyDeath() {}
void BaseMovementController::Continue() {}
bool BaseMovementController::CheckBroosterState(LaneObject*) { return false; }
void BaseMovementController::EnterBroosterModeRoutine(float, float) {}
void BaseMovementController::QuitBroosterModeRoutine() {}
void BaseMovementController::CheckCollisionHit(const engine::RaycastHit&) {}
void BaseMovementController::CheckRampHit(const engine::RaycastHit&) {}
void BaseMovementController::CheckCollectableHit(const engine::RaycastHit&) {}
void BaseMovementController::CalculateRampMovement(const engine::RaycastHit&) {}
void BaseMovementController::ShortenMovement(float) {}

}  // namespace Brivo
