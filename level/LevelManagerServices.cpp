// Interim bodies of the run services; filled in by the following commits.
#include "level/LevelManager.h"

namespace Brivo {

// Done on the first update, so the job never holds up the queue.
Varnel::JobQueue::JobBase::UPDATE_STATUS LevelManager::MovePlayerBackToBounds::Update(Varnel::JobQueue&) {
    return UPDATE_STATUS::Done;
}
std::vector<engine::Ref<LaneObject>> LevelManager::GetLaneObjectsInRange(float) const { return {}; }
// Reports true whatever the arguments, with no object disabled.
bool LevelManager::DisableLaneObjectsInCurrentBlock(float, bool, bool) { return true; }
// The co_return is what makes this empty body a coroutine that can hand back an engine::Routine.
engine::Routine LevelManager::DisableLaneObjectsAsync(std::vector<engine::Ref<LaneObject>>, float, bool, bool, bool) { co_return; }
// Unlike its neighbours this changes state: the list is emptied.
void LevelManager::ClearFlyingLaneObjects() { laneObjectsFlyingOff.clear(); }
void LevelManager::CheckHidableCollectablesVisibility(const engine::SceneObject*) {}
void LevelManager::CheckLettersFromBlocks(const LaneObject*) {}
// No flight is started, so callers must be ready for null.
MoveTowardsTarget* LevelManager::FlyCoinToPosition(LaneObject*, glm::vec3, float, bool) { return nullptr; }
// The requested spot comes back unchanged.
glm::vec3 LevelManager::CheckLandingPosition(LaneObject*, glm::vec3 targetPos) { return targetPos; }
void LevelManager::ShowStuntJumpTip(RoadBlock*) {}
void LevelManager::AddArrowsToStuntLanes(RoadBlock*) {}
void LevelManager::ClearBonusLevel() {}
void LevelManager::CheckPlayerOutOfBounds(std::int32_t) {}
void LevelManager::PlayerOutsideOfBounds(Enums::Site) {}

}  // namespace Brivo
