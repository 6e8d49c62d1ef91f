#include "runner/GeneralRunner.h"

namespace Brivo {

void GeneralRunner::Register() {}
void GeneralRunner::Awake() { BaseMovementController::Awake(); }
void GeneralRunner::Start() { BaseMovementController::Start(); }
void GeneralRunner::OnEnable() {}
void GeneralRunner::OnDisable() {}
void GeneralRunner::OnDestroy() {}
void GeneralRunner::Update() { BaseMovementController::Update(); }
void GeneralRunner::LateUpdate() { BaseMovementController::LateUpdate(); }
void GeneralRunner::InitSettings(BaseMovementSettings& settings) {
    BaseMovementController::InitSettings(settings);
    Settings = dynamic_cast<BasicRunnerSettings*>(&settings);
}
void GeneralRunner::OnEnter(const engine::RaycastHit& hit) { BaseMovementController::OnEnter(hit); }
void GeneralRunner::CheckHighGround() {}
void GeneralRunner::DisableController() { BaseMovementController::DisableController(); }
void GeneralRunner::Init(float initDistance) { BaseMovementController::Init(initDistance); }
void GeneralRunner::MoveRight(float) {}
void GeneralRunner::MoveLeft(float) {}
void GeneralRunner::Jump(float) {}
void GeneralRunner::Slide(float) {}
bool GeneralRunner::Hold() { return false; }
void GeneralRunner::Release() { GlideInProgress = false; }
void GeneralRunner::ForceStopAllMovement() {}
void GeneralRunner::InterruptAllMovement() {}
CurveController::CurveSettings GeneralRunner::GetCurveSettings() { return Settings ? Settings->CurveSettings : CurveController::CurveSettings{}; }
void GeneralRunner::HeadOnCollision(LaneObject*) {}
void GeneralRunner::SideCollision(LaneObject*) {}
void GeneralRunner::CancelFreeFallingForRampEnter(const engine::RaycastHit&) {}
void GeneralRunner::EnterRamp(const engine::RaycastHit&) {}
void GeneralRunner::TargetReached() {}
void GeneralRunner::CollisionDeath() {}
void GeneralRunner::DropDownDeath() {}
void GeneralRunner::RunContinued() {}
void GeneralRunner::ResumeRun() {}
void GeneralRunner::ChangeMovementState(MOVEMENTSTATE) {}
GeneralRunner::UPDATE_STATUS GeneralRunner::CheckStartStatus() { return UPDATE_STATUS::Done; }
void GeneralRunner::Resume() {}
void GeneralRunner::Pause() {}
void GeneralRunner::CheckSettings() {}
bool GeneralRunner::IsInAir() const { return JumpInProgress || DropInProgress; }
engine::VirtualCamera* GeneralRunner::GetLaneCamera(::Enums::LANE) { return nullptr; }
void GeneralRunner::StopJump() {}
void GeneralRunner::StopLangeChange() {}
void GeneralRunner::StopSlide() {}
engine::Routine GeneralRunner::SlowDown() { co_return; }
engine::Routine GeneralRunner::DropToDeath() { co_return; }
void GeneralRunner::ChangeLane(::Enums::LANE, bool) {}
void GeneralRunner::RequestLaneChange() {}
void GeneralRunner::RequestJump() {}
void GeneralRunner::RequestSlide() {}
void GeneralRunner::RequestQuickLandRoll() {}
void GeneralRunner::SetGlidingEnabled(bool value) { CanStartGlide = value; }
bool GeneralRunner::CheckEnableProcessHolds() { return false; }
bool GeneralRunner::LinecastGround(engine::RaycastHit&) { return false; }
void GeneralRunner::DoLanding() {}
void GeneralRunner::CheckLanePosition() {}
void GeneralRunner::StartNearMissTracking(LaneObject*, glm::vec3) {}
void GeneralRunner::StopNearMissTracking() {}
engine::Routine GeneralRunner::PerformLaneChange() { co_return; }
engine::Routine GeneralRunner::PerformJump() { co_return; }
engine::Routine GeneralRunner::PerformSlide() { co_return; }
engine::Routine GeneralRunner::PerformDrop() { co_return; }
engine::Routine GeneralRunner::NearMissTracker(LaneObject*, glm::vec3) { co_return; }
void GeneralRunner::EnteredLayerChanger(::Enums::LANE, Enums::Site, std::int32_t, float, LaneObject*) {}
engine::Routine GeneralRunner::PerformLaneHeightChange(Enums::Site, ::Enums::LANE, ::Enums::LANE, float, float, float,
                                                       LaneObject*) {
    co_return;
}
engine::Routine GeneralRunner::PerformSiteChangeTeleport(Enums::Site, ::Enums::LANE, LaneObject*) { co_return; }
engine::Transform* GeneralRunner::FindVisiblityBlocker(RoadBlock*) { return nullptr; }
void GeneralRunner::HandleTrigger_StartingBlockTrigger(Enums::Site, std::shared_ptr<SiteTemplate>) {}
void GeneralRunner::SetCameraOffset(glm::vec3) {}
engine::Routine GeneralRunner::PerformMovementStateTracking() { co_return; }
float GeneralRunner::GetCurrentStuntTiming() const { return 0; }
engine::Routine GeneralRunner::PerformStuntFly() { co_return; }
engine::Routine GeneralRunner::PerformStunt(bool) { co_return; }
void GeneralRunner::StuntStarted() {}
void GeneralRunner::StuntEnded() {}
void GeneralRunner::EndStunt(bool) {}
void GeneralRunner::StuntAreaExpired(bool, bool, bool) {}
void GeneralRunner::SetStuntCamera() {}
void GeneralRunner::StuntCameraCleanup() {}
void GeneralRunner::TryReleasingStuntCoins() {}
engine::Routine GeneralRunner::ReleaseStuntCoins() { co_return; }
void GeneralRunner::OverrideStuntClips(const std::vector<std::shared_ptr<engine::AnimationClip>>&) {}
engine::RoutineHandle GeneralRunner::StartOwned(engine::Routine) { return {}; }
void GeneralRunner::KillOwned(engine::RoutineHandle&) {}
void GeneralRunner::SetOnGround(bool) {}
void GeneralRunner::SetTriggerWithCape(std::int32_t, const char*) {}

}  // namespace Brivo
