#include "level/road/BlockPromiseLevel.h"

namespace Brivo::BlockPromiseLevel {

std::uint8_t SpeedStep() { return 0; }
void SetNextBlockZ(float) {}
std::int32_t NextBlockNumber() { return 0; }
Varnel::Base::ObjectPool* FindPool(Enums::LaneObjectType) { return nullptr; }
::Enums::LANE RandomLane(std::uint8_t) { return ::Enums::LANE::Middle; }
float LayerHeight() { return 0; }

}  // namespace Brivo::BlockPromiseLevel
