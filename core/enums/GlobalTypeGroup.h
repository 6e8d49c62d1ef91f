#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The group of a global type in the global type info table.
enum class GlobalTypeGroup : std::uint8_t {
    None = 0,
    Characters = 1,
    General = 2,
    Levels = 3,
    Menu = 4,
    Objects = 5,
    Ragdolls = 6,
    Tools = 7,
    Gadgets = 8,
    LevelLayout = 9,
    COUNT = 10,
};

template <>
struct EnumRange<GlobalTypeGroup> : EnumRangeOf<0, 10> {};

}  // namespace Brivo::Enums
