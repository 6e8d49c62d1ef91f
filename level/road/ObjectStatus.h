#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// Life state of a road block or a junction route; ToBeDestoyed keeps its old spelling, which the
// logs print.
enum class ObjectStatus : std::uint8_t {
    None = 0,
    Ready = 1,
    Loading = 2,
    Loaded = 3,
    Active = 4,
    Inactive = 5,
    ToBePooled = 6,
    Pooled = 7,
    ToBeDestoyed = 8,
    Destroyed = 9,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::ObjectStatus> : Brivo::Enums::EnumRangeOf<0, 9> {};
