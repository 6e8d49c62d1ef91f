#pragma once
// The in-run meters: the character's power and one meter per kind of mission target.
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

enum class EnergyType : std::int8_t {
    Power = 0,
    Mission_Run = 1,
    Mission_Refill_Timed = 2,
    Mission_Collect = 3,
    Mission_Refill_Timed_Radial = 4,
    Mission_Collect_Letters = 5,
    Mission_Get_StuntPoints = 6,
    Mission_Get_BreaksPoints = 7,
    COUNT = 8,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::EnergyType> : Brivo::Enums::EnumRangeOf<0, 8> {};
