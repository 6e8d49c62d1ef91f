// The default runner's reaction to level triggers its sweep hits.
#include "runner/GeneralRunner.h"

#include "engine/physics/Collider.h"

namespace Brivo {

void GeneralRunner::OnEnter(const engine::RaycastHit& hit) {
    if (!DispatchTrigger(hit)) return;
    if (enabled() && hit.collider.Get()) BaseMovementController::OnEnter(hit);
}

bool GeneralRunner::DispatchTrigger(const engine::RaycastHit&) { return true; }
bool GeneralRunner::HandleHoleTrigger(const LevelTrigger&, const RoadBlock&, float) { return true; }
void GeneralRunner::HandleTrigger_StartingBlockTrigger(Enums::Site, std::shared_ptr<SiteTemplate>) {}
void GeneralRunner::SetCameraOffset(glm::vec3) {}
engine::Routine GeneralRunner::PerformMovementStateTracking() { co_return; }

}  // namespace Brivo
