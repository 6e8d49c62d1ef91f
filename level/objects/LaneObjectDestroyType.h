#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// How a head-on hit ends an obstacle.
enum class LaneObjectDestroyType : std::int8_t {
    Default = 0,
    FlyOff = 1,
    Disappear = 2,
    Indestructible = 3,
    Fall = 4,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::LaneObjectDestroyType> : Brivo::Enums::EnumRangeOf<0, 4> {};
