#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The mechanics an accessory gives (a bit set).
enum class AccessoryMechanicFlags : std::int32_t {
    None = 0,
    Glide = 2,
    Placeholder = 4,
};

template <>
struct EnumRange<AccessoryMechanicFlags> : EnumRangeOf<0, 4, true> {};

}  // namespace Brivo::Enums
