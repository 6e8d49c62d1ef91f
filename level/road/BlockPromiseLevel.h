#pragma once
// What promises and road blocks read and write of the running level: its speed step, the next
// block's z, the block counter and the pools. Neutral values when no level is running.
#include <cstdint>

#include "core/enums/LaneObjectType.h"
#include "core/pool/ObjectPool.h"
#include "core/enums/LANE.h"

namespace Brivo::BlockPromiseLevel {

std::uint8_t SpeedStep();
// zPosForNextBlock and zPosFarActivated.
void SetNextBlockZ(float z);
// Raises the level's ActivatedBlocksCounter; the new value.
std::int32_t NextBlockNumber();
Varnel::Base::ObjectPool* FindPool(Enums::LaneObjectType type);
::Enums::LANE RandomLane(std::uint8_t stream);
float LayerHeight();

}  // namespace Brivo::BlockPromiseLevel
