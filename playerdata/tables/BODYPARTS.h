#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// The swappable body parts of a character model.
enum class BODYPARTS : std::uint8_t {
    None = 0,
    Hair = 1,
    Head = 2,
    Torso = 3,
    Arms = 4,
    Legs = 5,
    Shoes = 6,
    ArmAccessories = 7,
    HeadAccessories = 8,
    MAX = 9,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::BODYPARTS> : Brivo::Enums::EnumRangeOf<0, 9> {};
