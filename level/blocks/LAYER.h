#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// Height level of a lane object; LevelBelow and LevelAbove lie one road level (8 layer heights) off.
enum class LAYER : std::uint8_t {
    Bottom = 0,
    Middle = 1,
    Top = 2,
    LevelBelow = 3,
    LevelAbove = 4,
    H4 = 5,
    H5 = 6,
    Collectable_H4 = 7,
    Collectable_H5 = 8,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::LAYER> : Brivo::Enums::EnumRangeOf<0, 8> {};
