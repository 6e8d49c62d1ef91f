#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The group under which a skill class is listed.
enum class SKILLGROUP : std::uint8_t {
    None = 0,
    Timing = 1,
    Automation = 2,
    FlowControl = 3,
    Gameplay = 4,
    Instance = 5,
    SkillData = 6,
    Stats = 7,
    Visuals = 8,
    Misc = 9,
    COUNT = 10,
};

template <>
struct EnumRange<SKILLGROUP> : EnumRangeOf<0, 10> {};

}  // namespace Brivo::Enums
