/*
 * Gives promises and road blocks a narrow way to the level manager, looked up anew at each call
 * that needs the instance. RandomLane and LayerHeight use its static functions directly, without
 * checking for a level.
 */
#include "level/road/BlockPromiseLevel.h"

#include "level/LevelManager.h"

namespace Brivo::BlockPromiseLevel {

std::uint8_t SpeedStep() {
    const LevelManager* level = LevelManager::Instance();
    return level ? level->BlockGenSpeedIncrease : 1;
}

void SetNextBlockZ(float z) {
    if (LevelManager* level = LevelManager::Instance()) {
        // Both positions move together, so neither keeps a value from before the turn.
        level->zPosForNextBlock = z;
        level->zPosFarActivated = z;
    }
}

std::int32_t NextBlockNumber() {
    LevelManager* level = LevelManager::Instance();
    // Pre-increment: a counter at 4 returns 5.
    return level ? ++level->ActivatedBlocksCounter : 0;
}

Varnel::Base::ObjectPool* FindPool(Enums::LaneObjectType type) {
    const LevelManager* level = LevelManager::Instance();
    if (!level) return nullptr;
    const auto pool = level->DictObjectPools.Get(static_cast<std::int16_t>(type));
    return pool ? pool.get() : nullptr;
}

::Enums::LANE RandomLane(std::uint8_t stream) { return static_cast<::Enums::LANE>(LevelManager::GetRandomLane(stream)); }

float LayerHeight() { return LevelManager::LayerHeight(); }

}  // namespace Brivo::BlockPromiseLevel
