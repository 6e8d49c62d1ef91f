#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The goal a mission counts; the key of the mission details table.
enum class MissionGoal : std::int32_t {
    None = 0,
    Run_Distance = 1,
    Collect_VillainToken = 2,
    Collect_Letters = 3,
    Get_StuntPoints = 4,
    Get_BreakPoints = 5,
    COUNT = 6,
};

template <>
struct EnumRange<MissionGoal> : EnumRangeOf<0, 6> {};

}  // namespace Brivo::Enums
