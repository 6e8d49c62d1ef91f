#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The animation clips that a character's rig supplies by role.
enum class AnimationClipType : std::uint8_t {
    None = 0,
    Run_Loop = 1,
    Slide = 2,
    Hit = 3,
    SHL_Part_2_Phase_1_Fly_to_Camera = 4,
    SHL_Part_2_Phase_2_Drop_to_World_Pivot = 5,
    SHL_Part_3_Phase_1_Landing = 6,
    SHL_Part_3_Phase_2_Landing = 7,
    COUNT = 8,
};

template <>
struct EnumRange<AnimationClipType> : EnumRangeOf<0, 8> {};

}  // namespace Brivo::Enums
