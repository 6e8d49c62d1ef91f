#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// What the character rides in a stunt.
enum class VehicleType : std::uint8_t { None = 0, Scooter = 1, COUNT = 2 };

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::VehicleType> : Brivo::Enums::EnumRangeOf<0, 2> {};
