#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The mission-target collectables by themselves; they share their names with members of
// LaneObjectType, and EnumConverter maps between the two by name.
enum class CollectableLaneObjectType : std::int32_t {
    None = 0,
    Collectable_VillainToken = 1,
    Collectable_Letter = 2,
    Collectable_EnergyBattery = 3,
};

template <>
struct EnumRange<CollectableLaneObjectType> : EnumRangeOf<0, 3> {};

}  // namespace Brivo::Enums
