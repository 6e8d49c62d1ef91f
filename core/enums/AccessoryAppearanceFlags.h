#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// What an accessory changes on the character's look (a bit set).
enum class AccessoryAppearanceFlags : std::uint8_t {
    None = 0,
    HideAntenna = 2,
    HideHeadAccessory = 4,
    RemoveEyelids = 8,
    RemoveEyes = 16,
    FreezeEyelidMotion = 32,
};

template <>
struct EnumRange<AccessoryAppearanceFlags> : EnumRangeOf<0, 32, true> {};

}  // namespace Brivo::Enums
