// The default runner's stunts: stunt areas, the scooter sequence, the trick and the pulled coins.
#include "runner/GeneralRunner.h"

namespace Brivo {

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
void GeneralRunner::HandleTrigger_StuntTrigger(engine::Collider*, RoadBlock*) {}
void GeneralRunner::HandleTrigger_StuntEndTrigger() {
    if (StuntInProgress()) EndStunt(true);
}

}  // namespace Brivo
