#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// A character stunt: 1 to 27 are three levels each of the stunts of the earlier character roster,
// whose names the level's tuning owns; until then they print as numbers.
enum class StuntType : std::uint8_t { None = 0, COUNT = 28 };

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::StuntType> : Brivo::Enums::EnumRangeOf<0, 28> {};
