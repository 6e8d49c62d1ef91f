#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The skeleton family of a character model. Brennic (0) is a real rig, not a missing value.
enum class CharacterRigType : std::uint8_t {
    Brennic = 0,
    Human = 1,
    Human2 = 2,
    COUNT = 3,
};

template <>
struct EnumRange<CharacterRigType> : EnumRangeOf<0, 3> {};

}  // namespace Brivo::Enums
