#pragma once
// The families of small pictures of the meta panels, each one sprite group asset.
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

enum class SpriteGroupEnum : std::int32_t {
    None = 0,
    IconCount = 1,
    IconLevel = 2,
    IconRole = 3,
    IconShop = 4,
    IconSkill = 5,
    Map_Banner = 6,
    IconSignIn = 7,
    IconOnlineReward = 8,
};


}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::SpriteGroupEnum> : Brivo::Enums::EnumRangeOf<0, 8> {};
