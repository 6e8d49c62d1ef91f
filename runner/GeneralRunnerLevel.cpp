// The default runner's level triggers, layer changes, site teleports, ramps and stunts: for now only
// what the frame and the moves call, with neutral answers. Hits still reach the base's dispatch of
// obstacles, ramps and collectables.
#include "runner/GeneralRunner.h"

#include "engine/physics/Collider.h"

namespace Brivo {

void GeneralRunner::OnEnter(const engine::RaycastHit& hit) {
    if (enabled() && hit.collider.Get()) BaseMovementController::OnEnter(hit);
}

// For now: a ramp is met as the base meets it.
void GeneralRunner::CancelFreeFallingForRampEnter(const engine::RaycastHit& hit) {
    BaseMovementController::CancelFreeFallingForRampEnter(hit);
}
void GeneralRunner::EnterRamp(const engine::RaycastHit& hit) { BaseMovementController::EnterRamp(hit); }

// For now: no layer change or teleport starts.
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

// For now: no stunt area is entered, so a stunt never runs; ending one only clears its state.
float GeneralRunner::GetCurrentStuntTiming() const { return 0; }
engine::Routine GeneralRunner::PerformStuntFly() { co_return; }
engine::Routine GeneralRunner::PerformStunt(bool) { co_return; }
void GeneralRunner::StuntStarted() {}
void GeneralRunner::StuntEnded() {}
void GeneralRunner::EndStunt(bool) { StuntState = ::Enums::StuntState::None; }
void GeneralRunner::StuntAreaExpired(bool, bool, bool) { InStuntArea = ::Enums::InStuntAreaState::No; }
void GeneralRunner::SetStuntCamera() {}
void GeneralRunner::StuntCameraCleanup() {}
void GeneralRunner::TryReleasingStuntCoins() {}
engine::Routine GeneralRunner::ReleaseStuntCoins() { co_return; }
void GeneralRunner::OverrideStuntClips(const std::vector<std::shared_ptr<engine::AnimationClip>>&) {}

}  // namespace Brivo
