#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The difficulty class of a track block.
enum class BlockDifficulty : std::uint8_t {
    None = 0,
    VeryEasy = 1,
    Easy = 2,
    Normal = 3,
    Hard = 4,
    VeryHard = 5,
    COUNT = 6,
};

template <>
struct EnumRange<BlockDifficulty> : EnumRangeOf<0, 6> {};

}  // namespace Brivo::Enums
