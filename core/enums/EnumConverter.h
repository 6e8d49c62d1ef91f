#pragma once
// Conversions between enumerations that share member names. They go by name, never by number: a
// value whose name the target lacks gives the target's None (0) and one error line, never a throw.
#include "core/enums/CollectableLaneObjectType.h"
#include "core/enums/LaneObjectType.h"

namespace Brivo::Enums {

class EnumConverter {
public:
    EnumConverter() = delete;

    static CollectableLaneObjectType ConvertLaneObjectTypeToCollectableLaneObjectType(LaneObjectType laneObjectType);
    static LaneObjectType ConvertCollectableLaneObjectTypeToLaneObjectType(
        CollectableLaneObjectType collectableLaneObjectType);
};

}  // namespace Brivo::Enums
