#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The statistics of an item that skills modify.
enum class STATTYPE : std::uint8_t {
    None = 0,
    Damage = 1,
    Defence = 2,
    Health = 3,
    SkillActivationCount = 4,
    Speed = 5,
    SodaRequirement = 6,
    Duration = 7,
    Knockback = 8,
    COUNT = 9,
};

template <>
struct EnumRange<STATTYPE> : EnumRangeOf<0, 9> {};

}  // namespace Brivo::Enums
