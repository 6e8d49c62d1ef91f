#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// The path a group's children follow; None is a straight row along z.
enum class GroupCurve : std::uint8_t {
    None = 0,
    LeftOneLane = 1,
    LeftTwoLanes = 2,
    RightOneLane = 3,
    RightTwoLanes = 4,
    FullJump = 5,
    JumpFirstHalf = 6,
    JumpLastHalf = 7,
    JumpDownFromH2 = 8,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::GroupCurve> : Brivo::Enums::EnumRangeOf<0, 8> {};
