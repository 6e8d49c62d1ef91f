#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// What kind of mission a run plays.
enum class MissionType : std::int32_t {
    None = 0,
    Run = 1,
    Collect_Cup = 2,
    Collect_WordCard = 3,
    Get_StarPoint = 4,
    Get_BreakPoint = 5,
    COUNT = 6,
};

template <>
struct EnumRange<MissionType> : EnumRangeOf<0, 6> {};

}  // namespace Brivo::Enums
