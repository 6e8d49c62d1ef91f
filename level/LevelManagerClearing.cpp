// Clearing the lane objects just ahead of the player. For now at once and by deactivation: a
// revive goes on with free road; the fly-off and the safe-lane move come with the obstacle work.
#include <vector>

#include "app/enums/LaneObjectType.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"

namespace Brivo {

namespace {

// Hard objects and pick-ups stay unless forced.
bool Clears(const LaneObject& lo, bool forceDestroy) {
    if (forceDestroy) return true;
    return lo.destroyType != LaneObjectDestroyType::Indestructible && !lo.IsCollectable() &&
           lo.ObjectType != Enums::LaneObjectType::Obstacle_Trigger;
}

void ClearOne(LaneObject* lo, float playerZ, float cutOffZ, bool forceDestroy) {
    if (!lo || !lo->gameObject()->activeInHierarchy() || !Clears(*lo, forceDestroy)) return;
    if (lo->GetFrontPosition().z > cutOffZ || lo->GetBackPosition().z < playerZ) return;
    lo->gameObject()->SetActive(false);
}

}  // namespace

void LevelManager::DisableLaneObjectsInCurrentBlockAsync(float cutOffZ, bool, bool forceDestroy, bool) {
    const float playerZ = PlayerZ();
    RoadBlock* current = GetBlockFromPositionZ(playerZ, RotatingWithJunction);
    if (!current) return;
    std::vector<RoadBlock*> blocks{current};
    for (const auto& promise : ActiveBlocks) {
        if (!promise || promise->Position.z < playerZ - promise->Distance()) continue;
        if (promise->Position.z >= cutOffZ) break;
        RoadBlock* block = promise->roadBlock.Get();
        if (block && block != current && promise->Activated() && block->AlternativeRoute == RotatingWithJunction)
            blocks.push_back(block);
    }
    for (RoadBlock* block : blocks)
        for (const auto& ref : block->MyLaneObjects) ClearOne(ref.Get(), playerZ, cutOffZ, forceDestroy);
}

void LevelManager::DisableSingleLaneObjectsInCurrentBlockAsync(LaneObject* targetLaneObject, float cutOffZ, bool, bool forceDestroy,
                                                                bool) {
    ClearOne(targetLaneObject, PlayerZ(), cutOffZ, forceDestroy);
}

}  // namespace Brivo
