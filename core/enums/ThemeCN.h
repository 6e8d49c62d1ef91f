#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// Authoring names of the themes; no run-time code reads them.
enum class ThemeCN : std::uint8_t {
    None = 0,
    迷你场景 = 1,
    Highway = 2,
    Mountains = 3,
    Brennicland = 4,
    Clouds = 5,
    LavaPit = 6,
    Mine = 7,
};

template <>
struct EnumRange<ThemeCN> : EnumRangeOf<0, 7> {};

}  // namespace Brivo::Enums
