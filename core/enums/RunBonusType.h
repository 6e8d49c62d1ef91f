#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The bonuses a run can start with.
enum class RunBonusType : std::uint8_t {
    None = 0,
    Coins = 1,
    MagnetDuration = 2,
    HighJumpDuration = 3,
    Attack = 4,
    EnergyGain = 5,
    StuntScore = 6,
    DoubleCoinsDuration = 7,
    FirstPersonDuration = 8,
    SuperPowers = 9,
};

template <>
struct EnumRange<RunBonusType> : EnumRangeOf<0, 9> {};

}  // namespace Brivo::Enums
