#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// Authoring names of the sites; no run-time code reads them.
enum class SiteCN : std::uint8_t {
    None = 0,
    迷你小镇 = 1,
    甜蜜小镇 = 2,
    化石馆 = 3,
    游乐园 = 4,
    普兰特 = 5,
    COUNT = 6,
};

template <>
struct EnumRange<SiteCN> : EnumRangeOf<0, 6> {};

}  // namespace Brivo::Enums
