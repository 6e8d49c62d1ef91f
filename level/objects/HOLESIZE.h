#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// The gap under an obstacle that the character can pass through.
enum class HOLESIZE : std::uint8_t {
    NoHole = 0,
    HalfLayer = 1,
    OneLayer = 2,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::HOLESIZE> : Brivo::Enums::EnumRangeOf<0, 2> {};
