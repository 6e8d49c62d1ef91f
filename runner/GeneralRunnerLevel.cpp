// The default runner's level triggers, layer changes, site teleports, ramps and stunts: for now only
// what the frame and the moves call, with neutral answers. Hits still reach the base's dispatch of
// obstacles, ramps and collectables.
#include "runner/GeneralRunner.h"

#include "engine/physics/Collider.h"

namespace Brivo {

// For now: a ramp is met as the base meets it.
void GeneralRunner::CancelFreeFallingForRampEnter(const engine::RaycastHit& hit) {
    BaseMovementController::CancelFreeFallingForRampEnter(hit);
}
void GeneralRunner::EnterRamp(const engine::RaycastHit& hit) { BaseMovementController::EnterRamp(hit); }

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
