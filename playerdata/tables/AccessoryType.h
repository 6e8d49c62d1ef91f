#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// The wearable accessories; accessory records are indexed by the value minus 1.
enum class AccessoryType : std::uint8_t { None = 0, Cape = 1, Light_Helmet = 2, Sunglasses = 3, Gas_Mask = 4, Crown = 5, Aeon_Visor = 6, Fire_Zib = 7, Earth_Zib = 8, Ice_Zib = 9, Wind_Zib = 10, Zib_Bet_X = 11, COUNT = 12 };

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::AccessoryType> : Brivo::Enums::EnumRangeOf<0, 12> {};
