#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// The town repair's effects; each one's template is named after its value.
enum class RepairEffectType : std::uint8_t {
    None = 0,
    Effect_Bling_Building_Completed = 1,
    Effect_Build_DustCloud_Big = 2,
    Effect_Build_DustCloud_Small = 3,
    Effect_Building_Electricity_Power_Off = 4,
    Effect_Building_Electricity_Power_On = 5,
    Effect_Building_Electricity_Power_On_Looping = 6,
    Effect_God_Rays_Building_Completed_Big = 7,
    Effect_God_Rays_Building_Completed_Small = 8,
    Count = 9,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::RepairEffectType> : Brivo::Enums::EnumRangeOf<0, 9> {};
