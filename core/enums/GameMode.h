#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The movement mode of a run. Default is a real mode, not a missing value.
enum class GameMode : std::uint8_t {
    Default = 0,
    WallRun = 1,
    SideSwing = 2,
    RoofSwing = 3,
    RailSlide = 4,
    SuperHero = 5,
    WallRunMidWall = 6,
};

template <>
struct EnumRange<GameMode> : EnumRangeOf<0, 6> {};

}  // namespace Brivo::Enums
