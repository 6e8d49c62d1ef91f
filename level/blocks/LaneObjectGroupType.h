#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// How one lane-object entry of a block becomes objects: one, a row of children, or a parent with a row.
enum class LaneObjectGroupType : std::uint8_t {
    SingleObject = 0,
    Group = 1,
    GroupWithParent = 2,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::LaneObjectGroupType> : Brivo::Enums::EnumRangeOf<0, 2> {};
