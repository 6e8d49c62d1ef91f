// The default runner's ride up or down a ramp to another height layer while the level switches site.
#include "runner/GeneralRunner.h"

namespace Brivo {

void GeneralRunner::EnteredLayerChanger(::Enums::LANE, Enums::Site, std::int32_t, float, LaneObject*) {}
engine::Routine GeneralRunner::PerformLaneHeightChange(Enums::Site, ::Enums::LANE, ::Enums::LANE, float, float, float,
                                                       LaneObject*) {
    co_return;
}
engine::Transform* GeneralRunner::FindVisiblityBlocker(RoadBlock*) { return nullptr; }
engine::Routine GeneralRunner::WaitForLevel(std::function<bool()>, Varnel::Base::LoadingScreenReason, float, const char*) {
    co_return;
}
engine::Routine GeneralRunner::RampLoadingCheck(const JobQueueJobs::LevelController_ChangeSite*, bool, const glm::vec3&,
                                                float) {
    co_return;
}

}  // namespace Brivo
