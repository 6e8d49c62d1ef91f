#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The visual theme a site belongs to (a part of obstacle key paths).
enum class Theme : std::uint8_t {
    None = 0,
    MiniScene = 1,
};

template <>
struct EnumRange<Theme> : EnumRangeOf<0, 1> {};

}  // namespace Brivo::Enums
