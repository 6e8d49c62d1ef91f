#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// Bits of a global type's flags (combined like a bit set, though not declared as one, so a
// combination prints as its number).
enum class GLOBALTYPE_FLAG : std::int32_t {
    Nothing = 0,
    Skill = 2,
    Water = 4,
    Enemy = 8,
    Object = 16,
    Boss = 32,
    Obstacle = 64,
    Editing = 128,
    IgnoreSliceBuilder = 256,
};

template <>
struct EnumRange<GLOBALTYPE_FLAG> : EnumRangeOf<0, 256> {};

}  // namespace Brivo::Enums
