#include "level/objects/LaneObject.h"

#include "level/road/RoadBlock.h"

namespace Brivo {

void LaneObject::AboutToReturnToPool(RoadBlock& block) {
    if (myRoadBlock.Get() == &block) myRoadBlock = {};
}

glm::vec3 LaneObject::GetCurvedChildOffset(std::int32_t, float) const { return glm::vec3(0.0f); }

}  // namespace Brivo
