#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The kind of a skill (power-up behaviour).
enum class SKILLTYPE : std::uint8_t {
    None = 0,
    DoubleCoins = 1,
    Magnet = 2,
    FirstPerson = 3,
    SuperHero = 4,
    Pogostick = 5,
    SuperPowers = 6,
    AlwaysActive = 7,
    DocumentationSkill = 8,
    MAX = 9,
};

template <>
struct EnumRange<SKILLTYPE> : EnumRangeOf<0, 9> {};

}  // namespace Brivo::Enums
