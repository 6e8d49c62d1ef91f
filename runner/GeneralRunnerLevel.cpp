// The default runner's level triggers, layer changes, site teleports, ramps and stunts: for now only
// what the frame and the moves call, with neutral answers. Hits still reach the base's dispatch of
// obstacles, ramps and collectables.
#include "runner/GeneralRunner.h"

#include "engine/physics/Collider.h"

namespace Brivo {

void GeneralRunner::OnEnter(const engine::RaycastHit& hit) {
    if (enabled() && hit.collider.Get()) BaseMovementController::OnEnter(hit);
}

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

}  // namespace Brivo
