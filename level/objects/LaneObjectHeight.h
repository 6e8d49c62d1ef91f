#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// Authored height of an obstacle in road layers.
enum class LaneObjectHeight : std::uint8_t {
    Ignore = 0,
    OneLayer = 1,
    TwoLayers = 2,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::LaneObjectHeight> : Brivo::Enums::EnumRangeOf<0, 2> {};
