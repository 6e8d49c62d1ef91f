#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// The spawn groups of power-ups; the tuning's spacing list holds group g at g - 1.
enum class POWERUPSPAWNGROUP : std::int16_t { None = 0, Default = 1, MissionCollectable = 2, HealthCollectable = 3, TrickyJumpHealthCollectable = 4, CannonCollectable = 5, GuaranteedHealthCollectable = 6, GuaranteedMissionCollectable = 7, SuperPowersCollectable = 8, TrickyJumpSuperPowersCollectable = 9, COUNT = 10 };

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::POWERUPSPAWNGROUP> : Brivo::Enums::EnumRangeOf<0, 10> {};
