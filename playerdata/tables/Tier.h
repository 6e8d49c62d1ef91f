#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// Currency tiers of chest rewards.
enum class Tier : std::int32_t { None = 0, Tier_1 = 1, Tier_2 = 2, Tier_3 = 3, COUNT = 4 };

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::Tier> : Brivo::Enums::EnumRangeOf<0, 4> {};
